#include "tracking/bar_layout.h"

#include <iterator>
#include <string>
#include <utility>

#include "core/number_text.h"

namespace {

// The button at an own pixel of a stretched reading: the fixed grid's buttons (not its gaps) or
// Jw_cad 10's cells.
std::optional<int> ownButton(const StretchedShape& shape, Point own) {
    if (shape.cell == kUnscaledCell) {
        const auto spot = fixedGridSpot(shape.layoutCode, shape.own, own);
        if (spot && spot->where == GridSpot::Where::button) return spot->index;
        return std::nullopt;
    }
    for (int index = 0; index < kCellsPerBar; ++index)
        if (contains(cellOffset({shape.layoutCode, shape.cell}, index), own)) return index;
    return std::nullopt;
}

// One reading's button at `offset`, ignoring the others.
std::optional<int> buttonOf(const BarLayout& reading, Point offset) {
    switch (reading.kind) {
    case BarLayout::Kind::scaled:
        for (int index = 0; index < kCellsPerBar; ++index)
            if (contains(cellOffset({reading.layoutCode, reading.cell}, index), offset)) return index;
        return std::nullopt;
    case BarLayout::Kind::stretched: {
        // Only a button counts, and only where every own pixel the stretched one may show is on
        // it: a gap, a margin or a neighbour drawn stretched is no place to guess a name at.
        const StretchedShape& stretch = *reading.stretch;
        const OwnSpan xs = ownPixels(stretch.by, offset.x), ys = ownPixels(stretch.by, offset.y);
        std::optional<int> named;
        for (int y = ys.first; y <= ys.last; ++y)
            for (int x = xs.first; x <= xs.last; ++x) {
                const std::optional<int> button = ownButton(stretch, {x, y});
                if (!button || (named && *named != *button)) return std::nullopt;
                named = button;
            }
        return named;
    }
    case BarLayout::Kind::cells:
    case BarLayout::Kind::grid:
    case BarLayout::Kind::unreadable: break;
    }
    return std::nullopt;
}

std::string detailOf(const BarLayout& layout) {
    const auto size = [](int width, int height) { return std::to_string(width) + "x" + std::to_string(height); };
    switch (layout.kind) {
    case BarLayout::Kind::cells:
    case BarLayout::Kind::scaled: return size(layout.cell.width, layout.cell.height);
    case BarLayout::Kind::stretched: {
        if (!layout.stretch) return "";
        const StretchedShape& s = *layout.stretch;
        std::string text = fixedText(s.factor(), 2);
        if (s.own != unscaledBarSize(s.layoutCode)) text += "@" + size(s.own.width, s.own.height);
        if (s.cell != kUnscaledCell) text += "/" + size(s.cell.width, s.cell.height);
        return text;
    }
    case BarLayout::Kind::grid:
    case BarLayout::Kind::unreadable: return std::to_string(layout.layoutCode);
    }
    return "";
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

std::optional<StretchedShape> ownReading(Size own, Size shown, Ratio by, bool withChildren) {
    // At 19 x 21 the implied cells are the fixed grid's own, gaps and all: the size rules read it.
    if (withChildren)
        if (const std::optional<ScaledShape> scaled = fitScaledShape(own); scaled && scaled->cell != kUnscaledCell)
            return StretchedShape{scaled->layoutCode, shown, by, own, scaled->cell};
    const std::optional<int> code = layoutOfSize(own);
    if (!code || !fitsUnscaledButtons(*code, own)) return std::nullopt;
    return StretchedShape{*code, shown, by, own};
}

BarLayout classifyBar(const BarReading& reading) {
    BarLayout layout;
    layout.layoutCode = sizeRuleCode(reading.size);
    // Anything but Jw_cad 10's 16 cells is no cell grid to trust.
    if (reading.cellWindows == kCellsPerBar) {
        const std::optional<ScaledShape> scaled = fitScaledShape(reading.size);
        layout.kind = BarLayout::Kind::cells;
        layout.cell = reading.cellWindowSize;
        if (scaled) layout.layoutCode = scaled->layoutCode;
        return layout;
    }
    std::vector<BarLayout> readings;
    if (reading.windowsStretch) {
        // A factor Windows gives is a fact at any size: the toolbar is read in Jw_cad's own
        // pixels, once for each size it may have there. One of them without a reading may be the
        // true one, so then no point names a button.
        const Ratio by = *reading.windowsStretch;
        for (const int width : ownLengths(reading.size.width, by))
            for (const int height : ownLengths(reading.size.height, by)) {
                const std::optional<StretchedShape> own =
                    ownReading({width, height}, reading.size, by, reading.childWindows > 0);
                if (!own) {
                    layout.kind = BarLayout::Kind::unreadable;
                    return layout;
                }
                readings.push_back(stretchedLayout(*own));
            }
        // No own size stretched measures this (an odd length at 2): the factor does not fit.
        if (readings.empty()) layout.kind = BarLayout::Kind::unreadable;
    } else {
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
    if (layout.kind == BarLayout::Kind::unreadable) return layout;
    if (readings.empty()) {
        // The fixed grid's buttons are 19 x 21: a toolbar that cannot hold them in its rows or
        // columns has other buttons, and any name there would be a guess.
        const std::optional<int> code = layoutOfSize(reading.size);
        if (!code || !fitsUnscaledButtons(*code, reading.size)) layout.kind = BarLayout::Kind::unreadable;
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
    case BarLayout::Kind::unreadable: return "unreadable";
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
