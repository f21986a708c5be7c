#pragma once
// A layer group's digit as Jw_cad labels its group buttons and writes its settings files:
// "0" to "9", then "A" to "F" for groups 10 to 15, capitals only.

// The group, 0 to 15; -1 for any other character.
constexpr int groupOfDigit(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    return -1;
}
