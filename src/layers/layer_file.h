#pragma once
// Reads the active layer-name file (a Jw_cad settings file) into the layer-name table.
#include <cstddef>
#include <functional>
#include <string>

#include "layers/layer_file_parser.h"

// Real Jw_cad settings files are a few kilobytes; a larger file (a video chosen by mistake) is
// not read into memory but treated as one that cannot be opened.
constexpr std::size_t kLayerFileMaxBytes = std::size_t{4} << 20;

void fcReadLayName();

// Steps after the file's selection: defaults for a missing file, a message box for one that
// cannot be read or is larger than kLayerFileMaxBytes, otherwise every layer-name line goes to
// `store`. An exception ends the reading and is shown; the rows stored before it stay.
void readLayerNameFile(const std::string& path, const std::function<void(LayerNameLine&&)>& store);
