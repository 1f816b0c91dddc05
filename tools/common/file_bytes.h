// Whole files as bytes, for the tools, the benchmarks and the tests: read to
// their end, whatever their kind (a file that grows while it is read, or one of
// /proc whose size says 0, gives what it holds). The demo's own layers read
// through the platform's reader instead, which takes regular files only and
// refuses one larger than its caller allows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The bytes of the file at `path`; none when it cannot be read.
std::vector<std::uint8_t> ReadFileBytes(const std::string& path);

// The file at `path` as text, byte for byte; empty when it cannot be read.
std::string ReadTextFile(const std::string& path);

// Writes `bytes` to `path`, replacing what was there; false when it cannot.
bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
