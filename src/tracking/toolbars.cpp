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

struct ToolbarRect {
    int top, left, width, height, laySize;
};

ToolbarRect measure(WindowHandle window) {
    const Rect r = services().windows->windowRect(window);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    return {r.top, r.left, width, height, fcCheckLaySize(width, height)};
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
    if (window == 0) {
        fcAddDebugLog("fcGetLayerToolbarRect_L内でウインドウハンドルがNULLでした。");
        return;
    }
    const ToolbarRect r = measure(window);
    CM::intTop_L = r.top;
    CM::intLeft_L = r.left;
    CM::intWidth_L = r.width;
    CM::intHeight_L = r.height;
    CM::intLaySize_L = r.laySize;
}

void fcGetLayerToolbarRect_G(WindowHandle window) {
    if (window == 0) {
        fcAddDebugLog("fcGetLayerToolbarRect_G内でウインドウハンドルがNULLでした。");
        return;
    }
    const ToolbarRect r = measure(window);
    CM::intTop_G = r.top;
    CM::intLeft_G = r.left;
    CM::intWidth_G = r.width;
    CM::intHeight_G = r.height;
    CM::intLaySize_G = r.laySize;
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
