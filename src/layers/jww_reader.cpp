#include "layers/jww_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "text/cp932_text.h"

namespace {

constexpr std::string_view kSignature = "JwwData.";
// Paper size, write group, a 148-byte block per group, print and scale settings: the same
// size in every version, between the memo and the layer names.
constexpr std::size_t kFixedFieldsBytes = 2532;
constexpr std::size_t kPaperSizeBytes = 4;
// A group's block: state, write layer, scale denominator (a double), protection, then a state
// and a protection for each of its 16 layers.
constexpr std::size_t kGroupProtectBytes = 4;
constexpr std::size_t kLayerProtectBytes = 4;
constexpr std::size_t kGroupBlockBytes = 148;
static_assert(4 + 4 + 8 + kGroupProtectBytes + kLayerGroups * (4 + kLayerProtectBytes) == kGroupBlockBytes);
// Versions 8 to 10 of Jw_cad still write 700.
constexpr std::uint32_t kKnownVersions[] = {230, 300, 351, 420, 600, 700};

// Little-endian values taken from the front of the bytes, never past their end.
class ArchiveReader {
public:
    explicit ArchiveReader(std::string_view bytes) : bytes_(bytes) {}

    std::size_t remaining() const { return bytes_.size() - pos_; }
    // The end of the furthest piece asked for that the bytes did not hold; 0 while none.
    std::size_t needed() const { return needed_; }

    // False, noting how far the bytes would have had to go, when fewer than `count` remain.
    bool has(std::uint64_t count) {
        if (count <= remaining()) return true;
        needed_ = count > SIZE_MAX - pos_ ? SIZE_MAX : pos_ + static_cast<std::size_t>(count);
        return false;
    }

    bool skip(std::size_t count) {
        if (!has(count)) return false;
        pos_ += count;
        return true;
    }

    template <typename T>
    bool read(T& value) {
        if (!has(sizeof(T))) return false;
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            v |= std::uint64_t{static_cast<unsigned char>(bytes_[pos_ + i])} << (8 * i);
        value = static_cast<T>(v);
        pos_ += sizeof(T);
        return true;
    }

    std::string_view take(std::size_t count) {
        const std::string_view piece = bytes_.substr(pos_, count);
        pos_ += count;
        return piece;
    }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
    std::size_t needed_ = 0;
};

// An MFC archive string's length in characters: a byte below 0xFF, else a word after it
// (0xFFFE: the text is UTF-16 and the length starts again), then a double word, then a quad word.
JwwError readStringLength(ArchiveReader& in, std::uint64_t& length, std::size_t& charBytes) {
    charBytes = 1;
    std::uint8_t byte = 0;
    std::uint16_t word = 0;
    if (!in.read(byte)) return JwwError::truncated;
    if (byte < 0xFF) {
        length = byte;
        return JwwError::none;
    }
    if (!in.read(word)) return JwwError::truncated;
    if (word == 0xFFFE) {
        charBytes = 2;
        if (!in.read(byte)) return JwwError::truncated;
        if (byte < 0xFF) {
            length = byte;
            return JwwError::none;
        }
        if (!in.read(word)) return JwwError::truncated;
    }
    if (word < 0xFFFF) {
        length = word;
        return JwwError::none;
    }
    std::uint32_t dword = 0;
    if (!in.read(dword)) return JwwError::truncated;
    if (dword < 0xFFFFFFFF) {
        length = dword;
        return JwwError::none;
    }
    if (!in.read(length)) return JwwError::truncated;
    return JwwError::none;
}

// One archive string as code page 932 text; `text` may be null to skip it.
JwwError readString(ArchiveReader& in, std::string* text) {
    std::uint64_t length = 0;
    std::size_t charBytes = 1;
    if (const JwwError error = readStringLength(in, length, charBytes); error != JwwError::none) return error;
    // Divided rather than multiplied: a length near 2^64 must not wrap around.
    if (length > in.remaining() / charBytes) {
        in.has(length > UINT64_MAX / charBytes ? UINT64_MAX : length * charBytes);
        return JwwError::lengthBeyondFile;
    }
    const std::string_view raw = in.take(static_cast<std::size_t>(length) * charBytes);
    // Older builds write code page 932, newer ones UTF-16, both under the same version number.
    if (text) *text = charBytes == 2 ? utf16leToCp932(raw) : std::string(raw);
    return JwwError::none;
}

std::optional<int> digitValue(std::uint32_t value) {
    if (value >= static_cast<std::uint32_t>(kLayerGroups)) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<double> scaleValue(std::uint64_t bits) {
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value) || !(value > 0)) return std::nullopt;
    return value;
}

