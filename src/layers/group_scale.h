#pragma once
// A group's scale as Jw_cad writes it, and the popup's text with the scale added.
#include <optional>
#include <string>

// "1/100" for a denominator of 100, "1/1.5" for 1.5: the shortest decimal that reads back as
// the same double.
std::string scaleFraction(double denominator);

// "S=1/100" for group `group` of the drawing whose names are shown; nothing when the names come
// from a layer-name file or the drawing's scale for that group is not usable.
std::optional<std::string> groupScaleLabel(int group);

// What the popup shows for entry `index` of row `group` (0: the group's name): the name, and
// with CM::blShowGroupScale a full-width space and the group's scale label where there is one.
std::string popupText(int group, int index);
