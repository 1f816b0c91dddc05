// Files that no picture and no module can be, handed to both real layers: a
// FIFO, a directory, a file larger than any of its kind and a link to an endless
// device. Each is refused at once, without waiting for a writer, without reading
// it and without asking for its size in memory; the picture's destination stays
// as it was and the module's load says false. Every call runs in a child process
// with a deadline, so that a reader that blocks or aborts fails its case instead
// of hanging or ending the whole suite.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "demo_process.h"
#include "driver/music_module.h"
#include "jpeg_fixtures.h"
#include "pictures/jpeg_picture.h"
#include "platform/sound_layer.h"
#include "platform/sound_layer_xm_check.h"

namespace {

const std::string RealPicture = std::string(DEMO_RUN_DIR) + "/data/tausta.jpg";
const std::string RealModule = std::string(DEMO_RUN_DIR) + "/modi.xm";
constexpr int PictureWidth = 640, PictureHeight = 480;
constexpr Pixel32 Untouched = 0xDEADBEEF;

// Bytes this process has read through read() and its kin so far; -1 where the
// kernel does not count them.
long long BytesReadSoFar() {
  std::FILE* io = std::fopen("/proc/self/io", "r");
  if (io == nullptr) return -1;
  long long bytes = -1;
  char line[128];
  while (std::fgets(line, sizeof line, io) != nullptr) {
    if (std::sscanf(line, "rchar: %lld", &bytes) == 1) break;
  }
  std::fclose(io);
  return bytes;
}

int OpenFileCount() {
  int count = 0;
  if (DIR* fds = opendir("/proc/self/fd")) {
    while (readdir(fds) != nullptr) ++count;
    closedir(fds);
  }
  return count;
}

// What a child reports through its exit code: codes of their own, apart from
// the 0 of an orderly exit and the 1 of a sanitizer's report.
enum Outcome : int {
  Refused = 40,        // refused, nothing touched, nothing read, nothing left open
  Accepted = 41,       // the layer took the file (a picture: the destination changed)
  ReadTooMuch = 42,    // refused only after reading a large part of it
  LeftAFileOpen = 43,  // refused, but a descriptor stays open
  LayerStuck = 44,     // the real file loads no longer after the refusal
};
constexpr int Hung = -1;  // still running at the deadline, killed

const char* Describe(int code) {
  switch (code) {
    case Refused:
      return "refused";
    case Accepted:
      return "accepted";
    case ReadTooMuch:
      return "read a large part of the file first";
    case LeftAFileOpen:
      return "left a file open";
    case LayerStuck:
      return "the real file no longer loads after it";
    case Hung:
      return "hung until killed";
    default:
      return "ended otherwise (a crash, an abort, a sanitizer's report or an exit of its own)";
  }
}

// Runs `load` in a child process and gives its exit code, or Hung when it has
// not ended within `deadlineSeconds`.
int RunInChild(const std::function<Outcome()>& load, int deadlineSeconds = 10) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) _exit(load());
  if (pid < 0) return -2;
  return WaitForDemoExit(pid, deadlineSeconds);
}

// More than any refusal needs: the reader may look at a few bytes, never at
// the file's body.
constexpr long long ReadAllowance = 64 * 1024;

// Loads `path` as a picture, then the real background to see that the layer
// still works, judging the refusal by what was touched, read and left open.
Outcome LoadAsPicture(const std::string& path) {
  std::vector<Pixel32> picture(PictureWidth * PictureHeight, Untouched);
  const int openBefore = OpenFileCount();
  const long long readBefore = BytesReadSoFar();
  const bool loaded = LoadJpegPicture(path.c_str(), picture.data(), PictureWidth, PictureHeight);
  const long long readAfter = BytesReadSoFar();
  if (loaded || picture != std::vector<Pixel32>(picture.size(), Untouched)) return Accepted;
  if (readBefore >= 0 && readAfter - readBefore > ReadAllowance) return ReadTooMuch;
  if (OpenFileCount() != openBefore) return LeftAFileOpen;
  if (!LoadJpegPicture(RealPicture.c_str(), picture.data(), PictureWidth, PictureHeight)) return LayerStuck;
  return Refused;
}

