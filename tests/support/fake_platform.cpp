/*
 * Puts the shared program state back to its starting values before a core test and points the
 * service table at fakes the fixture owns. A settings store that fails on demand passes other
 * paths through to the real store. Two scope guards give a test its own folder and current
 * directory, undoing both in their destructors.
 */
#include "support/fake_platform.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "core/debug_log.h"
#include "core/shared_state.h"
#include "layers/layer_file.h"
#include "layers/layer_names.h"
#include "settings/settings.h"
#include "tracking/detection.h"

namespace fs = std::filesystem;

// The fakes are members, so they are already built when their addresses go into the service table.
CoreTest::CoreTest() {
    CM::restoreInitialValues();
    clearDebugLog();
    forgetSettingsLoad();
    fcSetDefaultLayName();
    layerNameTable().setDrawingNames(std::nullopt);
    forgetToolbarWalk();
    Services& s = services();
    s.utcClock = &utcClock;
    s.tickClock = &tickClock;
    s.dialogs = &dialogs;
    s.shell = &shell;
    s.files = &files;
    s.pickers = &pickers;
    s.fonts = &fonts;
    s.fileWorker = nullptr;  // files read on the caller's thread
    setActiveLayerFileUnread(false);
}

// Runs before the members are destroyed, so the table never points at a dead fake.
CoreTest::~CoreTest() { services() = Services{}; }

FileKind HeldSettingsStore::fileKind(const std::string& path) {
    // `held` plays no part here: a held file still reports its real kind and only its reading
    // fails.
    if (lookupFails && path == settingsFilePath()) return FileKind::unknown;
    return real_.fileKind(path);
}

std::optional<std::string> HeldSettingsStore::readUpTo(const std::string& path, std::size_t maxBytes) {
    if (path == settingsFilePath()) {
        // Checked before `held`: with throwingReads at 1 and `held` set, the first read throws and
        // the second returns nothing.
        if (throwingReads > 0) {
            --throwingReads;
            throw std::runtime_error("読み取り中の異常");
        }
        if (held || lookupFails) return std::nullopt;
    }
    return real_.readUpTo(path, maxBytes);
}

TempFolder::TempFolder() {
    static std::atomic<unsigned> counter{0};
    fs::path dir = fs::temp_directory_path() /
                   ("zapito-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                    std::to_string(counter++) + "-" +
                    std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    // A folder of the same name may be left from an earlier run.
    fs::remove_all(dir);
    fs::create_directories(dir);
    path_ = dir.string() + static_cast<char>(fs::path::preferred_separator);
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // Undo read-only marks a test may have set, then remove everything.
    for (auto& entry : fs::recursive_directory_iterator(path_, ec))
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    // The iterator yields only what lies inside the folder, so the folder itself needs its own
    // call.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

void TempFolder::write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempFolder::read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

CurrentFolder::CurrentFolder(const std::string& folder) : previous_(fs::current_path().string()) {
    fs::current_path(folder);
}

// Declare this after the TempFolder it enters, so that it leaves first: Windows does not remove a
// process's current folder.
CurrentFolder::~CurrentFolder() {
    std::error_code ec;
    fs::current_path(previous_, ec);
}
