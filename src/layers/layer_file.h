#pragma once
// Reads the active layer-name file into the layer-name table: a Jw_cad settings file (its
// LAYNAM_ lines) or a Jw_cad drawing (.jww, the names it holds).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "layers/layer_file_parser.h"
#include "layers/layer_names.h"

class FileStore;

// Settings files are a few kilobytes and drawings rarely more than tens of megabytes; a larger
// file (a video or disk image chosen by mistake) is not read into memory but treated as one
// that cannot be opened.
constexpr std::size_t kLayerFileMaxBytes = std::size_t{64} << 20;

// Selects the active file and reads it into the table. With a file worker installed the reading
// runs there, and the user, who is waiting, waits kLayerFileWaitMs at most: after that the
// program goes on with the names it has, logs why, and the file counts as unread (below).
constexpr std::uint32_t kLayerFileWaitMs = 3000;
void fcReadLayName();
// The active file's last reading did not finish (or could not start): the watch reads it.
bool activeLayerFileUnread();
void setActiveLayerFileUnread(bool unread);

enum class LayerFileReading {
    read,        // the names went to the table
    missing,     // no such file: the defaults went to the table
    cannotOpen,  // the table is unchanged
    unusable,    // a drawing that does not read: the table is unchanged, the reason logged
};

// Steps after the file's selection (at start-up and on a choice of the user's): defaults for a
// missing file, a message box for one that
// cannot be opened or is larger than kLayerFileMaxBytes, otherwise the file's rows go to
// `store`. An exception ends the reading and is shown; the rows stored before it stay.
// With `groups`, a reading that gives names also gives the drawing's groups there (nothing for
// a settings file).
// A relative `path` means the executable's folder (besideExecutable).
LayerFileReading readLayerNameFile(const std::string& path, const std::function<void(LayerNameLine&&)>& store,
                                   std::optional<DrawingGroups>* groups = nullptr);

// A layer-name file read without touching the table, the log or the screen, so that any thread
// may read it: what storeLayerFileContent then puts in the table on the user-interface thread.
struct LayerFileContent {
    LayerFileReading reading = LayerFileReading::cannotOpen;
    std::vector<LayerNameLine> lines;
    std::optional<DrawingGroups> groups;  // a drawing's
    std::string logLine;                  // for the diagnostic ring; empty for none
    std::string error;                    // an exception's text, shown as any other; empty for none
};
// The file at `path` as readLayerNameFile reads it again after a change on disk: no message box
// for a file that cannot be opened. `path` is used as it stands and `settingsFile` tells whether
// the program has run before: both are resolved by the caller, since any thread may call this.
LayerFileContent readLayerFileContent(FileStore& files, const std::string& path, const std::string& settingsFile);
// Into the table: the rows read, the defaults for a missing file; logs and shows what it carries.
LayerFileReading storeLayerFileContent(LayerFileContent content);
