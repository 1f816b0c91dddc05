/*
 * Mends output files whose writing failed. CloseKeepingDescriptor closes a stream but keeps a
 * descriptor; CutOrRemove trims the file to its header and whole records, or else removes it
 * through RemoveRegularFile; and UnfinishedText words the outcome. StampOf and
 * RemoveIfWrittenSince tell whether another program wrote a path since a stamp was taken.
 */
#include "unfinished_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

bool IsRegularFile(int fd) {
  struct stat st {};
  return fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// Cuts the regular file behind `fd` to its `headerBytes` and the whole records
// of `recordBytes` that follow, at most `records` of them. The number of records
// kept, or -1 when the file holds less than its header or cannot be cut.
std::int64_t CutToWholeRecords(int fd, std::uint64_t headerBytes, std::uint64_t recordBytes, std::uint64_t records) {
  struct stat st {};
  if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  const auto size = static_cast<std::uint64_t>(st.st_size);
  if (size < headerBytes) return -1;
  // With a 34-byte header, 100-byte records and 334 bytes on disk, (334 - 34) / 100 = 3 whole
  // records stay and a torn fourth is cut off; recordBytes must not be zero.
  std::uint64_t whole = (size - headerBytes) / recordBytes;
  if (whole > records) whole = records;
  if (ftruncate(fd, static_cast<off_t>(headerBytes + whole * recordBytes)) != 0) return -1;
  return static_cast<std::int64_t>(whole);
}

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

}  // namespace

int CloseKeepingDescriptor(std::FILE* file, int& error) {
  // The dup comes before fclose, which closes the stream's own descriptor; each step keeps only
  // the first errno in `error`.
  const int fd = dup(fileno(file));
  if (fd < 0 && error == 0) error = errno;
  if (std::fflush(file) != 0 && error == 0) error = errno;
  if (std::fclose(file) != 0 && error == 0) error = errno;
  return fd;
}

Unfinished CutOrRemove(int fd, const std::string& path, std::uint64_t headerBytes, std::uint64_t recordBytes,
                       std::uint64_t records, std::uint64_t& kept) {
  // A pipe or device can be neither cut nor removed, so it is left alone; an fd of -1 goes
  // straight to removal by path.
  if (fd >= 0 && !IsRegularFile(fd)) return Unfinished::Untouched;
  const std::int64_t whole = fd >= 0 ? CutToWholeRecords(fd, headerBytes, recordBytes, records) : -1;
  if (whole < 0) return RemoveRegularFile(path);
  kept = static_cast<std::uint64_t>(whole);
  return Unfinished::Shortened;
}

bool WriteAtStart(int fd, const void* bytes, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  for (std::size_t done = 0; done < size;) {
    // pwrite writes at an explicit offset and leaves the descriptor's offset alone; EINTR retries,
    // and a zero-byte write counts as failure.
    const ssize_t n = pwrite(fd, p + done, size - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

Unfinished RemoveRegularFile(const std::string& path) {
  struct stat st {};
  // lstat does not follow a link, so a link at `path` is reported Untouched and not removed.
  if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return Unfinished::Untouched;
  return unlink(path.c_str()) == 0 ? Unfinished::Removed : Unfinished::Left;
}

std::string UnfinishedText(const std::string& path, Unfinished what, const std::string& kept) {
  switch (what) {
    case Unfinished::Untouched:
      break;
    case Unfinished::Shortened:
      return "; " + path + " keeps " + kept;
    case Unfinished::Removed:
      return "; " + path + " was removed";
    case Unfinished::Left:
      return "; " + path + " is incomplete and could not be removed";
  }
  return "";
}

FileStamp StampOf(const std::string& path) {
  FileStamp stamp;
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return stamp;
  stamp.exists = true;
  stamp.device = st.st_dev;
  stamp.inode = st.st_ino;
  stamp.modified = st.st_mtim;
  stamp.changed = st.st_ctim;
  return stamp;
}

Unfinished RemoveIfWrittenSince(const std::string& path, const FileStamp& before) {
  const FileStamp now = StampOf(path);
  // Device, inode and both times unchanged means the file was neither replaced nor written;
  // otherwise, a newly made file included, it goes to RemoveRegularFile.
  if (before.exists && now.exists && now.device == before.device && now.inode == before.inode &&
      SameTime(now.modified, before.modified) && SameTime(now.changed, before.changed)) {
    return Unfinished::Untouched;
  }
  return RemoveRegularFile(path);
}
