// The real window-system queries on windows of this process: a Japanese-named top-level
// window, a toolbar child and a grandchild, the process itself and one that does not exist.
// Expected texts are the UTF-8 source literals, which the build stores as code page 932.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <optional>
#include <string>
#include <vector>

#include "tracking/cell_read.h"
#include "tracking/kept_bars.h"
#include "win32/dpi_scaling.h"
#include "win32/system/cp932.h"
#include "win32/system/win32_window_system.h"

namespace {

// Checks Win32WindowSystem against real windows. SetUp builds a frame, a toolbar in it and a
// button in that; the tests ask the system object about them and compare the answers with direct
// Win32 calls or with the values given at creation. Texts go to Windows as UTF-16 through
// cp932ToWide and have to come back as the same code page 932 bytes. Whether a cell is pushed is
// asked through CellRead: a cell of the asking thread answers within start, one of another thread
// only after that thread handles its messages, and then a notice is posted to the frame.
const std::string kFrameClass = "ジェイダブ窓ソ";
const std::string kToolbarClass = "ToolbarWindow32";
const std::string kFrameCaption = "無題 - jw_win";
const std::string kToolbarCaption = "レイヤ";
// Both characters have 0x5C, the code of the backslash, as their second byte in code page 932, so
// handling them byte by byte would show up here.
const std::string kButtonCaption = "ソ表";

WindowHandle handleOf(HWND window) { return reinterpret_cast<WindowHandle>(window); }

// Keeps the handles in the order they were visited and asks for a stop once stopAfter of them are
// in.
class Recorder final : public WindowSystem::ChildVisitor {
public:
    explicit Recorder(std::size_t stopAfter = SIZE_MAX) : stopAfter_(stopAfter) {}
    bool visit(WindowHandle window) override {
        visited.push_back(window);
        // The window is stored before the count is compared: with stopAfter 1 the first visit
        // makes the size 1, 1 < 1 is false, and the enumeration ends with that one window kept.
        return visited.size() < stopAfter_;
    }
    std::vector<WindowHandle> visited;

private:
    std::size_t stopAfter_;
};

class WindowSystemTest : public ::testing::Test {
protected:
    // Builds from the outside in, since each child needs its parent's handle. A failed assertion
    // here skips the test body, but TearDown still runs.
    void SetUp() override {
        for (const std::string& name : {kFrameClass, kToolbarClass}) {
            // The class structure only points at the name, so this string has to live until the
            // registration is done.
            const std::wstring wide = cp932ToWide(name);
            WNDCLASSEXW windowClass{};
            windowClass.cbSize = sizeof windowClass;
            // The toolbar class too gets just the default procedure: the tests need its name,
            // caption and place in the tree, not a toolbar's behaviour.
            windowClass.lpfnWndProc = DefWindowProcW;
            windowClass.hInstance = GetModuleHandleW(nullptr);
            windowClass.lpszClassName = wide.c_str();
            ASSERT_TRUE(RegisterClassExW(&windowClass)) << GetLastError();
        }
        frame = CreateWindowExW(0, cp932ToWide(kFrameClass).c_str(), cp932ToWide(kFrameCaption).c_str(),
                                WS_POPUP | WS_VISIBLE, 37, 41, 400, 300, nullptr, nullptr, GetModuleHandleW(nullptr),
                                nullptr);
        ASSERT_TRUE(frame);
        toolbar = CreateWindowExW(0, cp932ToWide(kToolbarClass).c_str(), cp932ToWide(kToolbarCaption).c_str(),
                                  WS_CHILD | WS_VISIBLE, 10, 20, 200, 30, frame, nullptr, GetModuleHandleW(nullptr),
                                  nullptr);
        ASSERT_TRUE(toolbar);
        button = CreateWindowExW(0, L"BUTTON", cp932ToWide(kButtonCaption).c_str(), WS_CHILD | WS_VISIBLE, 3, 4, 23,
                                 22, toolbar, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_TRUE(button);
    }

    void TearDown() override {
        // Null when SetUp failed before the frame was made.
        if (frame) DestroyWindow(frame);  // takes its descendants along
        // Only after the windows are gone, because a class still in use cannot be unregistered,
        // and the next test's SetUp would then fail to register the name again.
        for (const std::string& name : {kFrameClass, kToolbarClass})
            UnregisterClassW(cp932ToWide(name).c_str(), GetModuleHandleW(nullptr));
    }

    Win32WindowSystem system;
    HWND frame = nullptr, toolbar = nullptr, button = nullptr;
};

TEST_F(WindowSystemTest, ClassNamesAndCaptionsAreCodePage932Bytes) {
    EXPECT_EQ(system.className(handleOf(frame)), kFrameClass);
    EXPECT_EQ(system.className(handleOf(toolbar)), kToolbarClass);
    EXPECT_EQ(system.windowText(handleOf(frame)), kFrameCaption);
    EXPECT_EQ(system.windowText(handleOf(toolbar)), kToolbarCaption);
    EXPECT_EQ(system.windowText(handleOf(button)), kButtonCaption);
}

TEST_F(WindowSystemTest, LongClassNamesAreCutTo253BytesBetweenCharactersAndCaptionsReadWhole) {
    // `prefix` followed by `unit` `times` times; "あ" and "ソ" are two bytes each.
    auto text = [](std::string prefix, const std::string& unit, int times) {
        for (int i = 0; i < times; ++i) prefix += unit;
        return prefix;
    };
    // `name` is what gets registered and `cut` what className has to return. In the last case "xx"
    // and 150 two-byte characters make 302 bytes; of the 253 allowed, 251 remain after "xx", room
    // for 125 whole characters, so the result is 252 bytes long.
    struct Case {
        std::string name, cut;
    } cases[] = {
        {std::string(253, 'x'), std::string(253, 'x')},
        {std::string(255, 'x'), std::string(253, 'x')},
        {text("x", "あ", 126), text("x", "あ", 126)},     // exactly 253 bytes
        {text("x", "あ", 127), text("x", "あ", 126)},     // 255 bytes
        {text("", "あ", 127), text("", "あ", 126)},       // 254: the last character would be split
        {text("", "あ", 200), text("", "あ", 126)},       // far more
        {text("xx", "ソ", 150), text("xx", "ソ", 125)},  // trail bytes that look like a backslash
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring wide = cp932ToWide(c.name);
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = wide.c_str();
        ASSERT_TRUE(RegisterClassExW(&windowClass)) << GetLastError();
        HWND named = CreateWindowExW(0, wide.c_str(), L"", WS_CHILD, 0, 0, 1, 1, frame, nullptr,
                                     GetModuleHandleW(nullptr), nullptr);
        ASSERT_TRUE(named);
        EXPECT_EQ(system.className(handleOf(named)), c.cut);
        DestroyWindow(named);
        UnregisterClassW(wide.c_str(), GetModuleHandleW(nullptr));

        // The same text as a caption comes back uncut: the 253-byte limit belongs to class names
        // only.
        ASSERT_TRUE(SetWindowTextW(toolbar, wide.c_str()));
        EXPECT_EQ(system.windowText(handleOf(toolbar)), c.name);
    }
    // A drawing name of 130 full-width characters keeps the ending that marks Jw_cad's main window.
    const std::string title = text("", "図", 130) + " - jw_win";
    // 130 characters of two bytes and the nine bytes of the ending make 269, so a cut at 253 would
    // lose the ending.
    ASSERT_TRUE(SetWindowTextW(frame, cp932ToWide(title).c_str()));
    EXPECT_EQ(system.windowText(handleOf(frame)), title);
    // 10009 bytes, to show that the caption's length is not bounded by a buffer of a few hundred
    // bytes.
    const std::string longest = text("", "ソ", 5000) + " - jw_win";
    ASSERT_TRUE(SetWindowTextW(frame, cp932ToWide(longest).c_str()));
    EXPECT_EQ(system.windowText(handleOf(frame)), longest);
}

TEST_F(WindowSystemTest, WindowRectsAreTheSystemsScreenRects) {
    for (HWND window : {frame, toolbar, button}) {
        RECT expected{};
        GetWindowRect(window, &expected);
        const Rect rect = system.windowRect(handleOf(window));
        EXPECT_EQ(rect.left, expected.left);
        EXPECT_EQ(rect.top, expected.top);
        EXPECT_EQ(rect.right, expected.right);
        EXPECT_EQ(rect.bottom, expected.bottom);
    }
    // The child's rect is on the screen, not relative to its parent.
    const Rect toolbarRect = system.windowRect(handleOf(toolbar));
    // The toolbar sits at 10 within a borderless frame at 37, so its left edge is at 47 on the
    // screen; a rect relative to the parent would say 10.
    EXPECT_GT(toolbarRect.left, 37);
    EXPECT_EQ(toolbarRect.right - toolbarRect.left, 200);
    EXPECT_EQ(toolbarRect.bottom - toolbarRect.top, 30);
}

// Starts a copy of this test program as Jw_win.exe from a folder whose "é" has no place in code
// page 932, and looks at the path processImage makes of it. The file name has to survive, and the
// folder part has to name a folder that exists.
TEST_F(WindowSystemTest, AnExecutableInAFolderCodePage932CannotWriteKeepsItsNameAndAFolderThatExists) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // The process id keeps two runs at the same time out of each other's folder.
    const std::wstring folder = std::wstring(temp) + L"José-" + std::to_wstring(GetCurrentProcessId()) + L"\\";
    const std::wstring copy = folder + L"Jw_win.exe";
    std::wstring self(32768, L'\0');
    // The call returns the length without the terminator, so the resize leaves exactly the path.
    self.resize(GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    ASSERT_TRUE(CopyFileW(self.c_str(), copy.c_str(), FALSE));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + copy + L"\" --gtest_list_tests";
    // Suspended, the process exists and can be asked for its image while its main never runs. The
    // command line is passed as a writable buffer because CreateProcessW may change it.
    ASSERT_TRUE(CreateProcessW(copy.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                               nullptr, &startup, &process));

    std::string path;
    EXPECT_EQ(system.processImage(process.dwProcessId, path), WindowSystem::ImageResult::ok);
    // The file of a running program cannot be deleted, so the process is ended and waited for
    // before the clean-up below.
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, 5000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    // Not "Jose": a look-alike names another folder. The name stays as it is for the detection.
    EXPECT_EQ(path.find("Jose-"), std::string::npos) << path;
    // The ending compared next is 11 characters long; on a shorter path the subtraction would wrap
    // around and substr would throw.
    ASSERT_GT(path.size(), 11u);
    EXPECT_EQ(path.substr(path.size() - 11), "\\Jw_win.exe") << path;
    // Takes off the 10 characters of the file name and leaves the backslash at the end of the
    // folder.
    const std::string folderPart = path.substr(0, path.size() - 10);
    const DWORD attributes = GetFileAttributesW(cp932ToWide(folderPart).c_str());
    EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES) << folderPart;
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY) << folderPart;

