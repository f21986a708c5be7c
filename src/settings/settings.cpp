#include "settings/settings.h"

#include <atomic>
#include <iterator>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "core/app_error.h"
#include "core/debug_log.h"
#include "core/services.h"
#include "core/shared_state.h"
#include "settings/ini_file.h"
#include "settings/settings_place.h"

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

constexpr int kPopupDelayReplacementMs = 50;

std::string cannotWrite(const std::string& path) { return path + " に書き込めません"; }

// A save brings the value into [low, high]; one outside becomes `outOfRange`.
struct SaveRange {
    int low;
    int high;
    int outOfRange;
};

struct TextSetting {
    using Value = std::string;
    std::string* variable;
    const char* fallback;
};

// `Variable` is int, or an atomic one for what the popup's worker thread reads.
template <typename Variable>
struct IntegerSetting {
    using Value = int;
    Variable* variable;
    int fallback;
    std::optional<SaveRange> range = std::nullopt;
};

template <typename Variable>
struct FlagSetting {
    using Value = bool;
    Variable* variable;
    bool fallback;
};

// Spelt out for compilers that deduce no aggregate's template arguments (clang 14, the fuzz build).
template <typename Variable>
IntegerSetting(Variable*, int) -> IntegerSetting<Variable>;
template <typename Variable>
IntegerSetting(Variable*, int, SaveRange) -> IntegerSetting<Variable>;
template <typename Variable>
FlagSetting(Variable*, bool) -> FlagSetting<Variable>;

// One key of setting.ini: where it is stored, its default, and the variable that holds it.
struct Setting {
    const char* section;
    const char* key;
    std::variant<TextSetting, IntegerSetting<int>, IntegerSetting<std::atomic<int>>, FlagSetting<bool>,
                 FlagSetting<std::atomic<bool>>>
        kind;
};

// Every setting, in the order a new file lists them; a new key is one line here.
const Setting kSettings[] = {
    {kJwInfo, "jwfLayerNameNum", IntegerSetting{&CM::intLayNameNun, 1, SaveRange{1, 5, 1}}},
    {kJwInfo, "jwfLayerName1", TextSetting{&CM::strLayFile1, "VOID"}},
    {kJwInfo, "jwfLayerName2", TextSetting{&CM::strLayFile2, "VOID"}},
    {kJwInfo, "jwfLayerName3", TextSetting{&CM::strLayFile3, "VOID"}},
    {kJwInfo, "jwfLayerName4", TextSetting{&CM::strLayFile4, "VOID"}},
    {kJwInfo, "jwfLayerName5", TextSetting{&CM::strLayFile5, "VOID"}},
    {kStyle, "FontName", TextSetting{&CM::strFontName, "ＭＳ ゴシック"}},
    {kStyle, "FontSize", IntegerSetting{&CM::intFontSize, 12, SaveRange{1, 100, 12}}},
    // The held texts are written, not texts recomputed from the colour values.
    {kStyle, "16FontColor", TextSetting{&CM::str16FontColor, "000000"}},
    {kStyle, "16BorderColor", TextSetting{&CM::str16BorderColor, "000000"}},
    {kStyle, "16BuckGroundColor", TextSetting{&CM::str16BuckGroundColor, "FFFFE1"}},
    {kAction, "PopupHiderTime", IntegerSetting{&CM::intPopupHiderTime, 1000, SaveRange{0, 10000, 3000}}},
    {kAction, "PopupDelayTime",
     IntegerSetting{&CM::intPopupDelayTime, 0, SaveRange{0, kPopupDelayMaxMs, kPopupDelayReplacementMs}}},
    {kAction, "PopFadeOut", FlagSetting{&CM::blPopFadeOut, true}},
    {kAction, "PopupFadeOutAnimationTime", IntegerSetting{&CM::intFadeOutTime, 1000}},
    {kAction, "PopupWindowTransparency", IntegerSetting{&CM::intTransparency, 100, SaveRange{0, 100, 100}}},
    {kPosition, "PopShow1Hpos", IntegerSetting{&CM::intPopShow1Hpos, 10}},
    {kPosition, "PopShow2Hpos", IntegerSetting{&CM::intPopShow2Hpos, 10}},
    {kPosition, "PopShow3Hpos", IntegerSetting{&CM::intPopShow3Hpos, 10}},
    {kPosition, "PopShow4Hpos", IntegerSetting{&CM::intPopShow4Hpos, 10}},
    {kPosition, "PopShow1Vpos", IntegerSetting{&CM::intPopShow1Vpos, 10}},
    {kPosition, "PopShow2Vpos", IntegerSetting{&CM::intPopShow2Vpos, 10}},
    {kPosition, "PopShow3Vpos", IntegerSetting{&CM::intPopShow3Vpos, 10}},
    {kPosition, "PopShow4Vpos", IntegerSetting{&CM::intPopShow4Vpos, 10}},
    {kPosition, "PopVoluntaryXPos", IntegerSetting{&CM::intPopVoluntaryXPos, 500}},
    {kPosition, "PopVoluntaryYPos", IntegerSetting{&CM::intPopVoluntaryYPos, 500}},
    {kPosition, "PosType", IntegerSetting{&CM::intPosType, 0}},
    {kOthers, "JwEXEFileNameChange", FlagSetting{&CM::blJwEXEFileNameChange, false}},
    {kOthers, "JwEXEFileName", TextSetting{&CM::strJwEXEFileName, "Jw_win.exe"}},
    {kDrawing, "FollowOpenDrawing", FlagSetting{&CM::blFollowDrawing, false}},
    {kLayerMap, "ShowGroupScale", FlagSetting{&CM::blShowGroupScale, false}},
    // The layer-name map's place; a width of 0: not placed yet.
    {kLayerMap, "WindowLeft", IntegerSetting{&CM::intMapLeft, 0}},
    {kLayerMap, "WindowTop", IntegerSetting{&CM::intMapTop, 0}},
    {kLayerMap, "WindowWidth", IntegerSetting{&CM::intMapWidth, 0}},
    {kLayerMap, "WindowHeight", IntegerSetting{&CM::intMapHeight, 0}},
};