// The same for the module on the real sound layer.
Outcome LoadAsModule(const std::string& path) {
  const int openBefore = OpenFileCount();
  const long long readBefore = BytesReadSoFar();
  const bool loaded = SoundLoadModule(path.c_str(), MusicPlayback);
  const long long readAfter = BytesReadSoFar();
  if (loaded) return Accepted;
  if (readBefore >= 0 && readAfter - readBefore > ReadAllowance) return ReadTooMuch;
  if (OpenFileCount() != openBefore) return LeftAFileOpen;
  if (!SoundLoadModule(RealModule.c_str(), MusicPlayback)) return LayerStuck;
  SoundFree();
  return Refused;
}

// A sparse file of `size` bytes, zeros but for `start` at its beginning: it
// takes no room on the disk.
bool MakeSparseFile(const std::string& path, long long size, const std::string& start = "") {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return false;
  bool ok = write(fd, start.data(), start.size()) == static_cast<ssize_t>(start.size());
  ok = ftruncate(fd, static_cast<off_t>(size)) == 0 && ok;
  return close(fd) == 0 && ok;
}

struct Kind {
  const char* what;
  std::function<bool(const std::string& path)> make;
};

const Kind NotFilesOfTheirKind[] = {
    {"a FIFO (no writer ever comes)", [](const std::string& p) { return mkfifo(p.c_str(), 0600) == 0; }},
    {"a directory", [](const std::string& p) { return mkdir(p.c_str(), 0700) == 0; }},
    {"a 4 GB sparse file", [](const std::string& p) { return MakeSparseFile(p, 4LL << 30); }},
    {"a link to /dev/zero", [](const std::string& p) { return symlink("/dev/zero", p.c_str()) == 0; }},
};

TEST(RefusedFiles, NeitherAPictureNorTheModuleIsReadFromWhatCannotBeOne) {
  ASSERT_TRUE(LoadJpegPicture(RealPicture.c_str(), std::vector<Pixel32>(PictureWidth * PictureHeight).data(),
                              PictureWidth, PictureHeight));
  ScratchFolder folder;
  for (const Kind& kind : NotFilesOfTheirKind) {
    const std::string picture = folder.File("tausta.jpg");
    const std::string module = folder.File("modi.xm");
    ASSERT_TRUE(kind.make(picture)) << kind.what;
    ASSERT_TRUE(kind.make(module)) << kind.what;
    const int asPicture = RunInChild([&] { return LoadAsPicture(picture); });
    const int asModule = RunInChild([&] { return LoadAsModule(module); });
    EXPECT_EQ(asPicture, Refused) << kind.what << " as a picture: " << Describe(asPicture);
    EXPECT_EQ(asModule, Refused) << kind.what << " as the module: " << Describe(asModule);
    for (const std::string& path : {picture, module}) {
      if (std::remove(path.c_str()) != 0) rmdir(path.c_str());
    }
  }
}

// The harness itself tells a load from a refusal: the real files load in it.
TEST(RefusedFiles, TheRealPictureAndModuleLoadInTheSameHarness) {
  EXPECT_EQ(RunInChild([] { return LoadAsPicture(RealPicture); }), Accepted);
  EXPECT_EQ(RunInChild([] { return LoadAsModule(RealModule); }), Accepted);
}

// A file of a module's size that does not start with the XM signature is
// refused after a look at its first bytes; one that has it is read whole (and
// refused by the structural check, being zeros after it). The second half shows
// that the count of bytes read would catch a reader that reads first.
TEST(RefusedFiles, TheModuleSignatureIsCheckedBeforeTheFileIsReadWhole) {
  if (BytesReadSoFar() < 0) GTEST_SKIP() << "the kernel does not count the bytes a process reads";
  ScratchFolder folder;
  const long long size = static_cast<long long>(XmFileSizeLimit);
  const std::string noSignature = folder.File("wav.xm");
  const std::string signature = folder.File("zeros.xm");
  ASSERT_TRUE(MakeSparseFile(noSignature, size, "RIFF....WAVEfmt "));
  ASSERT_TRUE(MakeSparseFile(signature, size, "Extended Module: "));

  long long before = BytesReadSoFar();
  EXPECT_FALSE(SoundLoadModule(noSignature.c_str(), MusicPlayback));
  EXPECT_LT(BytesReadSoFar() - before, ReadAllowance);

  before = BytesReadSoFar();
  EXPECT_FALSE(SoundLoadModule(signature.c_str(), MusicPlayback));
  EXPECT_GE(BytesReadSoFar() - before, size);
  SoundFree();
}

}  // namespace
