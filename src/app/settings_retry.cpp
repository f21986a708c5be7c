#include "app/settings_retry.h"

#include "core/debug_log.h"
#include "layers/layer_file.h"
#include "settings/settings.h"

SettingsRetry retryUnreadSettings() {
    if (!settingsFileUnread()) return SettingsRetry::done;
    if (settingsChangedSinceLoad()) {
        fcAddDebugLog("設定が変更されたため、setting.iniの再読み込みを中止しました: " + settingsFilePath());
        return SettingsRetry::abandoned;
    }
    fcLoadSetting();
    if (settingsFileUnread()) return SettingsRetry::again;
    fcReadLayName();
    return SettingsRetry::reloaded;
}