template <typename... Cases>
struct Overloaded : Cases... {
    using Cases::operator()...;
};
template <typename... Cases>
Overloaded(Cases...) -> Overloaded<Cases...>;

// A setting's value as the program holds it, for telling which have changed.
using SettingValue = std::variant<std::string, int, bool>;

SettingValue valueOf(const Setting& setting) {
    return std::visit(
        [](const auto& kind) {
            using Value = typename std::remove_cvref_t<decltype(kind)>::Value;
            return SettingValue(static_cast<Value>(*kind.variable));
        },
        setting.kind);
}

void assign(const Setting& setting, const SettingValue& value) {
    std::visit(
        [&](const auto& kind) {
            using Value = typename std::remove_cvref_t<decltype(kind)>::Value;
            *kind.variable = std::get<Value>(value);
        },
        setting.kind);
}

void read(const Setting& setting, const IniFile& ini) {
    std::visit(Overloaded{
                   [&](const TextSetting& s) { *s.variable = ini.readString(setting.section, setting.key, s.fallback); },
                   [&]<typename V>(const IntegerSetting<V>& s) {
                       *s.variable = ini.readInteger(setting.section, setting.key, s.fallback);
                   },
                   [&]<typename V>(const FlagSetting<V>& s) {
                       *s.variable = ini.readBool(setting.section, setting.key, s.fallback);
                   },
               },
               setting.kind);
}

void write(const Setting& setting, IniFile& ini) {
    std::visit(Overloaded{
                   [&](const TextSetting& s) { ini.write(setting.section, setting.key, *s.variable); },
                   [&]<typename V>(const IntegerSetting<V>& s) {
                       ini.writeInteger(setting.section, setting.key, *s.variable);
                   },
                   [&]<typename V>(const FlagSetting<V>& s) { ini.writeBool(setting.section, setting.key, *s.variable); },
               },
               setting.kind);
}

void bringIntoRange(const Setting& setting) {
    std::visit(Overloaded{
                   [](const auto&) {},
                   [&]<typename V>(const IntegerSetting<V>& s) {
                       const int value = *s.variable;
                       if (s.range && (value < s.range->low || value > s.range->high)) *s.variable = s.range->outOfRange;
                   },
               },
               setting.kind);
}

std::vector<SettingValue> settingValues() {
    std::vector<SettingValue> values;
    values.reserve(std::size(kSettings));
    for (const Setting& setting : kSettings) values.push_back(valueOf(setting));
    return values;
}