    // The file goes first, as RemoveDirectoryW removes only an empty folder.
    DeleteFileW(copy.c_str());
    RemoveDirectoryW(folder.c_str());
}

TEST_F(WindowSystemTest, ChildEnumerationVisitsAllDescendantsUntilTheVisitorStops) {
    Recorder all;
    system.enumChildWindows(handleOf(frame), all);
    // The button is the toolbar's child, not the frame's, so its presence shows that the
    // enumeration goes down more than one level, parent before child.
    EXPECT_EQ(all.visited, (std::vector<WindowHandle>{handleOf(toolbar), handleOf(button)}));

    Recorder first(1);
    system.enumChildWindows(handleOf(frame), first);
    EXPECT_EQ(first.visited, std::vector<WindowHandle>{handleOf(toolbar)});
}

TEST_F(WindowSystemTest, TopLevelEnumerationFindsOurWindowAndStopsWhenTold) {
    Recorder all;
    system.enumTopLevelWindows(all);
    EXPECT_NE(std::find(all.visited.begin(), all.visited.end(), handleOf(frame)), all.visited.end());
    // The toolbar is visible but has a parent, so it must not be among the top-level windows.
    EXPECT_EQ(std::find(all.visited.begin(), all.visited.end(), handleOf(toolbar)), all.visited.end());

    Recorder first(1);
    system.enumTopLevelWindows(first);
    // Which window comes first depends on the desktop, so only the count is checked.
    EXPECT_EQ(first.visited.size(), 1u);
}

