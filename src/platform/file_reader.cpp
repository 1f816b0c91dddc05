#include "platform/file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// The folder relative paths are read from: the working folder until
// ReadFilesFrom names another, then that folder, held open for the process's life.
int FilesFolder = AT_FDCWD;

// Reads exactly `count` bytes, in as many reads as the system needs. False on
// an error and when the file ends first.
bool ReadExactly(int fd, unsigned char* into, std::size_t count) {
  // One read() moves at most about 2 GB; asking for less each time costs nothing.
  constexpr std::size_t MostPerRead = std::size_t{1} << 30;
  while (count > 0) {
    const ssize_t got = read(fd, into, count < MostPerRead ? count : MostPerRead);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    into += got;
    count -= static_cast<std::size_t>(got);
  }
  return true;
}

// The size of the regular file open as `fd`; false for anything else (a FIFO,
// a device, a directory, a socket) and for a file larger than `maxSize`.
bool RegularFileSize(int fd, std::size_t maxSize, std::size_t* size) {
  struct stat status;
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0) return false;
  if (static_cast<std::uintmax_t>(status.st_size) > maxSize) return false;
  *size = static_cast<std::size_t>(status.st_size);
  return true;
}

// Reads the open file of `size` bytes under `rules` into `bytes`.
bool ReadOpenFile(int fd, std::size_t size, const FileReadRules& rules, FileBytes* bytes) {
  unsigned char prefix[FilePrefixLimit];
  std::size_t prefixSize = 0;
  if (rules.PrefixAccepted != nullptr) {
    if (rules.PrefixSize > FilePrefixLimit) return false;
    prefixSize = rules.PrefixSize < size ? rules.PrefixSize : size;
    if (!ReadExactly(fd, prefix, prefixSize) || !rules.PrefixAccepted(prefix, prefixSize)) return false;
  }
  // One byte at least, so that even an empty file gives bytes to hold.
  OwnedArray<unsigned char> data = AllocateArray<unsigned char>(size > 0 ? size : 1);
  if (data == nullptr) return false;
  if (prefixSize > 0) std::memcpy(data.get(), prefix, prefixSize);
  if (!ReadExactly(fd, data.get() + prefixSize, size - prefixSize)) return false;
  bytes->Data = std::move(data);
  bytes->Size = size;
  return true;
}

}  // namespace

bool ReadFilesFrom(const char* folder) {
  const int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  if (FilesFolder != AT_FDCWD) close(FilesFolder);
  FilesFolder = fd;
  return true;
}

bool ReadRegularFile(const char* path, const FileReadRules& rules, FileBytes* bytes) {
  FreeFileBytes(bytes);
  // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come
  // (and some devices wait too); with it the open returns at once and fstat
  // tells what was opened.
  const int fd = openat(FilesFolder, path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  std::size_t size = 0;
  // A regular file is read the ordinary way: waiting for the disk is no harm.
  const int flags = fcntl(fd, F_GETFL);
  const bool ok = RegularFileSize(fd, rules.MaxSize, &size) && flags != -1 &&
                  fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 && ReadOpenFile(fd, size, rules, bytes);
  close(fd);
  return ok;
}

void FreeFileBytes(FileBytes* bytes) {
  bytes->Data.reset();
  bytes->Size = 0;
}
