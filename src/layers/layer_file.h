#pragma once
// Reads the active layer-name file (a Jw_cad settings file) into the layer-name table.
#include <functional>
#include <string>

#include "layers/layer_file_parser.h"

void fcReadLayName();

// Steps after the file's selection: defaults for a missing file, a message box for one that
// cannot be opened, otherwise every layer-name line goes to `store`. An exception ends the
// reading and is shown; the rows stored before it stay.
void readLayerNameFile(const std::string& path, const std::function<void(LayerNameLine&&)>& store);
