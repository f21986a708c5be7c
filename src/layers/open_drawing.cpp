#include "layers/open_drawing.h"

#include <algorithm>

#include "text/cp932_text.h"

namespace {

constexpr std::string_view kTitleSuffix = " - jw_win";
constexpr std::string_view kDrawingExtension = ".jww";

bool endsWithAsciiNoCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    return std::equal(suffix.begin(), suffix.end(), text.end() - suffix.size(), [](char a, char b) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(a) == lower(b);
    });
}

// The title gives a file name only; one that would lead out of the folder is none. Walked from
// the start, since 0x5C can be the second byte of a double-byte character (ソ).
bool isPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (isCp932LeadByte(c))
            ++i;
        else if (c == '\\' || c == '/' || c == ':' || c < 0x20)
            return false;
    }
    return true;
}

bool endsWithSeparator(std::string_view path) {
    bool separator = false;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const auto c = static_cast<unsigned char>(path[i]);
        separator = c == '\\' || c == '/';
        if (isCp932LeadByte(c)) ++i;
    }
    return separator;
}

}  // namespace

std::optional<std::string> drawingNameFromTitle(std::string_view title) {
    if (title.size() <= kTitleSuffix.size() || !endsWithAsciiNoCase(title, kTitleSuffix)) return std::nullopt;
    std::string name(title.substr(0, title.size() - kTitleSuffix.size()));
    if (name == "無題" || !isPlainFileName(name)) return std::string();
    // Anything but .jww is taken as part of the name: "plan.v2" is "plan.v2.jww" with the extension hidden.
    if (!endsWithAsciiNoCase(name, kDrawingExtension)) name += kDrawingExtension;
    return name;
}

std::string drawingPath(const std::string& folder, const std::string& fileName) {
    return endsWithSeparator(folder) ? folder + fileName : folder + "\\" + fileName;
}
