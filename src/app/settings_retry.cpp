#include "app/settings_retry.h"

#include <array>
#include <string>
#include <tuple>

#include "core/app_error.h"
#include "core/shared_state.h"
#include "layers/layer_file.h"
#include "settings/settings.h"

namespace {

// Which layer-name file is chosen, and the five it is chosen from.
auto layerFileChoice() {
    std::array<std::string, kLayerFileSlots> files;
    for (int i = 0; i < kLayerFileSlots; ++i) files[i] = *CM::layerFileSlots()[i];
    return std::make_tuple(CM::intLayNameNun, files);
}

}  // namespace

SettingsRetry retryUnreadSettings() {
    if (!settingsFileUnread()) return SettingsRetry::done;
    // Holds copies, so the old choice survives for comparison once the settings are taken up.
    const auto before = layerFileChoice();
    if (!takeUpUnreadSettings()) return SettingsRetry::again;
    // A change to any of the five paths counts, even an inactive one.
    if (layerFileChoice() == before) return SettingsRetry::loaded;
    fcReadLayName();
    return SettingsRetry::reloaded;
}

void takeUpUnreadSettingsBeforeSave() {
    if (!settingsFileUnread() || takeUpUnreadSettings()) return;
    throw AppError(settingsFilePath() +
                   " をまだ読み込めないため、設定を保存できません。しばらくしてからもう一度OKを押してください。");
}
