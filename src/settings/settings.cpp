#include "settings/settings.h"

#include <optional>
#include <utility>
#include <vector>

#include "core/app_error.h"
#include "core/debug_log.h"
#include "core/services.h"
#include "core/shared_state.h"
#include "settings/ini_file.h"

namespace {

// The section names are those of files already in use ("PopupAciton" included).
constexpr const char* kJwInfo = "JwInfo";
constexpr const char* kStyle = "PopupStyle";
constexpr const char* kAction = "PopupAciton";
constexpr const char* kPosition = "PopupPosition";
constexpr const char* kOthers = "Others";
// Keys added after the first release live in sections of their own; the ones above stay as they are.
constexpr const char* kDrawing = "JwDrawing";
constexpr const char* kLayerMap = "LayerMap";

int clamped(int value, int low, int high, int replacement) {
    return value < low || value > high ? replacement : value;
}

std::string cannotWrite(const std::string& path) { return path + " に書き込めません"; }

// What the last load read: whether an existing file stayed unread, and every setting as it gave them.
struct LoadState {
    bool fileUnread = false;
    std::string settingsAsLoaded;
};

LoadState& loadState() {
    static LoadState state;
    return state;
}

void writeSettings(IniFile& ini) {
    ini.writeInteger(kJwInfo, "jwfLayerNameNum", CM::intLayNameNun);
    ini.write(kJwInfo, "jwfLayerName1", CM::strLayFile1);
    ini.write(kJwInfo, "jwfLayerName2", CM::strLayFile2);
    ini.write(kJwInfo, "jwfLayerName3", CM::strLayFile3);
    ini.write(kJwInfo, "jwfLayerName4", CM::strLayFile4);
    ini.write(kJwInfo, "jwfLayerName5", CM::strLayFile5);
    ini.write(kStyle, "FontName", CM::strFontName);
    ini.writeInteger(kStyle, "FontSize", CM::intFontSize);
    // The held texts, not texts recomputed from the colour values.
    ini.write(kStyle, "16FontColor", CM::str16FontColor);
    ini.write(kStyle, "16BorderColor", CM::str16BorderColor);
    ini.write(kStyle, "16BuckGroundColor", CM::str16BuckGroundColor);
    ini.writeInteger(kAction, "PopupHiderTime", CM::intPopupHiderTime);
    ini.writeInteger(kAction, "PopupDelayTime", CM::intPopupDelayTime);
    ini.writeBool(kAction, "PopFadeOut", CM::blPopFadeOut);
    ini.writeInteger(kAction, "PopupFadeOutAnimationTime", CM::intFadeOutTime);
    ini.writeInteger(kAction, "PopupWindowTransparency", CM::intTransparency);
    ini.writeInteger(kPosition, "PopShow1Hpos", CM::intPopShow1Hpos);
    ini.writeInteger(kPosition, "PopShow2Hpos", CM::intPopShow2Hpos);
    ini.writeInteger(kPosition, "PopShow3Hpos", CM::intPopShow3Hpos);
    ini.writeInteger(kPosition, "PopShow4Hpos", CM::intPopShow4Hpos);
    ini.writeInteger(kPosition, "PopShow1Vpos", CM::intPopShow1Vpos);
    ini.writeInteger(kPosition, "PopShow2Vpos", CM::intPopShow2Vpos);
    ini.writeInteger(kPosition, "PopShow3Vpos", CM::intPopShow3Vpos);
    ini.writeInteger(kPosition, "PopShow4Vpos", CM::intPopShow4Vpos);
    ini.writeInteger(kPosition, "PopVoluntaryXPos", CM::intPopVoluntaryXPos);
    ini.writeInteger(kPosition, "PopVoluntaryYPos", CM::intPopVoluntaryYPos);
    ini.writeInteger(kPosition, "PosType", CM::intPosType);
    ini.writeBool(kOthers, "JwEXEFileNameChange", CM::blJwEXEFileNameChange);
    ini.write(kOthers, "JwEXEFileName", CM::strJwEXEFileName);
    ini.writeBool(kDrawing, "FollowOpenDrawing", CM::blFollowDrawing);
    ini.writeBool(kLayerMap, "ShowGroupScale", CM::blShowGroupScale);
    ini.writeInteger(kLayerMap, "WindowLeft", CM::intMapLeft);
    ini.writeInteger(kLayerMap, "WindowTop", CM::intMapTop);
    ini.writeInteger(kLayerMap, "WindowWidth", CM::intMapWidth);
    ini.writeInteger(kLayerMap, "WindowHeight", CM::intMapHeight);
}

void applySettings(const IniFile& ini);

// Every setting in its written form, for telling which have changed.
std::string currentSettings() {
    IniFile ini;
    writeSettings(ini);
    return ini.bytes();
}

// The section and key of every line of a written form, in order.
std::vector<std::pair<std::string, std::string>> settingKeys(const std::string& written) {
    std::vector<std::pair<std::string, std::string>> keys;
    std::string section;
    std::size_t start = 0;
    while (start < written.size()) {
        std::size_t end = written.find('\n', start);
        if (end == std::string::npos) end = written.size();
        std::string line = written.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > 2 && line.front() == '[' && line.back() == ']')
            section = line.substr(1, line.size() - 2);
        else if (const std::size_t equals = line.find('='); equals != std::string::npos)
            keys.emplace_back(section, line.substr(0, equals));
        start = end + 1;
    }
    return keys;
}

}  // namespace

