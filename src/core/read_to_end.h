#pragma once
// Reading a file in chunks, shared by the file stores: an error at any point, or more bytes than
// the caller allows, fails the whole read, so a cut-short file is never taken as whole.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

// Reads up to `size` bytes into `buffer`: the number read, 0 at the end of the file, or nothing
// on an error.
using ChunkReader = std::function<std::optional<std::size_t>(char* buffer, std::size_t size)>;

std::optional<std::string> readToEnd(const ChunkReader& readChunk, std::size_t maxBytes);

// The first `count` bytes, or all of a shorter file; an error at any point fails the read.
std::optional<std::string> readStart(const ChunkReader& readChunk, std::size_t count);
