/*
 * Keeps a window tree in one vector and answers the tracker's queries from it. Lookups go through
 * find(), which treats a destroyed window like an unknown handle, so most setters then do nothing
 * and queries return zero or empty values. Parent and child links are handles rather than
 * pointers, because the vector may move its windows when it grows. A question about a button's
 * state goes into a queue first; its answer reaches the tracker through cellAnswerArrived, either
 * within askPushed or when the test releases it.
 */
#include "support/fake_window_system.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "tracking/cell_read.h"

namespace {

constexpr std::size_t kMaxTextBytes = 253;

std::string cut(const std::string& text) { return text.substr(0, kMaxTextBytes); }

}  // namespace

WindowHandle FakeWindowSystem::addWindow(WindowHandle parent, const std::string& className,
                                         const std::string& caption, Rect rect, std::uint32_t processId) {
    // Checked before anything is stored, so a refused call leaves the tree as it was.
    if (parent != 0 && find(parent) == nullptr) throw std::invalid_argument("unknown parent window");
    Window window;
    window.className = cut(className);
    window.caption = cut(caption);
    window.rect = rect;
    window.processId = processId;
    window.parent = parent;
    windows_.push_back(std::move(window));
    // The size after the push is the handle: the first window, at index 0, gets 1, which leaves 0
    // free to mean no window.
    const WindowHandle handle = windows_.size();
    // Look the parent up again: the push may have moved the windows.
    siblingsOf(parent).push_back(handle);
    return handle;
}

// The parent must be 0 or a live window, as the result of find() is used unchecked. A reference to
// a window's children goes stale once addWindow grows the vector.
std::vector<WindowHandle>& FakeWindowSystem::siblingsOf(WindowHandle parent) {
    return parent == 0 ? topLevel_ : find(parent)->children;
}

void FakeWindowSystem::setVisible(WindowHandle window, bool visible) {
    // Changes this window's own bit only; descendants keep theirs, and windowVisible() takes the
    // ancestors into account.
    if (Window* w = find(window)) w->style = visible ? w->style | kWindowStyleVisible : w->style & ~kWindowStyleVisible;
}

void FakeWindowSystem::setControlId(WindowHandle window, int id) {
    if (Window* w = find(window)) w->controlId = id;
}

void FakeWindowSystem::setStyle(WindowHandle window, std::uint32_t style) {
    if (Window* w = find(window)) w->style = (style & ~kWindowStyleVisible) | (w->style & kWindowStyleVisible);
}

void FakeWindowSystem::setButtonPushed(WindowHandle window, bool pushed) {
    if (Window* w = find(window)) w->pushed = pushed;
}

void FakeWindowSystem::setButtonAnswers(WindowHandle window, bool answers) {
    if (Window* w = find(window)) w->answers = answers;
}

// The new parent must not be the window itself or one of its descendants: the walks up to the top
// level would then never end.
void FakeWindowSystem::setParent(WindowHandle window, WindowHandle parent) {
    Window* w = find(window);
    if (w == nullptr || (parent != 0 && find(parent) == nullptr)) throw std::invalid_argument("unknown window");
    // Must come before the parent changes, since the old parent picks the list to erase from.
    // Moving to the same parent puts the window last among its siblings.
    std::erase(siblingsOf(w->parent), window);
    w->parent = parent;
    siblingsOf(parent).push_back(window);
}

void FakeWindowSystem::destroyWindow(WindowHandle window) {
    Window* w = find(window);
    if (w == nullptr) return;
    std::erase(siblingsOf(w->parent), window);
    // Children first: each one takes itself out of this window's list.
    while (!w->children.empty()) {
        // The recursive call erases the child from this window's list, which is what ends the
        // loop.
        destroyWindow(w->children.back());
        w = find(window);
    }
    // Set last, because the children reach this window's list through find(), which no longer
    // returns a destroyed window. The slot stays in the vector, so later handles do not reuse it.
    w->destroyed = true;
}

void FakeWindowSystem::setWindowText(WindowHandle window, const std::string& caption) {
    if (Window* w = find(window)) w->caption = cut(caption);
}

