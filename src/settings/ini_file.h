#pragma once
// An INI file as the Windows private-profile functions read and write it, held in memory:
// section and key names match without regard to case, blanks around a value are not part of
// it, nor is one pair of matching quotation marks (' or ") around it; a write stores the value
// as given, changes one line (or adds one) and leaves every other byte as it was.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The longest value a read returns (the private-profile buffer of 2048 bytes with its NUL).
constexpr std::size_t kIniValueBytes = 2047;

class IniFile {
public:
    IniFile() = default;
    explicit IniFile(std::string_view bytes);

    // The value of the first matching key in the first matching section, or nothing.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    std::string readString(std::string_view section, std::string_view key, const std::string& fallback) const;
    // A missing or malformed value gives `fallback`.
    int readInteger(std::string_view section, std::string_view key, int fallback) const;
    // Read as an integer: any value other than 0 is true.
    bool readBool(std::string_view section, std::string_view key, bool fallback) const;

    // Replaces the key's value in place, or adds the key at the end of its section, or adds
    // the section at the end of the file.
    void write(std::string_view section, std::string_view key, std::string_view value);
    void writeInteger(std::string_view section, std::string_view key, int value);
    void writeBool(std::string_view section, std::string_view key, bool value);

    std::string bytes() const;

private:
    struct Line {
        std::string text;
        std::string end;  // "\r\n", "\n", or empty for a last line without one
    };
    std::size_t sectionStart(std::string_view section) const;  // index of its header or npos
    std::string newLineEnd() const;
    void insertLine(std::size_t index, std::string text);

    std::vector<Line> lines_;
};

// A value as a read gives it back once written: without the blanks around it and without one
// pair of matching quotation marks, as Explorer's "Copy as path" adds them.
std::string iniValueAsRead(std::string_view value);

// An integer value: blanks, an optional sign, then decimal digits or "$", "x" or "0x" and
// hexadecimal digits, all within the signed 32-bit range; otherwise nothing.
std::optional<int> parseIniInteger(std::string_view text);