// The fixed fields after the memo; all of them or an error.
JwwError readGroups(ArchiveReader& in, DrawingGroups& layout) {
    if (!in.has(kFixedFieldsBytes)) return JwwError::truncated;
    std::uint32_t writeGroup = 0;
    in.skip(kPaperSizeBytes);
    in.read(writeGroup);
    layout.writeGroup = digitValue(writeGroup);
    for (DrawingGroup& group : layout.groups) {
        std::uint32_t writeLayer = 0;
        std::uint64_t scaleBits = 0;
        in.read(group.state);
        in.read(writeLayer);
        in.read(scaleBits);
        in.skip(kGroupProtectBytes);
        group.writeLayer = digitValue(writeLayer);
        group.scale = scaleValue(scaleBits);
        for (std::uint32_t& state : group.layerStates) {
            in.read(state);
            in.skip(kLayerProtectBytes);
        }
    }
    // Print and scale settings the names do not need.
    in.skip(kFixedFieldsBytes - kPaperSizeBytes - 4 - kLayerGroups * kGroupBlockBytes);
    return JwwError::none;
}

}  // namespace

bool startsLikeJww(std::string_view bytes) { return bytes.starts_with(kSignature); }

namespace {

JwwError readNames(ArchiveReader& in, std::string_view bytes, LayerNameRows& rows, DrawingGroups& layout) {
    if (!startsLikeJww(bytes)) return JwwError::notADrawing;
    in.skip(kSignature.size());
    std::uint32_t version = 0;
    if (!in.read(version)) return JwwError::truncated;
    if (std::find(std::begin(kKnownVersions), std::end(kKnownVersions), version) == std::end(kKnownVersions))
        return JwwError::unknownVersion;
    JwwError error = readString(in, nullptr);  // the memo
    if (error != JwwError::none) return error;
    error = readGroups(in, layout);
    if (error != JwwError::none) return error;
    // Group-major: the 16 layers of group 0, then those of group 1, and so on; then the group names.
    for (int group = 0; group < kLayerGroups && error == JwwError::none; ++group)
        for (int layer = 0; layer < kLayerGroups && error == JwwError::none; ++layer)
            error = readString(in, &rows[group][layer + 1]);
    for (int group = 0; group < kLayerGroups && error == JwwError::none; ++group)
        error = readString(in, &rows[group][0]);
    return error;
}

}  // namespace

JwwLayerNames readJwwLayerNames(std::string_view bytes) {
    JwwLayerNames result;
    ArchiveReader in(bytes);
    result.error = readNames(in, bytes, result.rows, result.layout);
    // A failed reading hands out nothing it read on the way, only how far it needed to read.
    if (result.error != JwwError::none) {
        result.rows = {};
        result.layout = {};
    }
    if (result.error == JwwError::truncated || result.error == JwwError::lengthBeyondFile)
        result.bytesNeeded = in.needed();
    return result;
}

JwwLayerNames readJwwFileLayerNames(FileStore& files, const std::string& path) {
    constexpr std::size_t kFirstRead = std::size_t{64} << 10;
    std::size_t wanted = kFirstRead;
    JwwLayerNames names;
    for (;;) {
        const std::optional<std::string> start = files.readStart(path, wanted);
        if (!start) {
            names = JwwLayerNames{};
            names.error = JwwError::cannotRead;
            return names;
        }
        names = readJwwLayerNames(*start);
        const bool cut = names.error == JwwError::truncated || names.error == JwwError::lengthBeyondFile;
        // Fewer bytes than asked for: that was the whole file, and its reading stands.
        if (!cut || start->size() < wanted) return names;
        if (wanted == kJwwNamesMaxBytes) {
            // A failed reading hands out nothing it half read.
            names = JwwLayerNames{};
            names.error = JwwError::namesTooFar;
            return names;
        }
        // What the reading stopped at, and room for what follows it (after a long memo: the names).
        wanted = std::min(kJwwNamesMaxBytes, std::max(names.bytesNeeded + kFirstRead, wanted * 2));
    }
}

std::string jwwErrorText(JwwError error) {
    switch (error) {
        case JwwError::none: return "正常";
        case JwwError::notADrawing: return "Jw_cadの図面ファイルではありません";
        case JwwError::unknownVersion: return "図面ファイルのバージョンが未対応です";
        case JwwError::truncated: return "図面ファイルが途中で切れています";
        case JwwError::lengthBeyondFile: return "図面ファイルの文字列の長さがファイルの終わりを越えています";
        case JwwError::cannotRead: return "図面ファイルを開けないか、読み取れません";
        case JwwError::namesTooFar: return "レイヤ名が図面ファイルの先頭16MBより後ろにあります";
    }
    return "図面ファイルの読み取りで予期せぬ結果";
}
