#pragma once
// Reads the active layer-name file (a Jw_cad settings file) into the layer-name table.
void fcReadLayName();