std::string settingsFilePath() { return services().executableFolder + "setting.ini"; }

void fcLoadSetting() {
    const std::string path = settingsFilePath();
    FileStore& files = *services().files;
    std::optional<std::string> bytes = files.readFile(path);
    // A missing file reads like an empty one: every setting takes its default. So does one that
    // cannot be read, which must then survive until it can be.
    const bool unread = !bytes && files.isRegularFile(path);
    if (unread && !loadState().fileUnread)
        fcAddDebugLog("setting.iniを読み込めないため、既定の設定で動作します: " + path);
    loadState().fileUnread = unread;
    applySettings(IniFile(bytes.value_or(std::string())));
    loadState().settingsAsLoaded = currentSettings();
}

namespace {

void applySettings(const IniFile& ini) {
    CM::intLayNameNun = ini.readInteger(kJwInfo, "jwfLayerNameNum", 1);
    CM::strLayFile1 = ini.readString(kJwInfo, "jwfLayerName1", "VOID");
    CM::strLayFile2 = ini.readString(kJwInfo, "jwfLayerName2", "VOID");
    CM::strLayFile3 = ini.readString(kJwInfo, "jwfLayerName3", "VOID");
    CM::strLayFile4 = ini.readString(kJwInfo, "jwfLayerName4", "VOID");
    CM::strLayFile5 = ini.readString(kJwInfo, "jwfLayerName5", "VOID");
    CM::strFontName = ini.readString(kStyle, "FontName", "ＭＳ ゴシック");
    CM::intFontSize = ini.readInteger(kStyle, "FontSize", 12);
    CM::str16FontColor = ini.readString(kStyle, "16FontColor", "000000");
    CM::str16BorderColor = ini.readString(kStyle, "16BorderColor", "000000");
    CM::str16BuckGroundColor = ini.readString(kStyle, "16BuckGroundColor", "FFFFE1");
    CM::colFontColor = fcHexToColor(CM::str16FontColor);
    CM::colBorderColor = fcHexToColor(CM::str16BorderColor);
    CM::colBuckGroundColor = fcHexToColor(CM::str16BuckGroundColor);
    CM::intPopupHiderTime = ini.readInteger(kAction, "PopupHiderTime", 1000);
    CM::blPopFadeOut = ini.readBool(kAction, "PopFadeOut", true);
    CM::intFadeOutTime = ini.readInteger(kAction, "PopupFadeOutAnimationTime", 1000);
    CM::intTransparency = ini.readInteger(kAction, "PopupWindowTransparency", 100);
    CM::intPopupDelayTime = ini.readInteger(kAction, "PopupDelayTime", 0);
    CM::intPopShow1Hpos = ini.readInteger(kPosition, "PopShow1Hpos", 10);
    CM::intPopShow2Hpos = ini.readInteger(kPosition, "PopShow2Hpos", 10);
    CM::intPopShow3Hpos = ini.readInteger(kPosition, "PopShow3Hpos", 10);
    CM::intPopShow4Hpos = ini.readInteger(kPosition, "PopShow4Hpos", 10);
    CM::intPopShow1Vpos = ini.readInteger(kPosition, "PopShow1Vpos", 10);
    CM::intPopShow2Vpos = ini.readInteger(kPosition, "PopShow2Vpos", 10);
    CM::intPopShow3Vpos = ini.readInteger(kPosition, "PopShow3Vpos", 10);
    CM::intPopShow4Vpos = ini.readInteger(kPosition, "PopShow4Vpos", 10);
    CM::intPopVoluntaryXPos = ini.readInteger(kPosition, "PopVoluntaryXPos", 500);
    CM::intPopVoluntaryYPos = ini.readInteger(kPosition, "PopVoluntaryYPos", 500);
    CM::intPosType = ini.readInteger(kPosition, "PosType", 0);
    CM::blJwEXEFileNameChange = ini.readBool(kOthers, "JwEXEFileNameChange", false);
    CM::strJwEXEFileName = ini.readString(kOthers, "JwEXEFileName", "Jw_win.exe");
    CM::blFollowDrawing = ini.readBool(kDrawing, "FollowOpenDrawing", false);
    CM::blShowGroupScale = ini.readBool(kLayerMap, "ShowGroupScale", false);
    CM::intMapLeft = ini.readInteger(kLayerMap, "WindowLeft", 0);
    CM::intMapTop = ini.readInteger(kLayerMap, "WindowTop", 0);
    CM::intMapWidth = ini.readInteger(kLayerMap, "WindowWidth", 0);
    CM::intMapHeight = ini.readInteger(kLayerMap, "WindowHeight", 0);
}

}  // namespace

