#pragma once
// The tray icon's popup menu: built once, then its layer-file entries and the options entry
// change with the program's state.
#include <windows.h>

#include "app/layer_file_menu.h"
#include "win32/handles.h"

class TrayMenu {
public:
    TrayMenu();
    void setLayerFileEntries(const LayerFileEntries& entries);
    void setOptionEnabled(bool enabled);
    bool optionEnabled() const;
    void setStartWithWindowsChecked(bool checked);
    // Opens the menu at the cursor; the chosen command arrives as WM_COMMAND at `owner`.
    void show(HWND owner);
    HMENU handle() const { return menu_.get(); }

private:
    MenuHandle menu_;
};
