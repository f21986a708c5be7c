/*
 * Turns a toolbar's measured size and window counts into one preferred reading plus the
 * alternatives that fit equally well, then answers for a point only what they agree on.
 * Classification runs once per reading and its result is plain data; the button lookup later works
 * from that data alone. The name and detail functions walk the same readings in the same order, so
 * the nth kind in a report belongs to the nth detail.
 */
#include "tracking/bar_layout.h"

#include <cstdio>
#include <iterator>
#include <utility>

namespace {

// One reading's button at `offset`, ignoring the others.
std::optional<int> buttonOf(const BarLayout& reading, Point offset) {
    switch (reading.kind) {
    case BarLayout::Kind::scaled:
        for (int index = 0; index < kCellsPerBar; ++index)
            if (contains(cellOffset({reading.layoutCode, reading.cell}, index), offset)) return index;
        return std::nullopt;
    case BarLayout::Kind::stretched: {
        // Only a button counts: a gap or margin drawn stretched is no place to guess a name at.
        const StretchedShape& stretch = *reading.stretch;
        // Point and toolbar size must both be in 100 % pixels here; mixing in the stretched size
        // would shift the band and column limits.
        const auto spot =
            fixedGridSpot(stretch.layoutCode, unscaledBarSize(stretch.layoutCode), unstretch(stretch, offset));
        if (spot && spot->where == GridSpot::Where::button) return spot->index;
        return std::nullopt;
    }
    // These kinds yield no button, so a caller has to resolve them by the cell windows or the
    // fixed grid itself.
    case BarLayout::Kind::cells:
    case BarLayout::Kind::grid: break;
    }
    return std::nullopt;
}

std::string detailOf(const BarLayout& layout) {
    // Two ints at their longest, the x and the terminator take 24 bytes.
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

// Kind and stretch are set together because buttonOf dereferences the stretch unchecked.
BarLayout stretchedLayout(const StretchedShape& shape) {
    BarLayout layout;
    layout.kind = BarLayout::Kind::stretched;
    layout.layoutCode = shape.layoutCode;
    layout.stretch = shape;
    return layout;
}

}  // namespace

// The order matters, as the limits overlap: 369 x 25 meets all five rules and is one row only
// because that rule comes first.
std::optional<int> layoutOfSize(Size size) {
    const auto [width, height] = size;
    if (width > 360 && height < 30) return kLayoutOneRow;
    if (width > 180 && height < 55) return kLayoutTwoRows;
    if (width > 70 && height < 120) return kLayoutFourRows;
    if (width > 30 && height < 230) return kLayoutTwoColumns;
    if (width > 20 && height < 410) return kLayoutOneColumn;
    return std::nullopt;
}

int sizeRuleCode(Size size) { return layoutOfSize(size).value_or(kLayoutTwoRows); }

BarLayout classifyBar(const BarReading& reading) {
    BarLayout layout;
    // Anything but Jw_cad 10's 16 cells is no cell grid to trust.
    if (reading.cellWindows == kCellsPerBar) {
        const std::optional<ScaledShape> scaled = fitScaledShape(reading.size);
        layout.kind = BarLayout::Kind::cells;
        layout.cell = reading.cellWindowSize;
        // The exact fit goes first because the size rules misjudge larger cells: one row of 25 x
        // 28 cells is 481 x 32, too tall for the first rule, so they would say two rows.
        layout.layoutCode = scaled ? scaled->layoutCode : sizeRuleCode(reading.size);
        return layout;
    }
    std::vector<BarLayout> readings;
    // A factor Windows gives is the only stretch; Jw_cad 10 then drew its cells for another DPI
    // than the one they show at, which no cell size of its own fits.
    if (reading.windowsStretch) {
        for (const StretchedShape& shape : fitStretchedShapes(reading.size, {*reading.windowsStretch}))
            readings.push_back(stretchedLayout(shape));
    } else {
        // At 19 x 21 the implied cells are the fixed grid's own, gaps and all: step 3 reads it.
        const std::optional<ScaledShape> scaled = reading.childWindows > 0 ? fitScaledShape(reading.size) : std::nullopt;
        if (scaled && scaled->cell != kUnscaledCell) {
            BarLayout jw10;
            jw10.kind = BarLayout::Kind::scaled;
            jw10.layoutCode = scaled->layoutCode;
            jw10.cell = scaled->cell;
            readings.push_back(jw10);
        }
        for (const StretchedShape& shape : fitStretchedShapes(reading.size, windowsScaleRatios()))
            readings.push_back(stretchedLayout(shape));
    }
    // A plain 369 x 25 bar ends here: its 19 x 21 fit was skipped and the ratios leave out 1.
    if (readings.empty()) {
        layout.layoutCode = sizeRuleCode(reading.size);
        return layout;
    }
    layout = std::move(readings.front());
    layout.alsoPossible.assign(std::make_move_iterator(readings.begin() + 1), std::make_move_iterator(readings.end()));
    return layout;
}

// A 461 x 31 bar fits both one row of 24 x 27 cells and one row stretched by 1.25. At x = 29 the
// cells say button 1, but the stretched picture maps to x = 23, button 0, so the answer is
// nothing.
std::optional<int> agreedButton(const BarLayout& layout, Point offset) {
    const std::optional<int> button = buttonOf(layout, offset);
    if (!button) return std::nullopt;
    for (const BarLayout& other : layout.alsoPossible)
        if (buttonOf(other, offset) != button) return std::nullopt;
    return button;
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

std::string kindNames(const BarLayout& layout) {
    std::string names = kindName(layout.kind);
    for (const BarLayout& other : layout.alsoPossible) names += std::string("+") + kindName(other.kind);
    return names;
}

std::string layoutDetail(const BarLayout& layout) {
    std::string details = detailOf(layout);
    for (const BarLayout& other : layout.alsoPossible) details += " " + detailOf(other);
    return details;
}