bool settingsFileUnread() { return loadState().fileUnread; }

bool takeUpUnreadSettings() {
    const std::string path = settingsFilePath();
    FileStore& files = *services().files;
    std::optional<std::string> bytes = files.readFile(path);
    if (!bytes && files.isRegularFile(path)) return false;

    // Three ways: a setting still as the run started takes the file's value; one the user
    // changed meanwhile keeps the change. A file gone meanwhile reads as an empty one.
    const IniFile base(loadState().settingsAsLoaded);
    const IniFile current(currentSettings());
    applySettings(IniFile(bytes.value_or(std::string())));
    const std::string fromFile = currentSettings();
    IniFile merged(fromFile);
    for (const auto& [lineSection, key] : settingKeys(fromFile)) {
        const std::optional<std::string> now = current.value(lineSection, key);
        if (now && now != base.value(lineSection, key)) merged.write(lineSection, key, *now);
    }
    applySettings(merged);
    loadState().settingsAsLoaded = fromFile;
    loadState().fileUnread = false;
    return true;
}

void fcSaveSetting() {
    const std::string path = settingsFilePath();
    FileStore& files = *services().files;
    // The user's settings are in that file, not in the shared state: writing now would put the
    // defaults in their place.
    if (loadState().fileUnread && files.isRegularFile(path)) {
        fcAddDebugLog("setting.iniをまだ読み込めていないため、上書きしません: " + path);
        throw AppError(cannotWrite(path));
    }

    CM::intLayNameNun = clamped(CM::intLayNameNun, 1, 5, 1);
    CM::intPopupHiderTime = clamped(CM::intPopupHiderTime, 0, 10000, 3000);
    CM::intPopupDelayTime = clamped(CM::intPopupDelayTime, 0, 2000, 50);
    CM::intFontSize = clamped(CM::intFontSize, 1, 100, 12);
    CM::intTransparency = clamped(CM::intTransparency, 0, 100, 100);

    IniFile ini;
    if (files.isRegularFile(path)) {
        // Writing over a file that cannot be read would lose the lines the program does not own.
        std::optional<std::string> old = files.readFile(path);
        if (!old) throw AppError(cannotWrite(path));
        ini = IniFile(*old);
    }
    writeSettings(ini);

    // All at once, so that a failure or a crash leaves the old file or the complete new one.
    if (!files.replaceFile(path, ini.bytes())) throw AppError(cannotWrite(path));
    // An unread file that went away is replaced by the program's own.
    loadState().fileUnread = false;
}

void forgetSettingsLoad() { loadState() = {}; }
