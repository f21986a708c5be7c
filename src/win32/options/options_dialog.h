#pragma once
// The options dialog fmOption: six pages of settings with a live style preview, opened
// modeless from the tray menu. It shows the shared state when it opens, stores the active-file
// choice at once, and takes everything else on OK. When it has closed, however that happened,
// it posts kMsgOptionsClosed to its owner, which then releases it.
#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "options/option_apply.h"
#include "win32/handles.h"
#include "win32/modeless_window.h"

class ControlHost;
class PopupCanvas;
class StylePreview;

class TfmOption final : public ModelessWindow {
public:
    enum ControlId : int {
        rbLname1 = 1101,  // ... rbLname5
        txLname1 = 1111,
        btLfileRef1 = 1121,
        btOpenjwwHolder = 1130, ckFollowDrawing, ckShowGroupScale, lbSettingsPlace,
        tbPopHider = 1201, lbPopHider, tbPopDelay, lbPopDelay, tbTransparency, lbTransparency,
        ckPopFadeOut, cbfmShowFadeOutAnimationTime,
        lsFontName = 1301, lsFontSize, txFontColor, txBuckGroundColor, txBorderColor,
        btFontColor, btBuckGroundColor, btBorderColor,
        bbtDefColor1 = 1311,  // ... bbtDefColor5
        gbStyleSample = 1320, imgPreveiw,
        rbMousePos = 1401, rbCenterPos, rbVoluntaryPos, gbVoluntaryPos, cbVoluntaryXPos, cbVoluntaryYPos,
        gbShowRelative = 1500, cb1H, cb1V, cb2H, cb2V, cb3H, cb3V, cb4H, cb4V,
        ckJwFileName = 1601, txJwFileName,
        pageControl = 1700, btOK, btCancel, btHelp,
    };
    static constexpr int kPageCount = 6;
    static constexpr int kClientWidth = 666;
    static constexpr int kClientHeight = 384;

    // Creates the dialog owned by `owner`, fills it from the shared state, places it over the
    // owner and shows it on the second page.
    TfmOption(HINSTANCE instance, HWND owner);
    ~TfmOption() override;

    HWND control(int id) const;
    HWND page(int index) const;
    int currentPage() const;
    void showPage(int index);

protected:
    // Ctrl+Tab and Ctrl+Shift+Tab switch pages.
    bool onShortcut(const MSG& message) override;
    HWND firstFocus() const override;
    void onDpiChanged(int dpi, const RECT& suggested) override;
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void createControls(HINSTANCE instance);
    void createLayerFilePage(HINSTANCE instance, HWND page);
    void createActionPage(HWND page);
    void createStylePage(HINSTANCE instance, HWND page);
    void createPositionPage(HWND page);
    void createRelativePage(HINSTANCE instance, HWND page);
    void createOthersPage(HWND page);
    HWND add(HWND parent, const wchar_t* windowClass, const std::string& text, DWORD style, int id, int x, int y,
             int width, int height);
    HWND addLabel(HWND parent, const std::string& text, int x, int y, int id = -1);
    HWND addNote(HWND parent, const std::string& text, int x, int y);

    void FormCreate();
    void place();
    // The whole dialog at `dpi`: fonts, places and sizes of every control, pictures. The layout
    // code works in units of 96 DPI pixels; this is the one place that scales them.
    void rescale(int dpi);
    int px(int units) const;
    void fcfmOptionPreview();
    void fcfmOptionShowRelative(bool open);
    void applyPositionGroups(int mode);
    void checkLayerFileRadio(int number);

    void onCommand(int id, int code, HWND from);
    void onTrackBar(HWND bar);
    void rbLnameClick(int number);
    void btLfileRefClick(int number);
    void pickColour(int button);
    void presetClick(int number);
    void btOKClick();
    void close();

    std::optional<OptionControls> readControls();
    std::optional<std::string> pathBoxText(int id);
    void focusControl(int id);
    int pageOf(HWND control) const;

    HWND owner_;
    int dpi_ = 96;  // what the controls are laid out and drawn for
    FontHandle font_, noteFont_, sizeListFont_;
    std::vector<std::unique_ptr<ControlHost>> pages_;
    std::unique_ptr<ControlHost> relativeGroup_;
    std::unique_ptr<PopupCanvas> canvas_;
    std::unique_ptr<StylePreview> preview_;
    std::vector<BitmapHandle> presetPictures_;
    std::unordered_map<int, HWND> controls_;
    std::vector<HWND> redNotes_;
    std::vector<HWND> fixedPointGroup_;
    HWND relativeFrame_ = nullptr;
    std::vector<std::string> fontNames_;
    int checkedLayerFile_ = 0;
    bool populated_ = false;
    bool closed_ = false;
};