TEST_F(WindowSystemTest, ACellButtonsIdStyleStateAndVisibility) {
    // For a child window the menu argument is its control id. 0x810e is 33038, above the signed
    // 16-bit range: read through such a type it would turn into -32498.
    HWND cell = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 30, 4, 19, 21, toolbar,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(0x810e)), GetModuleHandleW(nullptr),
                                nullptr);
    ASSERT_TRUE(cell);
    const WindowHandle handle = handleOf(cell);
    EXPECT_EQ(system.controlId(handle), 0x810e);
    EXPECT_EQ(system.windowStyle(handle) & kButtonTypeMask, kButtonOwnerDrawn);
    EXPECT_NE(system.windowStyle(handle) & kWindowStyleVisible, 0u);
    // BS_PUSHBUTTON is 0: the fixture's button was made with no type bits, and the mask has to
    // leave just that.
    EXPECT_EQ(system.windowStyle(handleOf(button)) & kButtonTypeMask, static_cast<std::uint32_t>(BS_PUSHBUTTON));

    // A window of this thread answers inside the asking.
    CellRead read(CellReadChannel::groupCells);
    // One CellRead serves all three questions, so this also shows that a finished read can be
    // started again. Answer 0 belongs to the only cell asked about.
    auto ask = [&] {
        EXPECT_TRUE(read.start({handle}, system, 0));
        EXPECT_TRUE(read.finished());
        return read.answers().at(0);
    };
    EXPECT_EQ(ask(), WindowSystem::PushAnswer::notPushed);
    // Sets the button's pushed state alone, with no mouse and no click, so nothing else about the
    // cell changes between the questions.
    SendMessageW(cell, BM_SETSTATE, TRUE, 0);
    EXPECT_EQ(ask(), WindowSystem::PushAnswer::pushed);
    SendMessageW(cell, BM_SETSTATE, FALSE, 0);
    EXPECT_EQ(ask(), WindowSystem::PushAnswer::notPushed);

    // Hiding the frame hides the cell within it, though the cell's own style still says shown.
    EXPECT_TRUE(system.windowVisible(handle));
    ShowWindow(frame, SW_HIDE);
    EXPECT_FALSE(system.windowVisible(handle));
    EXPECT_NE(system.windowStyle(handle) & kWindowStyleVisible, 0u);
}

