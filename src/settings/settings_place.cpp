/*
 * Picks the one path used for setting.ini by trying the executable's folder first, then an
 * existing per-user file, then creating the per-user place; a failed step falls back to the path
 * beside the executable.
 */
#include "settings/settings_place.h"

#include <optional>

#include "core/debug_log.h"

namespace {

constexpr char kFileName[] = "setting.ini";

}  // namespace

SettingsPlace chooseSettingsPlace(FileStore& files, Folders* folders, const std::string& exeFolder,
                                  const std::string& perUserFolder) {
    // Plain concatenation: both folder strings must already end in a separator.
    const SettingsPlace beside{exeFolder + kFileName, SettingsHome::besideExe};
    // Tested first, so a writable executable folder wins even over an existing per-user file.
    if (!folders || perUserFolder.empty() || folders->canCreateFileIn(exeFolder)) return beside;

    const SettingsPlace perUser{perUserFolder + kFileName, SettingsHome::perUser};
    // Already there from an earlier run, or there but unreadable for a moment: it is the user's.
    if (files.fileKind(perUser.path) != FileKind::none) return perUser;

    switch (files.fileKind(beside.path)) {
        case FileKind::none:
            // Nothing to copy, so only the folder is made here.
            if (folders->makeFolder(perUserFolder)) return perUser;
            break;
        case FileKind::unknown:
            return beside;
        case FileKind::regular: {
            const std::optional<std::string> bytes = files.readFile(beside.path);
            if (!bytes) return beside;
            // Once copied, the file is found by the earlier per-user check, so later runs don't
            // overwrite it.
            if (folders->makeFolder(perUserFolder) && files.replaceFile(perUser.path, *bytes)) return perUser;
            break;
        }
    }
    fcAddDebugLog("ユーザーフォルダに設定ファイルを作れないため、実行ファイルのフォルダのsetting.iniを使います: " +
                  perUser.path);
    return beside;
}

std::string settingsPlaceLine(const std::string& path) { return "設定の保存先: " + path; }
