#pragma once
// Jw_cad 10's cell windows in a bar of the fake window system: 16 owner-drawn "Button" cells in
// one row of 19 x 21 px, then the "ALL" button with the same control ID.
#include <cstdint>
#include <vector>

#include "support/fake_window_system.h"
#include "support/jw_toolbars.h"
#include "tracking/kept_bars.h"

struct Jw10Cells {
    std::vector<WindowHandle> cells;  // by index
    Rect allButton;
};

inline Jw10Cells addJw10Cells(FakeWindowSystem& windows, WindowHandle bar, Point firstCell, std::uint32_t processId) {
    constexpr std::uint32_t kPushButton = 0x00;
    Jw10Cells added;
    const Rect first = jw_toolbars::slotRect(161, jw_toolbars::kUnscaledCell, 0);
    for (int i = 0; i <= 16; ++i) {
        const Rect slot = jw_toolbars::slotRect(161, jw_toolbars::kUnscaledCell, i);
        const Rect r{firstCell.x + slot.left - first.left, firstCell.y + slot.top - first.top,
                     firstCell.x + slot.right - first.left, firstCell.y + slot.bottom - first.top};
        const WindowHandle button = windows.addWindow(bar, "Button", i < 16 ? "" : "ALL", r, processId);
        windows.setControlId(button, kCellControlId);
        windows.setStyle(button, i < 16 ? kButtonOwnerDrawn : kPushButton);
        if (i < 16)
            added.cells.push_back(button);
        else
            added.allButton = r;
    }
    return added;
}
