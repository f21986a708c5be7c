#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <cstdio>
#include <map>
#include <optional>
#include <string>

#include "core/debug_log.h"
#include "core/shared_state.h"
#include "layers/jww_reader.h"
#include "layers/file_worker.h"
#include "layers/layer_file.h"
#include "layers/layer_name_watch.h"
#include "layers/layer_names.h"
#include "layers/open_drawing.h"
#include "support/fake_platform.h"
#include "support/thread_file_worker.h"
#include "support/jww_builder.h"
#include "tracking/detection.h"
#include "support/fake_window_system.h"

namespace {

class FakeClock final : public TickClock {
public:
    std::uint32_t now = 5000;
    std::uint32_t nowMs() override { return now; }
};

// The registry and the file stamps as the test sets them; a stamp changes only when the test
// says the file was written, so a reading that ignores the stamp shows.
class FakeLookups final : public SystemLookups {
public:
    std::map<std::string, std::string> registry;  // "key|value" -> text
    std::map<std::string, FileStamp> stamps;
    int stampQueries = 0;
    int registryQueries = 0;
    std::optional<std::string> userRegistryText(const std::string& key, const std::string& value) override {
        ++registryQueries;
        const auto found = registry.find(key + "|" + value);
        if (found == registry.end()) return std::nullopt;
        return found->second;
    }
    std::optional<FileStamp> fileStamp(const std::string& path) override {
        ++stampQueries;
        const auto found = stamps.find(path);
        if (found == stamps.end()) return std::nullopt;
        return found->second;
    }
};

// The real files, with a count of readings, a way to make one path unopenable and one that
// stands for a file far too large to hold (only its start may be read).
class CountingFiles final : public FileStore {
public:
    int reads = 0;
    std::size_t mostReadFromAStart = 0;
    std::string unopenable;
    std::string huge;
    FileKind fileKind(const std::string& path) override { return real.fileKind(path); }
    std::optional<std::string> readUpTo(const std::string& path, std::size_t maxBytes) override {
        ++reads;
        if (path == unopenable) return std::nullopt;
        if (path == huge) {
            ADD_FAILURE() << "a huge file read whole";
            return std::nullopt;
        }
        return real.readUpTo(path, maxBytes);
    }
    std::optional<std::string> readStart(const std::string& path, std::size_t maxBytes) override {
        ++reads;
        if (path == unopenable) return std::nullopt;
        mostReadFromAStart = std::max(mostReadFromAStart, maxBytes);
        if (path == huge) {
            EXPECT_LE(maxBytes, kJwwNamesMaxBytes) << "a drawing read without a cap";
        }
        return real.readStart(path, maxBytes);
    }
    bool writeFile(const std::string& path, const std::string& bytes) override { return real.writeFile(path, bytes); }
    bool replaceFile(const std::string& path, const std::string& bytes) override {
        return real.replaceFile(path, bytes);
    }
    StdFileStore real;
};

// Layer names of a drawing: "<tag> g-l" for layers, "<tag> G g" for groups, and empty where `empty` says.
jww::Drawing drawingTagged(const std::string& tag) {
    jww::Drawing d;
    for (int g = 0; g < 16; ++g) {
        for (int l = 0; l < 16; ++l) d.layer(g, l) = jww::narrow(tag + " " + std::to_string(g) + "-" + std::to_string(l));
        d.groups[g] = jww::narrow(tag + " G" + std::to_string(g));
    }
    return d;
}

}  // namespace

class LayerNameWatchTest : public CoreTest {
protected:
    LayerNameWatchTest() {
        services().windows = &windows;
        services().lookups = &lookups;
        services().files = &countingFiles;
        jw = windows.addWindow(0, "JwStandIn", "無題 - jw_win", {0, 0, 800, 600}, 7);
        lookups.registry[std::string(kJwDrawingFolderKey) + "|" + kJwDrawingFolderValue] = folder.path();
        folder.write("layers.jwf", "LAYNAM_0=file group 0,file 0-0,file 0-1\nLAYNAM_5=file group 5,file 5-0\n");
        CM::intLayNameNun = 1;
        CM::strLayFile1 = folder.file("layers.jwf");
        fcReadLayName();
        touch("layers.jwf");
        CM::blFollowDrawing = true;
    }

