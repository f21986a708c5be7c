#pragma once
// Reads the active layer-name file into the layer-name table: a Jw_cad settings file (its
// LAYNAM_ lines) or a Jw_cad drawing (.jww, the names it holds).
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "layers/layer_file_parser.h"
#include "layers/layer_names.h"

// Settings files are a few kilobytes and drawings rarely more than tens of megabytes; a larger
// file (a video or disk image chosen by mistake) is not read into memory but treated as one
// that cannot be opened.
constexpr std::size_t kLayerFileMaxBytes = std::size_t{64} << 20;

void fcReadLayName();

enum class LayerFileReading {
    read,        // the names went to the table
    missing,     // no such file: the defaults went to the table
    cannotOpen,  // the table is unchanged
    unusable,    // a drawing that does not read: the table is unchanged, the reason logged
};

// How a file that exists but cannot be opened is handled: the user is told at start-up and on
// a choice of theirs; a reading after a change on disk is simply tried again later.
enum class OpenFailure { tellUser, quiet };

// Steps after the file's selection: defaults for a missing file, a message box for one that
// cannot be opened or is larger than kLayerFileMaxBytes, otherwise the file's rows go to
// `store`. An exception ends the reading and is shown; the rows stored before it stay.
// With `groups`, a reading that gives names also gives the drawing's groups there (nothing for
// a settings file).
// A relative `path` means the executable's folder (besideExecutable).
LayerFileReading readLayerNameFile(const std::string& path, const std::function<void(LayerNameLine&&)>& store,
                                   OpenFailure openFailure = OpenFailure::tellUser,
                                   std::optional<DrawingGroups>* groups = nullptr);

// Reads the active file (CM::strLayFile) again after it changed on disk, without a message box.
LayerFileReading fcRereadLayName();