// The colours the popup paints with follow their texts.
void deriveColours() {
    CM::colFontColor = fcHexToColor(CM::str16FontColor);
    CM::colBorderColor = fcHexToColor(CM::str16BorderColor);
    CM::colBuckGroundColor = fcHexToColor(CM::str16BuckGroundColor);
}

void applySettings(const IniFile& ini) {
    for (const Setting& setting : kSettings) read(setting, ini);
    deriveColours();
}

// What the last load read: whether an existing file stayed unread, and every setting as it gave them.
struct LoadState {
    std::string path;  // where the settings live, chosen by the load; empty before any
    bool fileUnread = false;
    std::vector<SettingValue> valuesAsLoaded;  // empty before any load
};

LoadState& loadState() {
    static LoadState state;
    return state;
}

}  // namespace

std::string settingsFilePath() {
    const std::string& chosen = loadState().path;
    return chosen.empty() ? services().executableFolder + "setting.ini" : chosen;
}

std::string settingsFolder() {
    const std::string path = settingsFilePath();
    // The file name is ASCII: the last separator is never half of a code page 932 character.
    return path.substr(0, path.size() - std::string_view("setting.ini").size());
}

void fcLoadSetting() {
    const Services& s = services();
    FileStore& files = *s.files;
    const std::string path = chooseSettingsPlace(files, s.folders, s.executableFolder, s.perUserFolder).path;
    loadState().path = path;
    std::optional<std::string> bytes = files.readFile(path);
    // A missing file reads like an empty one: every setting takes its default. So does one that
    // cannot be read, or that the system cannot even tell is there, which must then survive
    // until it can be read.
    const bool unread = !bytes && files.fileKind(path) != FileKind::none;
    if (unread && !loadState().fileUnread)
        fcAddDebugLog("setting.iniを読み込めないため、既定の設定で動作します: " + path);
    loadState().fileUnread = unread;
    applySettings(IniFile(bytes.value_or(std::string())));
    loadState().valuesAsLoaded = settingValues();
}

bool settingsFileUnread() { return loadState().fileUnread; }

bool takeUpUnreadSettings() {
    const std::string path = settingsFilePath();
    FileStore& files = *services().files;
    std::optional<std::string> bytes = files.readFile(path);
    if (!bytes && files.fileKind(path) != FileKind::none) return false;

    // Three ways: a setting still as the run started takes the file's value; one the user
    // changed meanwhile keeps the change. A file gone meanwhile reads as an empty one.
    const std::vector<SettingValue> base = loadState().valuesAsLoaded;
    const std::vector<SettingValue> current = settingValues();
    applySettings(IniFile(bytes.value_or(std::string())));
    std::vector<SettingValue> fromFile = settingValues();
    for (std::size_t i = 0; i < current.size(); ++i)
        if (base.size() != current.size() || current[i] != base[i]) assign(kSettings[i], current[i]);
    deriveColours();
    loadState().valuesAsLoaded = std::move(fromFile);
    loadState().fileUnread = false;
    return true;
}

int popupDelayMs() {
    const int delay = CM::intPopupDelayTime;
    return delay < 0 || delay > kPopupDelayMaxMs ? kPopupDelayReplacementMs : delay;
}

void fcSaveSetting() {
    const std::string path = settingsFilePath();
    FileStore& files = *services().files;
    // The user's settings are in that file, not in the shared state: writing now would put the
    // defaults in their place.
    if (loadState().fileUnread && files.fileKind(path) != FileKind::none) {
        fcAddDebugLog("setting.iniをまだ読み込めていないため、上書きしません: " + path);
        throw AppError(cannotWrite(path));
    }

    for (const Setting& setting : kSettings) bringIntoRange(setting);

    IniFile ini;
    if (files.fileKind(path) != FileKind::none) {
        // Writing over a file that cannot be read would lose the lines the program does not own.
        std::optional<std::string> old = files.readFile(path);
        if (!old) throw AppError(cannotWrite(path));
        ini = IniFile(*old);
    }
    for (const Setting& setting : kSettings) write(setting, ini);

    // All at once, so that a failure or a crash leaves the old file or the complete new one.
    if (!files.replaceFile(path, ini.bytes())) throw AppError(cannotWrite(path));
    // An unread file that went away is replaced by the program's own.
    loadState().fileUnread = false;
}

void forgetSettingsLoad() { loadState() = {}; }
