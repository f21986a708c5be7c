#pragma once
// Writes Jw_cad drawings (.jww) for the tests, from the published layout: "JwwData.", the version,
// the memo, 2532 bytes of fixed fields, 256 layer names group by group, then 16 group names,
// every text an MFC archive string. Of the fixed fields, the write group and each group's
// state, write layer, scale and layer states are written; the rest are zeros.
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace jww {

inline void appendLittle(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The length prefix as MFC's CArchive writes it for `length` characters.
inline std::string lengthPrefix(std::uint64_t length, bool utf16) {
    std::string out;
    if (utf16) out += "\xFF\xFE\xFF";
    if (length < 0xFF) {
        appendLittle(out, length, 1);
    } else if (length < 0xFFFE) {
        out += '\xFF';
        appendLittle(out, length, 2);
    } else if (length < 0xFFFFFFFF) {
        out += "\xFF\xFF\xFF";
        appendLittle(out, length, 4);
    } else {
        out += "\xFF\xFF\xFF\xFF\xFF\xFF\xFF";
        appendLittle(out, length, 8);
    }
    return out;
}

// A code page 932 text as an archive string.
inline std::string narrow(std::string_view cp932) { return lengthPrefix(cp932.size(), false) + std::string(cp932); }

// A UTF-16 text as an archive string, as Unicode builds of Jw_cad write it.
inline std::string wide(std::u16string_view text) {
    std::string out = lengthPrefix(text.size(), true);
    for (char16_t unit : text) appendLittle(out, unit, 2);
    return out;
}

struct Group {
    std::uint32_t state = 2;
    std::uint32_t writeLayer = 0;
    double scale = 1.0;
    std::array<std::uint32_t, 16> layerStates;
    Group() { layerStates.fill(2); }
};

struct Drawing {
    std::uint32_t version = 700;
    std::string memo = narrow("");
    std::uint32_t writeGroup = 0;
    std::array<Group, 16> groupFields;
    // Archive strings in file order: layers 0 to F of group 0, ..., of group F; then the group names.
    std::array<std::string, 256> layers;
    std::array<std::string, 16> groups;
    std::string after = std::string("\x01\x00\x00\x00", 4);  // the rest of a real file follows

    Drawing() {
        layers.fill(narrow(""));
        groups.fill(narrow(""));
    }
    std::string& layer(int group, int layer) { return layers[group * 16 + layer]; }

    // The 2532 bytes between the memo and the names.
    std::string fixedFields() const {
        std::string out(4, '\0');  // paper size
        appendLittle(out, writeGroup, 4);
        for (const Group& g : groupFields) {
            appendLittle(out, g.state, 4);
            appendLittle(out, g.writeLayer, 4);
            std::uint64_t scaleBits = 0;
            std::memcpy(&scaleBits, &g.scale, sizeof scaleBits);
            appendLittle(out, scaleBits, 8);
            appendLittle(out, 0, 4);  // group protection
            for (std::uint32_t state : g.layerStates) {
                appendLittle(out, state, 4);
                appendLittle(out, 0, 4);  // layer protection
            }
        }
        return out + std::string(2532 - out.size(), '\0');
    }

    std::string bytes() const {
        std::string out = "JwwData.";
        appendLittle(out, version, 4);
        out += memo;
        out += fixedFields();
        for (const std::string& name : layers) out += name;
        for (const std::string& name : groups) out += name;
        return out + after;
    }
};

}  // namespace jww
