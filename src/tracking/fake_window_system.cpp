/*
 * Holds a window tree and a process table in memory and answers window queries from them. Windows
 * sit in one vector, and a handle is a window's one-based position there; parents list their
 * children by handle, so the links survive when the vector moves. Setters and queries look the
 * handle up first: an unknown one changes nothing and reads as 0, empty text or an empty
 * rectangle.
 */
#include "tracking/fake_window_system.h"

#include <stdexcept>

namespace {

constexpr std::size_t kMaxTextBytes = 253;

// Counts bytes, not characters: a 300-byte text keeps its first 253.
std::string cut(const std::string& text) { return text.substr(0, kMaxTextBytes); }

}  // namespace

WindowHandle FakeWindowSystem::addWindow(WindowHandle parent, const std::string& className,
                                         const std::string& caption, Rect rect, std::uint32_t processId) {
    // Checked before the push, so a throw leaves the tree as it was.
    if (parent != 0 && find(parent) == nullptr) throw std::invalid_argument("unknown parent window");
    windows_.push_back(Window{cut(className), cut(caption), rect, processId, {}});
    // The size after the push is the new handle: the first window gets 1, and 0 stays free for
    // none.
    const WindowHandle handle = windows_.size();
    // Look the parent up again: the push may have moved the windows.
    (parent == 0 ? topLevel_ : find(parent)->children).push_back(handle);
    return handle;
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

WindowSystem::ImageResult FakeWindowSystem::processImage(std::uint32_t processId, std::string& path) {
    // Cleared first, so a failure never leaves an earlier path in the caller's reused string.
    path.clear();
    // Like OpenProcess, which refuses process 0 and ids that name no process.
    const auto it = processId == 0 ? processes_.end() : processes_.find(processId);
    if (it == processes_.end()) return ImageResult::cannotOpen;
    if (it->second.result == ImageResult::ok) path = it->second.path;
    return it->second.result;
}

void FakeWindowSystem::enumChildWindows(WindowHandle parent, ChildVisitor& visitor) {
    // Parent 0 visits nothing, not the top-level windows.
    if (const Window* w = find(parent)) visitDescendants(*w, visitor);
}

// Depth first, each window before its children; a visitor's false ends the walk at every level.
// The visitor must not add windows, since a push may move those being walked.
bool FakeWindowSystem::visitDescendants(const Window& parent, ChildVisitor& visitor) {
    for (const WindowHandle child : parent.children) {
        // Counted before the visit, so the window that stops the walk counts too.
        ++childVisits_;
        if (!visitor.visit(child)) return false;
        if (!visitDescendants(windows_[child - 1], visitor)) return false;
    }
    return true;
}

std::string FakeWindowSystem::className(WindowHandle window) {
    const Window* w = find(window);
    return w ? w->className : std::string();
}

std::string FakeWindowSystem::windowText(WindowHandle window) {
    const Window* w = find(window);
    return w ? w->caption : std::string();
}

Rect FakeWindowSystem::windowRect(WindowHandle window) {
    const Window* w = find(window);
    return w ? w->rect : Rect{};
}

FakeWindowSystem::Window* FakeWindowSystem::find(WindowHandle window) {
    // Handle 3 is windows_[2]; the pointer holds only until the next addWindow.
    return window == 0 || window > windows_.size() ? nullptr : &windows_[window - 1];
}
