/*
 * Trims spaces by position on the view, then copies the rest unit by unit past the quotes; an
 * empty or all-space command gives an empty result.
 */
#include "app/startup_command.h"

std::u16string startupCommandTarget(std::u16string_view command) {
    const auto first = command.find_first_not_of(u' ');
    if (first == std::u16string_view::npos) return {};
    command = command.substr(first, command.find_last_not_of(u' ') - first + 1);
    std::u16string target;
    target.reserve(command.size());
    for (char16_t c : command)
        if (c != u'"') target += c;
    return target;
}
