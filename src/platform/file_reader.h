// Reading one whole file into memory, for the platform layers that hand a file's
// bytes to a library (the JPEG decoder, the module player). Only a regular file
// is read: a FIFO, a device, a directory or a socket is refused without waiting
// for it. The caller names the largest size it will take, and may look at the
// first bytes before the rest is read. No exceptions; one allocation per file.
#pragma once

#include <cstddef>

#include "common/owned_array.h"

// A file's bytes, owned: released with the struct, or earlier by FreeFileBytes.
struct FileBytes {
  OwnedArray<unsigned char> Data;  // never null after a successful read, even for an empty file
  std::size_t Size = 0;
};

// The most bytes a caller may look at before the rest of a file is read.
constexpr std::size_t FilePrefixLimit = 64;

struct FileReadRules {
  // A file larger than this is refused before anything is allocated or read.
  std::size_t MaxSize = 0;
  // When set, called with the first PrefixSize bytes of the file (all of it
  // when it is shorter) before the rest is read; false refuses the file.
  bool (*PrefixAccepted)(const unsigned char* prefix, std::size_t size) = nullptr;
  std::size_t PrefixSize = 0;  // at most FilePrefixLimit
};

// From now on a relative `path` is read from `folder` instead of the working
// folder (absolute paths are read as they are). False, with nothing changed,
// when `folder` cannot be opened as a folder. Called once at start-up, before
// any file is read.
bool ReadFilesFrom(const char* folder);

// Reads the whole regular file `path` into `bytes` under `rules`. False, with
// nothing held, when the file is missing or unreadable, not a regular file,
// larger than the rules allow, refused by the prefix check, shorter when read
// than it was when opened, or when the memory for it cannot be had.
bool ReadRegularFile(const char* path, const FileReadRules& rules, FileBytes* bytes);

// Releases the bytes and leaves `bytes` empty. Safe on empty bytes and twice.
void FreeFileBytes(FileBytes* bytes);