void FakeWindowSystem::setWindowRect(WindowHandle window, Rect rect) {
    if (Window* w = find(window)) w->rect = rect;
}

void FakeWindowSystem::setProcessPath(std::uint32_t processId, const std::string& executablePath) {
    processes_[processId] = ProcessImage{ImageResult::ok, executablePath};
}

void FakeWindowSystem::setProcessCannotOpen(std::uint32_t processId) {
    processes_[processId] = ProcessImage{ImageResult::cannotOpen, {}};
}

void FakeWindowSystem::setProcessPathUnreadable(std::uint32_t processId) {
    processes_[processId] = ProcessImage{ImageResult::cannotRead, {}};
}

std::uint32_t FakeWindowSystem::windowProcessId(WindowHandle window) {
    const Window* w = find(window);
    return w ? w->processId : 0;
}

// Combines two sources: the process of the window asked about selects the stored scaling, while
// its top-level ancestor decides the monitor.
WindowScaling FakeWindowSystem::windowScaling(WindowHandle window) {
    const Window* w = find(window);
    if (w == nullptr) return {};
    WindowHandle root = window;
    while (find(root)->parent != 0) root = find(root)->parent;
    const auto found = scaling_.find(w->processId);
    WindowScaling scaling = found == scaling_.end() ? WindowScaling{} : found->second;
    scaling.topLevel = root;
    const Rect r = find(root)->rect;
    const FakeMonitor* on = nullptr;
    long long best = -1;
    for (const FakeMonitor& m : monitors_) {
        // The overlap's area; else minus the distance, as the nearest one counts.
        const long long across = std::min(r.right, m.bounds.right) - std::max(r.left, m.bounds.left);
        const long long down = std::min(r.bottom, m.bounds.bottom) - std::max(r.top, m.bounds.top);
        // A window spanning 1200 to 1300 across, level with both monitors, scores -200 against one
        // ending at 1000 and -100 against one starting at 1400, so the second wins. Any real
        // overlap is positive and beats every distance.
        const long long score = across > 0 && down > 0 ? across * down : -(std::max(0LL, -across) + std::max(0LL, -down));
        // The null check lets the first monitor in even when its score is below the starting -1.
        // On a tie the earlier monitor stays.
        if (on == nullptr || score > best) {
            on = &m;
            best = score;
        }
    }
    if (on) {
        scaling.monitorDpi = on->dpi;
        scaling.monitor = on->bounds;
    }
    return scaling;
}

WindowSystem::ImageResult FakeWindowSystem::processImage(std::uint32_t processId, std::string& path) {
    // Cleared first, so a caller gets an empty path with every result but ok.
    path.clear();
    // Like OpenProcess, which refuses process 0 and ids that name no process.
    const auto it = processId == 0 ? processes_.end() : processes_.find(processId);
    if (it == processes_.end()) return ImageResult::cannotOpen;
    if (it->second.result == ImageResult::ok) path = it->second.path;
    return it->second.result;
}

void FakeWindowSystem::enumChildWindows(WindowHandle parent, ChildVisitor& visitor) {
    // Counted even when the parent is gone and nothing is visited.
    ++enumerations_;
    if (const Window* w = find(parent)) visitDescendants(*w, visitor);
}

void FakeWindowSystem::enumTopLevelWindows(ChildVisitor& visitor) {
    ++enumerations_;
    for (const WindowHandle window : topLevel_) {
        // Counted before the visitor decides, so the window it stops at is included.
        ++childVisits_;
        if (!visitor.visit(window)) return;
    }
}

std::optional<Rect> FakeWindowSystem::liveWindowRect(WindowHandle window) {
    ++liveRectQueries_;
    const Window* w = find(window);
    return w ? std::optional<Rect>(w->rect) : std::nullopt;
}

bool FakeWindowSystem::windowVisible(WindowHandle window) {
    // Climbs to the top level: one hidden ancestor hides the window, and a handle that names no
    // live window skips the loop and counts as not visible.
    for (const Window* w = find(window); w != nullptr; w = find(w->parent)) {
        if ((w->style & kWindowStyleVisible) == 0) return false;
        if (w->parent == 0) return true;
    }
    return false;
}

