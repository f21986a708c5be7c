#pragma once
// A window system held in memory: a window tree, a process table, a foreground window,
// a cursor and a screen size. Lets the tracker run without Windows, in tests and in the
// benchmark, so it keeps its windows in a vector indexed by handle.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/window_system.h"

class FakeWindowSystem final : public WindowSystem {
public:
    // Adds a window below `parent` (0 for a top-level window), after its existing children.
    // Class name and caption are cut to 253 bytes, as the 254-byte buffers of the A functions cut them.
    WindowHandle addWindow(WindowHandle parent, const std::string& className, const std::string& caption,
                           Rect rect, std::uint32_t processId);
    void setWindowText(WindowHandle window, const std::string& caption);
    void setWindowRect(WindowHandle window, Rect rect);
    // New windows are visible (WS_VISIBLE), with control ID 0, not pushed.
    void setVisible(WindowHandle window, bool visible);
    void setControlId(WindowHandle window, int id);
    // Replaces every style bit but WS_VISIBLE, which setVisible owns.
    void setStyle(WindowHandle window, std::uint32_t style);
    void setButtonPushed(WindowHandle window, bool pushed);
    // A button that does not answer stands for a busy or hung owner: its questions stay queued
    // and answerQuestions() passes them over.
    void setButtonAnswers(WindowHandle window, bool answers);
    // Held, each question waits in the queue until the test answers it, as Jw_cad answers when it
    // next looks at its messages; else every question is answered inside askPushed, as a window
    // of the asking thread is.
    void holdAnswers(bool hold) { holdAnswers_ = hold; }
    // Answers the queued questions, the oldest first, at most `count` of them (all by default),
    // each with its button's state now; a button that does not answer keeps its questions
    // queued. Returns how many were answered.
    int answerQuestions(int count = -1);
    // Answers the queued question at `position` (0 the oldest) whatever its button; false when
    // there is none there. Any order the test likes.
    bool answerQuestionAt(std::size_t position);
    // Questions asked and not answered yet, the ones to buttons since destroyed included.
    std::size_t queuedQuestions() const { return queued_.size(); }
    // The queued question at `position`: the button asked and the tag it carries.
    WindowHandle queuedWindow(std::size_t position) const { return queued_.at(position).window; }
    std::uint32_t queuedTag(std::size_t position) const { return queued_.at(position).tag; }
    // Moves the window, with its descendants, under another parent (0: top level), after its
    // new siblings.
    void setParent(WindowHandle window, WindowHandle parent);
    // The window and its descendants are gone; their handles are never given out again.
    void destroyWindow(WindowHandle window);

    void setProcessPath(std::uint32_t processId, const std::string& executablePath);
    void setProcessCannotOpen(std::uint32_t processId);
    void setProcessPathUnreadable(std::uint32_t processId);

    // What windowScaling() answers for the top-level windows of the process; nothing known until
    // set. With monitors set, the monitor DPI is that of the one Windows puts the top-level window
    // on instead.
    void setScaling(std::uint32_t processId, WindowScaling scaling) { scaling_[processId] = scaling; }
    // Monitors by their bounds and DPI. A window is on the one it overlaps most, else the nearest,
    // as MonitorFromWindow(MONITOR_DEFAULTTONEAREST) chooses.
    struct FakeMonitor {
        Rect bounds;
        int dpi = 96;
    };
    void setMonitors(std::vector<FakeMonitor> monitors) { monitors_ = std::move(monitors); }

    void setForegroundWindow(WindowHandle window) { foreground_ = window; }
    void setCursorPos(Point cursor) { cursor_ = cursor; }
    void setScreenSize(Size size) { screen_ = size; }

    // How many windows the enumerations have handed to their visitors so far.
    int childVisits() const { return childVisits_; }
    // How many enumerations (of children or of top-level windows) have run so far.
    int enumerations() const { return enumerations_; }
    // How many buttons were asked whether they are pushed.
    int buttonStateQueries() const { return buttonStateQueries_; }
    // How often a window's caption was asked; how often a rectangle by liveWindowRect.
    int windowTextQueries() const { return windowTextQueries_; }
    int liveRectQueries() const { return liveRectQueries_; }

    WindowHandle foregroundWindow() override { return foreground_; }
    std::uint32_t windowProcessId(WindowHandle window) override;
    ImageResult processImage(std::uint32_t processId, std::string& path) override;
    void enumChildWindows(WindowHandle parent, ChildVisitor& visitor) override;
    void enumTopLevelWindows(ChildVisitor& visitor) override;
    std::optional<Rect> liveWindowRect(WindowHandle window) override;
    bool windowVisible(WindowHandle window) override;
    int controlId(WindowHandle window) override;
    std::uint32_t windowStyle(WindowHandle window) override;
    bool askPushed(WindowHandle window, std::uint32_t tag) override;
    std::string className(WindowHandle window) override;
    std::string windowText(WindowHandle window) override;
    Rect windowRect(WindowHandle window) override;
    WindowScaling windowScaling(WindowHandle window) override;
    Point cursorPos() override { return cursor_; }
    // The first shown top-level window, in the order they were added, whose rectangle holds the point.
    WindowHandle windowAt(Point point) override;
    Size screenSize() override { return screen_; }

private:
    struct Window {
        std::string className;
        std::string caption;
        Rect rect;
        std::uint32_t processId = 0;
        WindowHandle parent = 0;
        std::vector<WindowHandle> children;
        std::uint32_t style = kWindowStyleVisible;
        int controlId = 0;
        bool pushed = false;
        bool answers = true;
        bool destroyed = false;
    };

    // Null for 0, for destroyed windows and for handles this system never gave out.
    Window* find(WindowHandle window);
    std::vector<WindowHandle>& siblingsOf(WindowHandle parent);
    // Visits the descendants of `parent` depth-first, each window before its own children,
    // as EnumChildWindows does; false once the visitor asked to stop. Visitors add no windows.
    bool visitDescendants(const Window& parent, ChildVisitor& visitor);

    std::vector<Window> windows_;  // handle h lives at index h - 1
    std::vector<WindowHandle> topLevel_;
    struct ProcessImage {
        ImageResult result = ImageResult::cannotOpen;
        std::string path;
    };

    std::unordered_map<std::uint32_t, ProcessImage> processes_;
    std::unordered_map<std::uint32_t, WindowScaling> scaling_;
    std::vector<FakeMonitor> monitors_;
    WindowHandle foreground_ = 0;
    Point cursor_;
    Size screen_{1280, 1024};
    int childVisits_ = 0;
    int enumerations_ = 0;
    int buttonStateQueries_ = 0;
    int windowTextQueries_ = 0;
    int liveRectQueries_ = 0;
    struct Question {
        WindowHandle window;
        std::uint32_t tag;
    };
    bool holdAnswers_ = false;
    std::vector<Question> queued_;
};
