/*
 * Answers name lookups from two levels: rows filled by defaults or a layer-name file, and an
 * optional overlay from the followed drawing, whose non-empty entries win. Setting rows or
 * defaults leaves the overlay alone, so dropping it brings the current rows back into view. Every
 * setter raises the change counter, even when the new values equal the old.
 */
#include "layers/layer_names.h"

#include <exception>
#include <memory>

#include "core/debug_log.h"
#include "core/services.h"

namespace {

char hexDigit(int value) { return "0123456789ABCDEF"[value]; }

std::string defaultGroupName(int group) { return std::string(1, hexDigit(group)) + "ｸﾞﾙｰﾌﾟ(ﾃﾞﾌｫﾙﾄ-zapitoEXE)"; }

std::string defaultLayerName(int group, int layer) {
    // Starting from a std::string makes + append text; a char plus a literal would be pointer
    // arithmetic.
    return std::string(1, hexDigit(group)) + "ｸﾞﾙｰﾌﾟ-" + hexDigit(layer) + "ﾚｲﾔ(ﾃﾞﾌｫﾙﾄ-zapitoEXE)";
}

const std::string kGroupOutOfRange = "fcstrL内で予期せぬ出力１";

}  // namespace

LayerNameTable::LayerNameTable() { setDefaults(); }

const std::string& LayerNameTable::entry(int group, int index) const {
    // Comes first even when the overlay wins: at() throws on a bad index before the unchecked []
    // below.
    const std::string& own = rows_.at(group).at(index);
    if (drawing_ && !(*drawing_)[group][index].empty()) return (*drawing_)[group][index];
    return own;
}

void LayerNameTable::setRow(int group, LayerNameRow row) {
    rows_.at(group) = std::move(row);
    ++changes_;
}

void LayerNameTable::setDrawingNames(std::optional<LayerNameRows> names, std::optional<DrawingGroups> groups) {
    drawing_ = std::move(names);
    // Groups never outlive their names; names given without groups hide the file's groups too.
    drawingGroups_ = drawing_ ? std::move(groups) : std::nullopt;
    ++changes_;
}

void LayerNameTable::setFileGroups(std::optional<DrawingGroups> groups) {
    fileGroups_ = std::move(groups);
    ++changes_;
}

void LayerNameTable::setDefaults() {
    fileGroups_.reset();
    for (int group = 0; group < kLayerGroups; ++group) {
        rows_[group][0] = defaultGroupName(group);
        // Slot 0 is the group's name, so group 10, layer 15 goes to rows_[10][16].
        for (int layer = 0; layer < kLayerGroups; ++layer) rows_[group][layer + 1] = defaultLayerName(group, layer);
    }
    ++changes_;
}

LayerNameTable& layerNameTable() {
    // On the heap: as a static object its 17 KB of zeros would be stored in the exe.
    static const auto table = std::make_unique<LayerNameTable>();
    return *table;
}

std::string fcstrL(int group, int index) {
    // Without this test at() would throw and open an error dialog.
    if (group < 0 || group >= kLayerGroups) {
        fcAddDebugLog(kGroupOutOfRange);
        return kGroupOutOfRange;
    }
    try {
        // An index outside 0 to 16 (no caller passes one) lands here through at().
        return layerNameTable().entry(group, index);
    } catch (const std::exception& e) {
        services().dialogs->showError(e.what());
        fcAddDebugLog("fcstrL内で予期せぬ出力２");
        return "fcLayName内で予期せぬ出力２";
    }
}

void fcSetDefaultLayName() { layerNameTable().setDefaults(); }
