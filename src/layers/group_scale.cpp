#include "layers/group_scale.h"

#include <cmath>
#include <cstdint>

#include "core/number_text.h"
#include "core/shared_state.h"
#include "layers/layer_names.h"

namespace {

// Whether `text`, the value to `decimals` places (17 at most), reads back as `value`. Its digits
// n make n / 10^decimals; while n and 10^decimals are both doubles exactly, their quotient is
// rounded once, just as reading the text is. Beyond 2^53 the text is within half a unit of the
// last place of `value`, closer than its neighbours, so it reads back as it.
bool readsBackAs(const std::string& text, int decimals, double value) {
    constexpr std::uint64_t kExactLimit = std::uint64_t{1} << 53;
    constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,
                                       1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17};
    std::uint64_t digits = 0;
    for (const char c : text) {
        if (c == '-' || c == '.') continue;
        digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
        if (digits > kExactLimit) return true;
    }
    const double magnitude = static_cast<double>(digits) / kPowersOfTen[decimals];
    return (text.front() == '-' ? -magnitude : magnitude) == value;
}

}  // namespace

std::string scaleFraction(double denominator) {
    // Fixed notation: a scale reads "1/100000", never "1/1e+05". 17 decimals hold any double
    // that a scale in practice is; beyond that the exponent form keeps every digit.
    if (!std::isfinite(denominator)) return "1/" + fixedText(denominator, 0);
    for (int decimals = 0; decimals <= 17; ++decimals) {
        const std::string text = fixedText(denominator, decimals);
        if (readsBackAs(text, decimals, denominator)) return "1/" + text;
    }
    return "1/" + significantText(denominator, 17);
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