    // Writes a drawing into the folder and gives it a new stamp, as saving it would.
    void writeDrawing(const std::string& name, const std::string& bytes) {
        folder.write(name, bytes);
        touch(name);
    }
    void touch(const std::string& name) {
        FileStamp& stamp = lookups.stamps[folder.file(name)];
        stamp.writeTime += 10'000'000;
        stamp.size = folder.read(name).size();
    }
    void setTitle(const std::string& title) { windows.setWindowText(jw, title); }
    // One poll a second later than the last, so that the watch looks again.
    void pollLater() {
        clock.now += LayerNameWatch::kCheckIntervalMs;
        watch.jwInFront(jw);
    }

    TempFolder folder;
    FakeWindowSystem windows;
    FakeLookups lookups;
    CountingFiles countingFiles;
    FakeClock clock;
    LayerNameWatch watch{clock};
    WindowHandle jw = 0;
};

TEST_F(LayerNameWatchTest, TheOpenDrawingsNamesShowAndItsEmptyNamesFallBackToTheFilesOrDefaults) {
    jww::Drawing d = drawingTagged("dwg");
    d.layer(0, 0) = jww::narrow("");    // the file names it
    d.layer(1, 5) = jww::wide(u"");     // the file leaves its group alone: the default
    d.groups[5] = jww::wide(u"");
    d.layer(3, 2) = jww::wide(u"外構");
    writeDrawing("plan.jww", d.bytes());
    setTitle("plan - jw_win");
    pollLater();

    EXPECT_EQ(fcstrL(0, 1), "file 0-0");
    EXPECT_EQ(fcstrL(0, 2), "dwg 0-1");
    EXPECT_EQ(fcstrL(1, 6), LayerNameTable().entry(1, 6));
    EXPECT_EQ(fcstrL(5, 0), "file group 5");
    EXPECT_EQ(fcstrL(3, 3), "外構");
    EXPECT_EQ(fcstrL(15, 16), "dwg 15-15");
    EXPECT_EQ(fcstrL(0, 0), "dwg G0");
}

