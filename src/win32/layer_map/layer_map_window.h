#pragma once
// The layer-name map 「レイヤ名一覧」: all groups with their scales, the layers of the chosen
// group, a search across every name and a copy of the whole map as text. A normal window the
// user opens from the tray; it follows the names the popup shows and never comes forward on
// its own. Closing it hides it; its place goes to the shared state for the settings file.
// Drawn at the scaling of the monitor it is on, laid out anew when moved to another.
#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <vector>

#include "map/layer_map.h"
#include "win32/handles.h"
#include "win32/modeless_window.h"

inline constexpr wchar_t kLayerMapWindowClass[] = L"TfmLayerMap";

class LayerMapWindow final : public ModelessWindow {
public:
    enum ControlId : int { lbSearch = 1801, txSearch, lvGroups, lvResults, lvLayers, btCopy };

    // Created hidden, owned by `owner`.
    LayerMapWindow(HINSTANCE instance, HWND owner);
    ~LayerMapWindow() override;

    // Shows it where it was last (or centred on the screen the first time) and brings it forward:
    // only ever on the user's request.
    void open();
    // Refills the lists when the shown names changed since they were filled; nothing while hidden.
    void refreshIfChanged();
    // Puts the whole map on the clipboard as text; reports a clipboard it cannot write.
    void copyMap();
    // Puts its place into the shared state for the settings file: when it is left, and at exit,
    // as a move by keyboard has no end the window hears of.
    void rememberPlace();

    HWND control(int id) const { return GetDlgItem(hwnd(), id); }
    // The group whose layers are listed.
    int shownGroup() const { return group_; }

protected:
    // Ctrl+C copies the map, but text marked in the search box as everywhere.
    bool onShortcut(const MSG& message) override;
    HWND firstFocus() const override { return control(txSearch); }
    void onDpiChanged(int dpi, const RECT& suggested) override;
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void createControls(HINSTANCE instance);
    void layout();
    void fitAllColumns();
    void refill();
    void fillGroups(const WriteMarks& marks);
    void fillLayers(const WriteMarks& marks);
    void runSearch();
    void showGroup(int group, int layer);
    LRESULT onNotify(const NMHDR& header);
    LRESULT customDraw(const NMLVCUSTOMDRAW& draw) const;
    void hide();
    void useDpi(int dpi);
    WriteMarks writeMarks() const;

    FontHandle font_, boldFont_;
    int dpi_ = 96;
    int group_ = 0;
    std::uint64_t revision_ = ~std::uint64_t{0};
    std::vector<MapHit> hits_;
    // The rows marked as written to, drawn bold; -1 for none.
    int writeGroupRow_ = -1, writeLayerRow_ = -1;
    bool filling_ = false;
};