TEST_F(WindowSystemTest, ALiveWindowsRectangleAndNoneOnceItIsGone) {
    const std::optional<Rect> rect = system.liveWindowRect(handleOf(button));
    ASSERT_TRUE(rect);
    // While the window lives, both queries have to agree; the difference shows only after it is
    // destroyed, when the same handle yields no rectangle.
    EXPECT_EQ(*rect, system.windowRect(handleOf(button)));
    DestroyWindow(button);
    EXPECT_FALSE(system.liveWindowRect(handleOf(button)));
    button = nullptr;
}

TEST_F(WindowSystemTest, ScreenSizeIsTheSystemMetrics) {
    const Size size = system.screenSize();
    EXPECT_EQ(size.width, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(size.height, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_GT(size.width, 0);
}

// This program declares itself aware of each monitor (its manifest): Windows tells so, with the
// monitor's DPI, and such a window is never stretched.
TEST_F(WindowSystemTest, AWindowsScalingIsAskedAtRunTime) {
    const WindowScaling scaling = system.windowScaling(reinterpret_cast<WindowHandle>(toolbar));
    // Older Windows knows only the first kind of per-monitor awareness, so either answer fits the
    // manifest.
    EXPECT_TRUE(scaling.awareness == DpiAwareness::perMonitor || scaling.awareness == DpiAwareness::perMonitorV2)
        << static_cast<int>(scaling.awareness);
    EXPECT_EQ(scaling.monitorDpi, monitorDpi(MonitorFromWindow(toolbar, MONITOR_DEFAULTTONEAREST)));
    EXPECT_EQ(scaling.systemDpi, systemDpi());
    EXPECT_FALSE(windowsStretchOf(scaling).has_value());
}

TEST_F(WindowSystemTest, OurWindowLeadsToOurProcessAndItsExecutable) {
    // Asked of the innermost window, not the frame: a child leads to the process as well.
    const std::uint32_t processId = system.windowProcessId(handleOf(button));
    EXPECT_EQ(processId, GetCurrentProcessId());

    // Filled beforehand to show that the result replaces the text and is not added to it.
    std::string path = "left over";
    ASSERT_EQ(system.processImage(processId, path), WindowSystem::ImageResult::ok);
    std::wstring module(32768, L'\0');
    module.resize(GetModuleFileNameW(nullptr, module.data(), static_cast<DWORD>(module.size())));
    ASSERT_FALSE(module.empty());
    // Both are the same file; the two functions may spell the path's case differently.
    EXPECT_EQ(CompareStringOrdinal(cp932ToWide(path).c_str(), -1, module.c_str(), -1, TRUE), CSTR_EQUAL)
        << path << " vs " << wideToCp932(module);
}

TEST_F(WindowSystemTest, AProcessThatDoesNotExistCannotBeOpened) {
    // 0 is the system's idle process, which cannot be opened; the other is a multiple of four, as
    // real ids are, but far beyond those in use.
    for (std::uint32_t processId : {0u, 0x7FFFFFFCu}) {
        SCOPED_TRACE(processId);
        std::string path = "left over";
        EXPECT_EQ(system.processImage(processId, path), WindowSystem::ImageResult::cannotOpen);
        // On failure the caller's old text is cleared, so it cannot be taken for an answer.
        EXPECT_TRUE(path.empty());
    }
}

}  // namespace

// A cell on another thread, as Jw_cad's are: the question returns at once, the answer comes while
// this thread looks at its messages, and the notice is posted once the read is in.
TEST_F(WindowSystemTest, AnotherThreadsCellAnswersLaterAndTheNoticeFollows) {
    std::atomic<HWND> cell{nullptr};
    std::atomic<DWORD> threadId{0};
    // A manual-reset event, not yet set; the owner thread stays blocked on it until the checks on
    // the unfinished read are done.
    HANDLE go = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread owner([&] {
        MSG message;
        // Looking once makes sure the thread has a message queue before anything is posted to it.
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
        HWND made = CreateWindowExW(0, L"BUTTON", L"", WS_POPUP | BS_OWNERDRAW, 0, 0, 19, 21, nullptr, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
        SendMessageW(made, BM_SETSTATE, TRUE, 0);
        threadId = GetCurrentThreadId();
        // Published last: the test waits for this handle and later uses threadId, which has to be
        // set by then.
        cell = made;
        // Busy until told: the question waits in its queue.
        WaitForSingleObject(go, 5000);
        while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
        // Reached once WM_QUIT ends the loop above. A window can be destroyed only by the thread
        // that made it.
        DestroyWindow(made);
    });
    // Its window's making may want this thread's messages handled.
    auto pump = [] {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    };
    // Polls and pumps in turn; simply blocking here could leave both threads waiting for each
    // other.
    while (!cell) {
        pump();
        Sleep(1);
    }
    constexpr UINT kNotice = WM_APP + 9;
    // Set before the read starts, so the answer cannot arrive without a notice to post.
    setCellAnswerNotice(frame, kNotice);
    CellRead read(CellReadChannel::groupCells);
    // Returns true as soon as the question is out, although the owner thread is still blocked and
    // cannot have answered.
    ASSERT_TRUE(read.start({handleOf(cell)}, system, 0));
    EXPECT_FALSE(read.finished());
    EXPECT_FALSE(read.start({handleOf(cell)}, system, 0)) << "one read in flight";
    SetEvent(go);
    bool noticed = false;
    const DWORD start = GetTickCount();
    // The unsigned difference stays right even if the tick count wraps around during the wait.
    while (!noticed && GetTickCount() - start < 3000) {
        MSG message;
        // Taking messages off the queue is what lets the answer in; the notice itself only needs
        // to be seen, not dispatched.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            if (message.message == kNotice && message.hwnd == frame) noticed = true;
        Sleep(1);
    }
    // Taken back before TearDown destroys the frame, so that no later read posts to a dead window.
    setCellAnswerNotice(nullptr, 0);
    EXPECT_TRUE(noticed);
    ASSERT_TRUE(read.finished());
    EXPECT_EQ(read.answers().at(0), WindowSystem::PushAnswer::pushed);
    PostThreadMessageW(threadId, WM_QUIT, 0, 0);
    // After the join the cell is certain to be destroyed, which the last check relies on.
    owner.join();
    CloseHandle(go);
    // Gone: not asked at all.
    EXPECT_FALSE(system.askPushed(handleOf(cell), 0));
}