TEST_F(LayerNameWatchTest, WithoutAReadableDrawingTheFilesNamesHoldExactlyAsWithoutTheSetting) {
    writeDrawing("plan.jww", drawingTagged("dwg").bytes());
    jww::Drawing cut = drawingTagged("cut");
    cut.groups[15] = "\x40";  // a length beyond the end
    cut.after.clear();
    writeDrawing("cut.jww", cut.bytes());
    writeDrawing("notes.jww", "LAYNAM_0=not a drawing\r\n");
    const std::string folderKey = std::string(kJwDrawingFolderKey) + "|" + kJwDrawingFolderValue;

    struct Case {
        const char* what;
        std::string title;
        std::optional<std::string> registryFolder;
        bool follow = true;
    };
    const Case cases[] = {
        {"a drawing never saved", "無題 - jw_win", folder.path()},
        {"a missing file", "gone.jww - jw_win", folder.path()},
        {"no folder in the registry", "plan.jww - jw_win", std::nullopt},
        {"an empty folder in the registry", "plan.jww - jw_win", ""},
        {"the drawing in another folder", "plan.jww - jw_win", folder.path() + "other"},
        {"a title that leads out of the folder", "..\\" + folder.path() + "plan.jww - jw_win", folder.path()},
        {"a file that is no drawing", "notes - jw_win", folder.path()},
        {"a cut drawing", "cut - jw_win", folder.path()},
        {"the setting off", "plan.jww - jw_win", folder.path(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LayerNameWatch fresh(clock);
        CM::blFollowDrawing = c.follow;
        if (c.registryFolder)
            lookups.registry[folderKey] = *c.registryFolder;
        else
            lookups.registry.erase(folderKey);
        setTitle(c.title);
        // A drawing that does not read is given its retries before the watch settles.
        for (int poll = 0; poll < LayerNameWatch::kReadAttempts + 1; ++poll) {
            clock.now += LayerNameWatch::kCheckIntervalMs;
            fresh.jwInFront(jw);
        }
        EXPECT_FALSE(layerNameTable().hasDrawingNames());
        EXPECT_EQ(fcstrL(0, 1), "file 0-0");
        EXPECT_EQ(fcstrL(0, 3), "");
        EXPECT_EQ(fcstrL(1, 1), LayerNameTable().entry(1, 1));
    }
}

TEST_F(LayerNameWatchTest, LooksAtMostOnceASecondAndReadsOnlyWhatChanged) {
    writeDrawing("plan.jww", drawingTagged("first").bytes());
    setTitle("plan.jww - jw_win");
    watch.jwInFront(jw);
    ASSERT_EQ(fcstrL(2, 2), "first 2-1");
    const int reads = countingFiles.reads, stamps = lookups.stampQueries, registry = lookups.registryQueries;

    // Polls within the second touch nothing, not even a stamp.
    for (std::uint32_t ms : {250u, 500u, 999u}) {
        clock.now += 250;
        watch.jwInFront(jw);
        (void)ms;
    }
    EXPECT_EQ(lookups.stampQueries, stamps);
    // A second later the stamps are looked at, but nothing unchanged is read again.
    pollLater();
    EXPECT_GT(lookups.stampQueries, stamps);
    EXPECT_EQ(countingFiles.reads, reads);
    EXPECT_EQ(lookups.registryQueries, registry) << "the same title needs no new lookup";

    // Bytes that changed under an unchanged stamp are not noticed; a new stamp is.
    folder.write("plan.jww", drawingTagged("second").bytes());
    pollLater();
    EXPECT_EQ(fcstrL(2, 2), "first 2-1");
    touch("plan.jww");
    pollLater();
    EXPECT_EQ(fcstrL(2, 2), "second 2-1");

    // The clock wrapping around 2^32 ms does not stop the checks.
    clock.now = 0xFFFFFF00u;
    pollLater();
    writeDrawing("plan.jww", drawingTagged("third").bytes());
    pollLater();
    EXPECT_EQ(fcstrL(2, 2), "third 2-1");
}

TEST_F(LayerNameWatchTest, TheDrawingFollowsTheTitleAndADialogInFrontChangesNothing) {
    writeDrawing("a.jww", drawingTagged("A").bytes());
    writeDrawing("b.JWW", drawingTagged("B").bytes());
    setTitle("a - jw_win");
    pollLater();
    EXPECT_EQ(fcstrL(1, 0), "A G1");
    setTitle("b.JWW - jw_win");
    pollLater();
    EXPECT_EQ(fcstrL(1, 0), "B G1");
    setTitle("印刷");  // one of Jw_cad's dialogs
    pollLater();
    EXPECT_EQ(fcstrL(1, 0), "B G1");
    setTitle("無題 - jw_win");
    pollLater();
    EXPECT_EQ(fcstrL(1, 0), LayerNameTable().entry(1, 0));
    setTitle("a - jw_win");
    pollLater();
    EXPECT_EQ(fcstrL(1, 0), "A G1");

    // Turned off from the options dialog: the file's names at the next look.
    CM::blFollowDrawing = false;
    pollLater();
    EXPECT_EQ(fcstrL(1, 0), LayerNameTable().entry(1, 0));
    EXPECT_EQ(fcstrL(0, 0), "file group 0");
    CM::blFollowDrawing = true;
    pollLater();
    EXPECT_EQ(fcstrL(1, 0), "A G1");
}

TEST_F(LayerNameWatchTest, ADrawingCaughtInTheMiddleOfASaveKeepsItsNamesUntilTheSaveEnds) {
    writeDrawing("plan.jww", drawingTagged("old").bytes());
    setTitle("plan - jw_win");
    pollLater();
    ASSERT_EQ(fcstrL(4, 4), "old 4-3");

    const std::string saved = drawingTagged("new").bytes();
    writeDrawing("plan.jww", saved.substr(0, 3000));
    pollLater();
    EXPECT_EQ(fcstrL(4, 4), "old 4-3");
    folder.write("plan.jww", saved);  // the rest written within the same stamp
    pollLater();
    EXPECT_EQ(fcstrL(4, 4), "new 4-3");

    // A drawing that stays broken is given up after its retries: the file's names then.
    writeDrawing("plan.jww", saved.substr(0, 3000));
    for (int poll = 0; poll < LayerNameWatch::kReadAttempts; ++poll) pollLater();
    EXPECT_EQ(fcstrL(4, 4), LayerNameTable().entry(4, 4));
    const int reads = countingFiles.reads;
    pollLater();
    EXPECT_EQ(countingFiles.reads, reads) << "a broken drawing is not read again until it changes";
    const auto& ring = debugLogRing();
    EXPECT_TRUE(std::any_of(ring.begin(), ring.end(), [](const std::string& m) { return m.find("plan.jww") != std::string::npos; }))
        << "the broken drawing is named in the diagnostic ring";
}

TEST_F(LayerNameWatchTest, AHugeDrawingIsFollowedByReadingOnlyTheStartThatHoldsItsNames) {
    jww::Drawing d = drawingTagged("dwg");
    d.after = std::string(std::size_t{3} << 20, 'e');  // the drawing's entities, never read
    writeDrawing("plan.jww", d.bytes());
    countingFiles.huge = folder.file("plan.jww");
    setTitle("plan - jw_win");
    pollLater();
    EXPECT_EQ(fcstrL(4, 4), "dwg 4-3");
    EXPECT_LE(countingFiles.mostReadFromAStart, std::size_t{64} << 10);

    // A memo longer than the first read: its length says how much more the names need.
    d.memo = jww::narrow(std::string(200000, 'm'));
    d.layer(4, 3) = jww::narrow("after a long memo");
    writeDrawing("plan.jww", d.bytes());
    pollLater();
    EXPECT_EQ(fcstrL(4, 4), "after a long memo");
    EXPECT_LT(countingFiles.mostReadFromAStart, std::size_t{1} << 20);
}

TEST_F(LayerNameWatchTest, ADrawingThatCannotBeOpenedIsLoggedSoAfterItsRetries) {
    writeDrawing("plan.jww", drawingTagged("dwg").bytes());
    countingFiles.unopenable = folder.file("plan.jww");
    setTitle("plan - jw_win");
    for (int poll = 0; poll < LayerNameWatch::kReadAttempts; ++poll) pollLater();
    EXPECT_EQ(fcstrL(4, 4), LayerNameTable().entry(4, 4));
    const auto& ring = debugLogRing();
    const std::string message =
        "開いている図面のレイヤ名を読めません: 図面ファイルを開けないか、読み取れません " + folder.file("plan.jww");
    EXPECT_TRUE(std::any_of(ring.begin(), ring.end(),
                            [&](const std::string& m) { return m.find(message) != std::string::npos; }));
}

TEST_F(LayerNameWatchTest, TheActiveLayerFileIsReadAgainWhenItChangesOnDiskWithoutAMessageBox) {
    pollLater();  // the first look notes the file as fcReadLayName read it
    folder.write("layers.jwf", "LAYNAM_0=edited,e0\n");
    pollLater();
    EXPECT_EQ(fcstrL(0, 0), "file group 0") << "no new stamp, no reading";
    touch("layers.jwf");
    pollLater();
    EXPECT_EQ(fcstrL(0, 0), "edited");
    EXPECT_EQ(fcstrL(5, 0), "file group 5") << "rows the file no longer names keep their names";

    // Locked by its writer: tried again quietly, read once it opens.
    folder.write("layers.jwf", "LAYNAM_0=locked\n");
    touch("layers.jwf");
    countingFiles.unopenable = CM::strLayFile;
    pollLater();
    EXPECT_EQ(fcstrL(0, 0), "edited");
    countingFiles.unopenable.clear();
    pollLater();
    EXPECT_EQ(fcstrL(0, 0), "locked");
    EXPECT_TRUE(dialogs.messages.empty());

    // A registered drawing is read again the same way, its empty names kept as empty.
    jww::Drawing d = drawingTagged("registered");
    d.layer(0, 1) = jww::narrow("");
    writeDrawing("layers.jwf", d.bytes());
    pollLater();
    EXPECT_EQ(fcstrL(0, 0), "registered G0");
    EXPECT_EQ(fcstrL(0, 2), "");

    // Deleted: the defaults, as when the file is missing at start-up.
    std::remove(CM::strLayFile.c_str());
    lookups.stamps.erase(CM::strLayFile);
    pollLater();
    EXPECT_EQ(fcstrL(0, 0), LayerNameTable().entry(0, 0));
}

TEST_F(LayerNameWatchTest, ThePollLooksAtTheNamesBeforeItsHitTestAndOnlyWithJwCadInFront) {
    writeDrawing("plan.jww", drawingTagged("dwg").bytes());
    setTitle("plan - jw_win");
    const WindowHandle dock = windows.addWindow(jw, "AfxControlBar", "", Rect{}, 7);
    windows.addWindow(dock, "ToolbarWindow32", "レイヤ", Rect{200, 100, 600, 126}, 7);
    windows.addWindow(dock, "ToolbarWindow32", "3", Rect{100, 100, 128, 500}, 7);
    windows.setCursorPos(Point{224, 110});  // layer button 1
    const WindowHandle other = windows.addWindow(0, "Notepad", "memo - jw_win", Rect{}, 8);
    windows.setProcessPath(8, "C:\\Windows\\notepad.exe");
    windows.setProcessPath(7, "C:\\jww\\Jw_win.exe");

    windows.setForegroundWindow(other);
    trLosShowFlagTimerTimer(&watch);
    EXPECT_EQ(lookups.stampQueries, 0) << "nothing is looked at while Jw_cad is not in front";

    // The very first poll with Jw_cad in front already shows the drawing's name: the cursor may
    // rest on that button from then on, and the popup comes only once per button.
    windows.setForegroundWindow(jw);
    trLosShowFlagTimerTimer(&watch);
    EXPECT_EQ(CM::strHitKey, "1");
    EXPECT_EQ(CM::strPopText, "dwg 3-1");
}

TEST(OpenDrawingTest, FileNameFromTheTitle) {
    struct Case {
        std::string title;
        std::optional<std::string> name;
    };
    const Case cases[] = {
        {"plan.jww - jw_win", "plan.jww"},
        {"plan - jw_win", "plan.jww"},
        {"plan.JWW - jw_win", "plan.JWW"},
        {"plan.v2 - jw_win", "plan.v2.jww"},
        {"一階平面図 - jw_win", "一階平面図.jww"},
        {"ソ表 - jw_win", "ソ表.jww"},  // 0x5C as a second byte is no separator
        {"plan.jww - Jw_Win", "plan.jww"},
        {"無題 - jw_win", ""},
        {" - jw_win", std::nullopt},
        {"..\\secret - jw_win", ""},
        {"C:\\x\\plan.jww - jw_win", ""},
        {"a/b - jw_win", ""},
        {".. - jw_win", ""},
        {"jw_win", std::nullopt},
        {"印刷", std::nullopt},
        {"plan.jww - jw_win - メモ帳", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(drawingNameFromTitle(c.title), c.name) << c.title;
}

TEST(OpenDrawingTest, PathFromTheFolderAndTheName) {
    EXPECT_EQ(drawingPath("C:\\jww", "a.jww"), "C:\\jww\\a.jww");
    EXPECT_EQ(drawingPath("C:\\jww\\", "a.jww"), "C:\\jww\\a.jww");
    EXPECT_EQ(drawingPath("C:\\図面ソ", "a.jww"), "C:\\図面ソ\\a.jww");  // ends in 0x5C inside ソ
    EXPECT_EQ(drawingPath("/home/u/jww/", "a.jww"), "/home/u/jww/a.jww");
}

// A share that drops: each look at a file's stamp waits, on the worker, until the test lets go.
class HangingLookups final : public SystemLookups {
public:
    explicit HangingLookups(SystemLookups& real) : real_(real) {}
    std::optional<std::string> userRegistryText(const std::string& key, const std::string& value) override {
        return real_.userRegistryText(key, value);
    }
    std::optional<FileStamp> fileStamp(const std::string& path) override {
        std::unique_lock lock(mutex_);
        ++calls;
        released_.wait(lock, [&] { return !hung_; });
        return real_.fileStamp(path);
    }
    void hang(bool on) {
        {
            std::lock_guard lock(mutex_);
            hung_ = on;
        }
        released_.notify_all();
    }
    int stampCalls() {
        std::lock_guard lock(mutex_);
        return calls;
    }

private:
    SystemLookups& real_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool hung_ = false;
    int calls = 0;
};

TEST_F(LayerNameWatchTest, AFileCallThatHangsHoldsOnlyTheWorkerAndTheNamesReadBeforeStay) {
    HangingLookups hanging(lookups);
    services().lookups = &hanging;
    ThreadFileWorker worker;
    LayerNameWatch threaded(clock, &worker);
    auto waitForWorker = [&] {
        for (int i = 0; i < 2000 && !worker.idle(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return worker.idle();
    };
    const auto poll = [&] {
        clock.now += LayerNameWatch::kCheckIntervalMs;
        threaded.jwInFront(jw);
    };
    poll();  // notes the file as fcReadLayName read it
    ASSERT_TRUE(waitForWorker());
    poll();
    ASSERT_TRUE(waitForWorker());
    const int before = hanging.stampCalls();

    folder.write("layers.jwf", "LAYNAM_0=edited,e0\n");
    touch("layers.jwf");
    hanging.hang(true);
    // Five seconds of polls, four a second: each returns, none starts another check.
    for (int i = 0; i < 20; ++i) {
        clock.now += LayerNameWatch::kCheckIntervalMs / 4;
        threaded.jwInFront(jw);
        EXPECT_EQ(fcstrL(0, 0), "file group 0") << "the names read before";
    }
    EXPECT_FALSE(worker.idle());
    for (int i = 0; i < 2000 && hanging.stampCalls() == before; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(hanging.stampCalls(), before + 1) << "one check hangs, no other started";
    int logged = 0;
    for (const std::string& line : debugLogRing()) logged += line.find("ファイルの確認が終わりません") != std::string::npos;
    EXPECT_EQ(logged, 1);

    // The share comes back: the abandoned check's findings are dropped, the next check reads.
    hanging.hang(false);
    ASSERT_TRUE(waitForWorker());
    threaded.jwInFront(jw);
    EXPECT_EQ(fcstrL(0, 0), "file group 0") << "a check's findings from before the hang";
    poll();
    ASSERT_TRUE(waitForWorker());
    threaded.jwInFront(jw);
    EXPECT_EQ(fcstrL(0, 0), "edited");
}

// The user's own choice of a file waits for its reading a few seconds at most.
TEST_F(LayerNameWatchTest, AChosenFileThatHangsIsWaitedForAFewSecondsThenReadByTheWatch) {
    class HangingFiles final : public FileStore {
    public:
        explicit HangingFiles(FileStore& real) : real_(real) {}
        FileKind fileKind(const std::string& path) override { return real_.fileKind(path); }
        std::optional<std::string> readUpTo(const std::string& path, std::size_t maxBytes) override {
            std::unique_lock lock(mutex_);
            released_.wait(lock, [&] { return !hung_; });
            return real_.readUpTo(path, maxBytes);
        }
        std::optional<std::string> readStart(const std::string& path, std::size_t maxBytes) override {
            return real_.readStart(path, maxBytes);
        }
        bool writeFile(const std::string& path, const std::string& bytes) override { return real_.writeFile(path, bytes); }
        bool replaceFile(const std::string& path, const std::string& bytes) override {
            return real_.replaceFile(path, bytes);
        }
        void hang(bool on) {
            {
                std::lock_guard lock(mutex_);
                hung_ = on;
            }
            released_.notify_all();
        }

    private:
        FileStore& real_;
        std::mutex mutex_;
        std::condition_variable released_;
        bool hung_ = false;
    } hanging(countingFiles);
    ThreadFileWorker worker;
    services().files = &hanging;
    services().fileWorker = &worker;
    LayerNameWatch threaded(clock, &worker);
    folder.write("chosen.jwf", "LAYNAM_0=chosen,c0\n");
    touch("chosen.jwf");
    CM::strLayFile2 = folder.file("chosen.jwf");
    CM::intLayNameNun = 2;

    hanging.hang(true);
    const auto start = std::chrono::steady_clock::now();
    fcReadLayName();
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    EXPECT_GE(waited.count(), kLayerFileWaitMs - 50);
    EXPECT_LT(waited.count(), kLayerFileWaitMs + 2000);
    EXPECT_EQ(fcstrL(0, 0), "file group 0") << "goes on with the names it has";
    EXPECT_EQ(CM::strLayFile, CM::strLayFile2);
    EXPECT_TRUE(activeLayerFileUnread());
    int logged = 0;
    for (const std::string& line : debugLogRing()) logged += line.find("読み込みが終わりません") != std::string::npos;
    EXPECT_EQ(logged, 1);

    // Once the share answers, the watch reads the chosen file, though its stamp never changed.
    hanging.hang(false);
    ASSERT_TRUE(worker.waitIdle(2000));
    clock.now += LayerNameWatch::kCheckIntervalMs;
    threaded.jwInFront(jw);
    ASSERT_TRUE(worker.waitIdle(2000));
    threaded.jwInFront(jw);
    EXPECT_EQ(fcstrL(0, 0), "chosen");
    EXPECT_FALSE(activeLayerFileUnread());
    services().fileWorker = nullptr;  // before the worker goes
    services().files = &countingFiles;
}
