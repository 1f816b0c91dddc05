// A structural check of an XM (FastTracker II) module held in memory, made before
// the module is handed to the player: the player itself loads cut-off files
// leniently and would play a truncated module with its missing samples silent.
#pragma once

#include <cstddef>

// The largest XM file taken. This demo's module is 0.4 MB. In an XM file the
// patterns come to at most about 10 MB (256 patterns of 256 rows, 32 channels,
// 5 bytes a note); the rest is sample data, which the tracker the format was
// made for held whole in a PC's memory, so modules made for playback stay within
// a few tens of MB. 64 MB is well above them and refuses a file of gigabytes, or
// an endless one, before anything is read.
constexpr std::size_t XmFileSizeLimit = std::size_t{64} << 20;

// Every XM file starts with these 17 bytes.
constexpr std::size_t XmSignatureLength = 17;

// True when the `size` bytes at `data` start with the XM signature: the check
// made on a file's first bytes before the rest of it is read.
bool XmSignatureMatches(const unsigned char* data, std::size_t size);

// True when `data` starts with the XM signature and every pattern, instrument
// and sample the headers announce lies wholly inside the `size` bytes.
bool XmModuleIsComplete(const unsigned char* data, std::size_t size);
