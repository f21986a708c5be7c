#include "layers/layer_file_parser.h"

#include "core/group_digit.h"

namespace {

constexpr std::string_view kKeyPrefix = "LAYNAM_";

// The fields are cut like strtok(value, ","): empty fields take no place.
LayerNameRow splitFields(std::string_view value) {
    LayerNameRow row;
    std::size_t field = 0;
    std::size_t pos = 0;
    while (field < row.size()) {
        pos = value.find_first_not_of(',', pos);
        if (pos == std::string_view::npos) break;
        std::size_t end = value.find(',', pos);
        if (end == std::string_view::npos) end = value.size();
        row[field++] = std::string(value.substr(pos, end - pos));
        pos = end;
    }
    return row;
}

}  // namespace

std::optional<LayerNameLine> parseLayerNameLine(std::string_view line) {
    // Only spaces are leading blanks; a line that starts with a tab is no layer-name line.
    // A "#" comment needs no test of its own: it can never begin with the key prefix.
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) return std::nullopt;
    line.remove_prefix(start);
    if (!line.starts_with(kKeyPrefix) || line.size() <= kKeyPrefix.size()) return std::nullopt;
    const int group = groupOfDigit(line[kKeyPrefix.size()]);
    if (group < 0) return std::nullopt;
    // A line without "=" holds no names; it is skipped rather than stored as anything.
    const std::size_t equals = line.find('=', kKeyPrefix.size() + 1);
    if (equals == std::string_view::npos) return std::nullopt;
    return LayerNameLine{group, splitFields(line.substr(equals + 1))};
}

void forEachLayerNameLine(std::string_view bytes, const std::function<void(LayerNameLine&&)>& store) {
    // Reads as Jw_cad's text-mode fgets does: CR LF becomes LF, a lone CR is an ordinary byte
    // of the line, and a chunk ends after 1023 bytes or at LF (which is not part of it).
    std::string chunk;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        chunk.clear();
        while (pos < bytes.size() && chunk.size() < kLayerFileChunkBytes) {
            const bool crlf = bytes[pos] == '\r' && pos + 1 < bytes.size() && bytes[pos + 1] == '\n';
            const char c = crlf ? '\n' : bytes[pos];
            pos += crlf ? 2 : 1;
            if (c == '\n') break;
            chunk += c;
        }
        // The chunk is a C string to the line handling: a NUL byte ends the line there.
        const std::string_view line(chunk.c_str());
        if (std::optional<LayerNameLine> parsed = parseLayerNameLine(line)) store(std::move(*parsed));
    }
}
