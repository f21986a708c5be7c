/*
 * Turns the one table of layer names into what the map window shows and copies. The table's entry
 * (g, 0) is group g's own name and entry (g, l + 1) the name of its layer l, an offset kept
 * throughout. The write marks are taken from the drawing or supplied by the caller, then handed to
 * the row builders, where they decide the write row before the drawing's saved states are looked
 * at. Search and clipboard text need the table alone.
 */
#include "map/layer_map.h"

#include "layers/group_scale.h"
#include "map/width_folding.h"

namespace {

// Only 0 to 15 may come in; the value indexes the digits unchecked.
char hexDigit(int value) { return "0123456789ABCDEF"[value]; }
std::string digit(int value) { return std::string(1, hexDigit(value)); }

std::string stateText(std::uint32_t state) {
    switch (state) {
        case layerHidden: return "非表示";
        case layerDisplayOnly: return "表示のみ";
        case layerEditable: return "編集可";
        case layerWrite: return "書込";
    }
    return "";
}

// None has two causes here: no drawing is followed, or the drawing's group has no usable scale.
std::optional<double> scaleOf(const LayerNameTable& table, int group) {
    const std::optional<DrawingGroups>& groups = table.drawingGroups();
    return groups ? groups->groups[group].scale : std::nullopt;
}

}  // namespace

WriteMarks writeMarksOfDrawing(const LayerNameTable& table) {
    WriteMarks marks;
    const std::optional<DrawingGroups>& groups = table.drawingGroups();
    // Every mark stays empty without a drawing, and an empty optional equals no number, so no row
    // is then marked as written to.
    if (!groups) return marks;
    marks.group = groups->writeGroup;
    for (int g = 0; g < kLayerGroups; ++g) marks.layers[g] = groups->groups[g].writeLayer;
    return marks;
}

std::array<MapRow, kLayerGroups> groupRows(const LayerNameTable& table, const WriteMarks& marks) {
    std::array<MapRow, kLayerGroups> rows;
    const std::optional<DrawingGroups>& groups = table.drawingGroups();
    for (int g = 0; g < kLayerGroups; ++g) {
        MapRow& row = rows[g];
        row.number = digit(g);
        row.name = table.entry(g, 0);
        if (const std::optional<double> scale = scaleOf(table, g)) row.scale = "S=" + scaleFraction(*scale);
        row.write = marks.group == g;
        if (row.write)
            row.state = stateText(layerWrite);
        else if (groups)
            row.state = stateText(groups->groups[g].state);
    }
    return rows;
}

// `group` must be 0 to 15, as it indexes the marks and the drawing's groups unchecked. The scale
// stays empty in these rows.
std::array<MapRow, kLayerGroups> layerRows(const LayerNameTable& table, int group, const WriteMarks& marks) {
    std::array<MapRow, kLayerGroups> rows;
    const std::optional<DrawingGroups>& groups = table.drawingGroups();
    for (int l = 0; l < kLayerGroups; ++l) {
        MapRow& row = rows[l];
        row.number = digit(l);
        row.name = table.entry(group, l + 1);
        row.write = marks.layers[group] == l;
        if (row.write)
            row.state = stateText(layerWrite);
        else if (groups)
            row.state = stateText(groups->groups[group].layerStates[l]);
    }
    return rows;
}

std::vector<MapHit> searchMap(const LayerNameTable& table, std::string_view query) {
    std::vector<MapHit> hits;
    // An empty text is found in every name, so without this return the whole table would come back
    // as hits.
    if (query.empty()) return hits;
    const std::u32string folded = foldWidth(query);
    // Comparing whole folded characters keeps a match from starting at the second byte of a
    // double-byte one. It also means ﾊ does not find ﾊﾞ, which folds to the single character バ.
    auto holds = [&](const std::string& name) { return foldWidth(name).find(folded) != std::u32string::npos; };
    for (int g = 0; g < kLayerGroups; ++g) {
        if (const std::string& name = table.entry(g, 0); holds(name)) hits.push_back({g, std::nullopt, digit(g) + " " + name});
        for (int l = 0; l < kLayerGroups; ++l)
            if (const std::string& name = table.entry(g, l + 1); holds(name))
                hits.push_back({g, l, digit(g) + "-" + digit(l) + " " + name});
    }
    return hits;
}

std::string mapClipboardText(const LayerNameTable& table) {
    std::string text;
    for (int g = 0; g < kLayerGroups; ++g) {
        const std::optional<double> scale = scaleOf(table, g);
        // An empty field still gets its place between tab and line end, so each line has five
        // columns.
        const std::string scaleField = scale ? scaleFraction(*scale) : std::string();
        for (int l = 0; l < kLayerGroups; ++l) {
            text += hexDigit(g);
            text += '\t';
            text += hexDigit(l);
            text += '\t';
            text += table.entry(g, 0);
            text += '\t';
            text += table.entry(g, l + 1);
            text += '\t';
            text += scaleField;
            text += "\r\n";
        }
    }
    return text;
}
