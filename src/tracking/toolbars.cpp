#include "tracking/toolbars.h"

#include <string>

#include "core/debug_log.h"
#include "core/services.h"
#include "core/shared_state.h"
#include "tracking/window_system.h"

namespace {

const std::string kToolbarClass = "ToolbarWindow32";
const std::string kLayerBarCaption = "レイヤ";
const std::string kGroupBarCaption = "レイヤグループ";

bool blFoundLayerBar = false;
bool blFoundGroupBar = false;

// The group that a group toolbar's caption "0" to "F" names, or -1 for any other caption.
int groupOfCaption(const std::string& caption) {
    if (caption.size() != 1) return -1;
    const char c = caption[0];
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

class ToolbarVisitor final : public WindowSystem::ChildVisitor {
public:
    bool visit(WindowHandle window) override { return fcEnumToolbarProc(window); }
};

// Where one toolbar's rectangle and layout code are kept in the shared state.
struct ToolbarPlace {
    int &top, &left, &width, &height, &laySize;
};

// Records the toolbar's rectangle and layout code; a null handle is logged and changes nothing.
bool captureToolbar(WindowHandle window, const char* nullHandleMessage, ToolbarPlace place) {
    if (window == 0) {
        fcAddDebugLog(nullHandleMessage);
        return false;
    }
    const Rect r = services().windows->windowRect(window);
    place.top = r.top;
    place.left = r.left;
    place.width = r.right - r.left;
    place.height = r.bottom - r.top;
    place.laySize = fcCheckLaySize(place.width, place.height);
    return true;
}

}  // namespace

void fcFindToolbars() {
    blFoundLayerBar = false;
    blFoundGroupBar = false;
    ToolbarVisitor visitor;
    services().windows->enumChildWindows(CM::hwndJw, visitor);
}

bool fcEnumToolbarProc(WindowHandle window) {
    if (blFoundLayerBar && blFoundGroupBar) return false;
    if (window == 0) return true;
    WindowSystem& windows = *services().windows;
    if (windows.className(window) != kToolbarClass) return true;

    const std::string caption = windows.windowText(window);
    if (caption == kLayerBarCaption) {
        blFoundLayerBar = true;
        fcGetLayerToolbarRect_L(window);
    } else if (caption == kGroupBarCaption || groupOfCaption(caption) >= 0) {
        blFoundGroupBar = true;
        fcGetLayerToolbarRect_G(window);
    }
    return !(blFoundLayerBar && blFoundGroupBar);
}

void fcGetLayerToolbarRect_L(WindowHandle window) {
    captureToolbar(window, "fcGetLayerToolbarRect_L内でウインドウハンドルがNULLでした。",
                   {CM::intTop_L, CM::intLeft_L, CM::intWidth_L, CM::intHeight_L, CM::intLaySize_L});
}

void fcGetLayerToolbarRect_G(WindowHandle window) {
    if (captureToolbar(window, "fcGetLayerToolbarRect_G内でウインドウハンドルがNULLでした。",
                       {CM::intTop_G, CM::intLeft_G, CM::intWidth_G, CM::intHeight_G, CM::intLaySize_G}))
        fcGetGroupNo(window);
}

void fcGetGroupNo(WindowHandle window) {
    const int group = groupOfCaption(services().windows->windowText(window));
    if (group >= 0) CM::intGroupNo = group;
}

int fcCheckLaySize(int width, int height) {
    if (width > 360 && height < 30) return kLayoutOneRow;
    if (width > 180 && height < 55) return kLayoutTwoRows;
    if (width > 70 && height < 120) return kLayoutFourRows;
    if (width > 30 && height < 230) return kLayoutTwoColumns;
    if (width > 20 && height < 410) return kLayoutOneColumn;
    fcAddDebugLog("fcCheckLaySize内でバグが発生しました。\nツールバー取得時のデータが不正な値です。\nW= " +
                  std::to_string(width) + " H= " + std::to_string(height) + "とりあえず82とみなしておきます。");
    return kLayoutTwoRows;
}
