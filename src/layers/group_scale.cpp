#include "layers/group_scale.h"

#include <cstdio>
#include <cstdlib>

#include "core/shared_state.h"
#include "layers/layer_names.h"

std::string scaleFraction(double denominator) {
    char text[400];
    // Fixed notation: a scale reads "1/100000", never "1/1e+05". 17 decimals hold any double
    // that a scale in practice is; beyond that the exponent form keeps every digit.
    for (int decimals = 0; decimals <= 17; ++decimals) {
        std::snprintf(text, sizeof text, "%.*f", decimals, denominator);
        if (std::strtod(text, nullptr) == denominator) return std::string("1/") + text;
    }
    std::snprintf(text, sizeof text, "%.17g", denominator);
    return std::string("1/") + text;
}

std::optional<std::string> groupScaleLabel(int group) {
    const std::optional<DrawingGroups>& groups = layerNameTable().drawingGroups();
    if (!groups || group < 0 || group >= kLayerGroups) return std::nullopt;
    const std::optional<double>& scale = groups->groups[group].scale;
    if (!scale) return std::nullopt;
    return "S=" + scaleFraction(*scale);
}

std::string popupText(int group, int index) {
    std::string text = fcstrL(group, index);
    if (!CM::blShowGroupScale) return text;
    if (const std::optional<std::string> label = groupScaleLabel(group)) text += "　" + *label;
    return text;
}
