// Output files whose writing stopped part-way, on a full disk or past a size
// limit: what reached the disk is cut back to whole records, so that no reader
// finds a torn one at the end and no header claims more than the file holds, or
// the file is removed.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

// What became of an output file that could not be written to its end.
enum class Unfinished {
  Untouched,  // nothing on disk to mend: never created, or a device or pipe
  Shortened,  // cut to the whole records that reached it (its header says so)
  Removed,    // it could not be mended, so it was removed
  Left,       // it could be neither mended nor removed: it is incomplete
};

// Flushes and closes `file`, giving a descriptor of the same file that stays
// open, to measure and mend it afterwards (the caller closes it). A failed flush
// or close, or no descriptor to be had (-1), sets `error` to its errno unless
// `error` already holds an earlier one.
int CloseKeepingDescriptor(std::FILE* file, int& error);

// After a failed write, with `fd` (or -1) the file at `path`: a device or pipe is
// Untouched; a regular file is cut to its `headerBytes` and the whole records of
// `recordBytes` that follow, at most `records` of them, and Shortened, with
// `kept` set to their number, or removed when it holds less than its header or
// cannot be cut.
Unfinished CutOrRemove(int fd, const std::string& path, std::uint64_t headerBytes, std::uint64_t recordBytes,
                       std::uint64_t records, std::uint64_t& kept);

// Writes `size` bytes at the start of the file, wherever its offset is.
bool WriteAtStart(int fd, const void* bytes, std::size_t size);

// Removes `path` when it names a regular file (not through a link): Removed, or
// Left when it could not be, or Untouched when there is no such regular file.
Unfinished RemoveRegularFile(const std::string& path);

// What is at a path before another program is to write there, to tell whether it did.
struct FileStamp {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  timespec modified{};
  timespec changed{};
};
FileStamp StampOf(const std::string& path);

// Removes `path` as RemoveRegularFile does, but only when it was made or written
// since `before` was taken: a file no one has touched is left Untouched.
Unfinished RemoveIfWrittenSince(const std::string& path, const FileStamp& before);

// The end of an error message telling what became of `path`: empty when it was
// untouched, else "; " and a sentence; `kept` says what a shortened file holds.
std::string UnfinishedText(const std::string& path, Unfinished what, const std::string& kept);
