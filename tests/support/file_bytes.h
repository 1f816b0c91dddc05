// Whole files as bytes, for tests that read what a program wrote or hand it
// files of their own making.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The bytes of the file at `path`; none when it cannot be read.
std::vector<std::uint8_t> ReadFileBytes(const std::string& path);

// Writes `bytes` to `path`, replacing what was there; false when it cannot.
bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
