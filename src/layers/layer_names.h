#pragma once
// The table of 16 group names and 256 layer names, with its built-in defaults.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

constexpr int kLayerGroups = 16;
constexpr int kRowEntries = 17;  // the group's name, then layers 0 to F

using LayerNameRow = std::array<std::string, kRowEntries>;
using LayerNameRows = std::array<LayerNameRow, kLayerGroups>;

class LayerNameTable {
public:
    LayerNameTable();  // every entry holds its default name
    // The followed drawing's name where it has one, otherwise the file's (or default) name.
    const std::string& entry(int group, int index) const;
    void setRow(int group, LayerNameRow row);
    void setDefaults();
    // The names of the drawing open in Jw_cad, shown over the rows above wherever they are not
    // empty; nothing when no drawing is followed. The rows themselves stay as the files set them.
    void setDrawingNames(std::optional<LayerNameRows> names);
    bool hasDrawingNames() const { return drawing_.has_value(); }
    // Goes up with every change above, so that a reader can tell the names may differ now.
    std::uint64_t changes() const { return changes_; }

private:
    LayerNameRows rows_;
    std::optional<LayerNameRows> drawing_;
    std::uint64_t changes_ = 0;
};

// The one table of the program.
LayerNameTable& layerNameTable();

// Entry `index` of row `group`; a group outside 0 to 15 is logged and answered with a message text.
std::string fcstrL(int group, int index);

// Puts the default name into all 272 entries.
void fcSetDefaultLayName();
