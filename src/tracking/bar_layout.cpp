#include "tracking/bar_layout.h"

#include <cstdio>

#include "tracking/toolbars.h"

std::optional<int> layoutOfSize(Size size) {
    const auto [width, height] = size;
    if (width > 360 && height < 30) return kLayoutOneRow;
    if (width > 180 && height < 55) return kLayoutTwoRows;
    if (width > 70 && height < 120) return kLayoutFourRows;
    if (width > 30 && height < 230) return kLayoutTwoColumns;
    if (width > 20 && height < 410) return kLayoutOneColumn;
    return std::nullopt;
}

BarLayout classifyBar(const BarReading& reading) {
    BarLayout layout;
    const std::optional<ScaledShape> scaled = fitScaledShape(reading.size);
    // Anything but Jw_cad 10's 16 cells is no cell grid to trust.
    if (reading.cellWindows == kCellsPerBar) {
        layout.kind = BarLayout::Kind::cells;
        layout.cell = reading.cellWindowSize;
        layout.layoutCode = scaled ? scaled->layoutCode : layoutOfSize(reading.size).value_or(kLayoutTwoRows);
        return layout;
    }
    // At 19 x 21 the implied cells are the fixed grid's own, gaps and all: step 4 reads it.
    if (scaled && scaled->cell != kUnscaledCell) {
        layout.kind = BarLayout::Kind::scaled;
        layout.layoutCode = scaled->layoutCode;
        layout.cell = scaled->cell;
        return layout;
    }
    if (const std::optional<StretchedShape> stretch = fitStretchedShape(reading.size)) {
        layout.kind = BarLayout::Kind::stretched;
        layout.layoutCode = stretch->layoutCode;
        layout.stretch = stretch;
        return layout;
    }
    layout.layoutCode = layoutOfSize(reading.size).value_or(kLayoutTwoRows);
    return layout;
}

const char* kindName(BarLayout::Kind kind) {
    switch (kind) {
    case BarLayout::Kind::cells: return "cells";
    case BarLayout::Kind::scaled: return "scaled";
    case BarLayout::Kind::stretched: return "stretched";
    case BarLayout::Kind::grid: return "grid";
    }
    return "";
}

std::string layoutDetail(const BarLayout& layout) {
    char text[32];
    switch (layout.kind) {
    case BarLayout::Kind::cells:
    case BarLayout::Kind::scaled:
        std::snprintf(text, sizeof text, "%dx%d", layout.cell.width, layout.cell.height);
        break;
    case BarLayout::Kind::stretched:
        std::snprintf(text, sizeof text, "%.2f", layout.stretch ? layout.stretch->factor() : 0.0);
        break;
    case BarLayout::Kind::grid: std::snprintf(text, sizeof text, "%d", layout.layoutCode); break;
    }
    return text;
}