int FakeWindowSystem::controlId(WindowHandle window) {
    const Window* w = find(window);
    return w ? w->controlId : 0;
}

std::uint32_t FakeWindowSystem::windowStyle(WindowHandle window) {
    const Window* w = find(window);
    return w ? w->style : 0;
}

bool FakeWindowSystem::askPushed(WindowHandle window, std::uint32_t tag) {
    // Questions to windows that are gone count too, though they are refused below.
    ++buttonStateQueries_;
    // A window that is gone is not asked, as a failed send reports it.
    if (find(window) == nullptr) return false;
    queued_.push_back({window, tag});
    // Goes through the whole queue, so questions left from an earlier hold are answered as well,
    // before the new one. If the button does not answer, the question stays queued and the call
    // still returns true.
    if (!holdAnswers_) answerQuestions();
    return true;
}

int FakeWindowSystem::answerQuestions(int count) {
    int answered = 0;
    // The index moves only past questions that stay, since answering one shifts the next into its
    // place. With A busy, B and C ready and a count of 1, A is passed over, B is answered, and A
    // and C remain. A negative count sets no limit.
    for (std::size_t i = 0; i < queued_.size() && (count < 0 || answered < count);) {
        const Window* w = find(queued_[i].window);
        if (w == nullptr || !w->answers) {
            ++i;
            continue;
        }
        answerQuestionAt(i);
        ++answered;
    }
    return answered;
}

// Does not look at `answers`, so a test can release a busy button's question. False can also mean
// that a question was removed because its window is gone.
bool FakeWindowSystem::answerQuestionAt(std::size_t position) {
    if (position >= queued_.size()) return false;
    // Copied and erased first, so the queue no longer holds the question when cellAnswerArrived
    // runs.
    const Question question = queued_[position];
    queued_.erase(queued_.begin() + static_cast<std::ptrdiff_t>(position));
    const Window* w = find(question.window);
    // A destroyed window's question is lost, never answered.
    if (w == nullptr) return false;
    // The state is read now, not when the question was asked: a button pushed in between answers
    // as pushed.
    cellAnswerArrived(question.tag, question.window, w->pushed);
    return true;
}

// Holds references into the window vector during the visits, which is why a visitor must not add
// windows.
bool FakeWindowSystem::visitDescendants(const Window& parent, ChildVisitor& visitor) {
    for (const WindowHandle child : parent.children) {
        ++childVisits_;
        if (!visitor.visit(child)) return false;
        // Indexes directly because child lists hold only live windows. A false result passes up
        // through each level and ends the whole walk.
        if (!visitDescendants(windows_[child - 1], visitor)) return false;
    }
    return true;
}

std::string FakeWindowSystem::className(WindowHandle window) {
    const Window* w = find(window);
    return w ? w->className : std::string();
}

std::string FakeWindowSystem::windowText(WindowHandle window) {
    ++windowTextQueries_;
    const Window* w = find(window);
    return w ? w->caption : std::string();
}

// A window that is gone gives a default rectangle here, whereas liveWindowRect() gives nothing, so
// only that one tells the two cases apart.
Rect FakeWindowSystem::windowRect(WindowHandle window) {
    const Window* w = find(window);
    return w ? w->rect : Rect{};
}

// The pointer holds only until the next addWindow, which may move the windows.
FakeWindowSystem::Window* FakeWindowSystem::find(WindowHandle window) {
    if (window == 0 || window > windows_.size() || windows_[window - 1].destroyed) return nullptr;
    return &windows_[window - 1];
}

WindowHandle FakeWindowSystem::windowAt(Point point) {
    for (const WindowHandle handle : topLevel_) {
        const Window* w = find(handle);
        if (w == nullptr || (w->style & kWindowStyleVisible) == 0) continue;
        const Rect& r = w->rect;
        // Left and top edges are inside, right and bottom outside: a rectangle from 0 to 100 holds
        // x = 99 but not 100, so adjoining windows never share a point.
        if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom) return handle;
    }
    return 0;
}
