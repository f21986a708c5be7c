#include "settings/ini_file.h"

#include <cstdint>

#include "settings/hex_digit.h"

namespace {

constexpr std::size_t npos = std::string::npos;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// ASCII folding is enough: the names the program asks for are ASCII, and a lead byte of a
// double-byte character never equals an ASCII letter.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    return true;
}

// "[name]" with blanks allowed around the line and the name; a line without "]" is no header.
std::optional<std::string_view> headerName(std::string_view line) {
    line = trimBlanks(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    const std::size_t close = line.find(']');
    if (close == npos) return std::nullopt;
    return trimBlanks(line.substr(1, close - 1));
}

// Explorer's "Copy as path" quotes a path; the private-profile reader drops one pair of
// matching quotes, and blanks inside them stay part of the value.
std::string_view withoutQuotes(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyLine> keyLine(std::string_view line) {
    const std::string_view trimmed = trimBlanks(line);
    if (trimmed.empty() || trimmed.front() == ';' || headerName(line)) return std::nullopt;
    const std::size_t equals = line.find('=');
    if (equals == npos) return std::nullopt;
    const std::string_view key = trimBlanks(line.substr(0, equals));
    if (key.empty()) return std::nullopt;
    return KeyLine{key, line.substr(equals + 1)};
}

}  // namespace

IniFile::IniFile(std::string_view bytes) {
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t lf = bytes.find('\n', pos);
        if (lf == npos) {
            lines_.push_back({std::string(bytes.substr(pos)), ""});
            break;
        }
        const bool crlf = lf > pos && bytes[lf - 1] == '\r';
        const std::size_t textEnd = crlf ? lf - 1 : lf;
        lines_.push_back({std::string(bytes.substr(pos, textEnd - pos)), crlf ? "\r\n" : "\n"});
        pos = lf + 1;
    }
}

std::size_t IniFile::sectionStart(std::string_view section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const std::optional<std::string_view> name = headerName(lines_[i].text);
        if (name && sameName(*name, section)) return i;
    }
    return npos;
}

std::string iniValueAsRead(std::string_view value) { return std::string(withoutQuotes(trimBlanks(value))); }

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
    const std::size_t start = sectionStart(section);
    if (start == npos) return std::nullopt;
    for (std::size_t i = start + 1; i < lines_.size() && !headerName(lines_[i].text); ++i) {
        const std::optional<KeyLine> line = keyLine(lines_[i].text);
        if (!line || !sameName(line->key, key)) continue;
        // The value is a C string to the reader: a NUL byte ends it.
        std::string_view value = line->value.substr(0, line->value.find('\0'));
        return iniValueAsRead(value).substr(0, kIniValueBytes);
    }
    return std::nullopt;
}

std::string IniFile::readString(std::string_view section, std::string_view key, const std::string& fallback) const {
    return value(section, key).value_or(fallback);
}

int IniFile::readInteger(std::string_view section, std::string_view key, int fallback) const {
    const std::optional<std::string> text = value(section, key);
    if (!text) return fallback;
    return parseIniInteger(*text).value_or(fallback);
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool fallback) const {
    return readInteger(section, key, fallback ? 1 : 0) != 0;
}

std::string IniFile::newLineEnd() const {
    // New lines follow the file's own line ends; a new file gets the Windows ones.
    for (const Line& line : lines_)
        if (!line.end.empty()) return line.end;
    return "\r\n";
}

void IniFile::insertLine(std::size_t index, std::string text) {
    const std::string end = newLineEnd();
    // The line before may be the file's last one, written without a line end.
    if (index > 0 && lines_[index - 1].end.empty()) lines_[index - 1].end = end;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), Line{std::move(text), end});
}

void IniFile::write(std::string_view section, std::string_view key, std::string_view value) {
    const std::size_t start = sectionStart(section);
    if (start == npos) {
        insertLine(lines_.size(), "[" + std::string(section) + "]");
        insertLine(lines_.size(), std::string(key) + "=" + std::string(value));
        return;
    }
    // A new key goes after the section's last non-blank line, before blank lines that
    // separate it from the next section.
    std::size_t lastFilled = start;
    for (std::size_t i = start + 1; i < lines_.size() && !headerName(lines_[i].text); ++i) {
        const std::optional<KeyLine> line = keyLine(lines_[i].text);
        if (line && sameName(line->key, key)) {
            lines_[i].text = std::string(line->key) + "=" + std::string(value);
            return;
        }
        if (!trimBlanks(lines_[i].text).empty()) lastFilled = i;
    }
    insertLine(lastFilled + 1, std::string(key) + "=" + std::string(value));
}

void IniFile::writeInteger(std::string_view section, std::string_view key, int value) {
    write(section, key, std::to_string(value));
}

void IniFile::writeBool(std::string_view section, std::string_view key, bool value) {
    write(section, key, value ? "1" : "0");
}

std::string IniFile::bytes() const {
    std::string out;
    for (const Line& line : lines_) {
        out += line.text;
        out += line.end;
    }
    return out;
}

std::optional<int> parseIniInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i == text.size()) return std::nullopt;
    constexpr std::int64_t kLimit = std::int64_t{1} << 31;  // magnitude of the most negative int
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = hexDigitValue(text[i]);
        if (digit < 0 || digit >= base) return std::nullopt;
        magnitude = magnitude * base + digit;
        if (magnitude > kLimit) return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > INT32_MAX) return std::nullopt;
    return static_cast<int>(value);
}
