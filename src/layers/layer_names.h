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

// A layer's or group's state as a drawing saves it.
enum LayerState : std::uint32_t { layerHidden = 0, layerDisplayOnly = 1, layerEditable = 2, layerWrite = 3 };

struct DrawingGroup {
    std::uint32_t state = 0;
    std::optional<int> writeLayer;  // none when the saved value lies outside 0 to 15
    std::optional<double> scale;    // the denominator (100 for 1/100); none unless finite and above 0
    std::array<std::uint32_t, kLayerGroups> layerStates{};
};

// What a drawing saved about its groups, apart from the names.
struct DrawingGroups {
    std::optional<int> writeGroup;  // none when the saved value lies outside 0 to 15
    std::array<DrawingGroup, kLayerGroups> groups;
};

class LayerNameTable {
public:
    LayerNameTable();  // every entry holds its default name
    // The followed drawing's name where it has one, otherwise the file's (or default) name.
    const std::string& entry(int group, int index) const;
    void setRow(int group, LayerNameRow row);
    void setDefaults();
    // The names of the drawing open in Jw_cad, shown over the rows above wherever they are not
    // empty; nothing when no drawing is followed. The rows themselves stay as the files set them.
    // `groups`: the same drawing's states, write layers and scales, where they are known.
    void setDrawingNames(std::optional<LayerNameRows> names, std::optional<DrawingGroups> groups = std::nullopt);
    bool hasDrawingNames() const { return drawing_.has_value(); }
    // The groups of a drawing read as the layer-name file; nothing for a settings file.
    void setFileGroups(std::optional<DrawingGroups> groups);
    // The groups of the drawing whose names are shown: the followed one while its names are,
    // otherwise a drawing read as the layer-name file; nothing when the names are a settings file's.
    const std::optional<DrawingGroups>& drawingGroups() const { return drawing_ ? drawingGroups_ : fileGroups_; }
    // Goes up with every change above, so that a reader can tell the names or groups may differ now.
    std::uint64_t changes() const { return changes_; }

private:
    LayerNameRows rows_;
    std::optional<LayerNameRows> drawing_;
    std::optional<DrawingGroups> drawingGroups_;
    std::optional<DrawingGroups> fileGroups_;
    std::uint64_t changes_ = 0;
};

// The one table of the program.
LayerNameTable& layerNameTable();

// Entry `index` of row `group`; a group outside 0 to 15 is logged and answered with a message text.
std::string fcstrL(int group, int index);

// Puts the default name into all 272 entries.
void fcSetDefaultLayName();
