// Running out of memory for the pictures: LoadAssets stops and says so, and the
// demo shows its message and ends. This program replaces the array forms of
// operator new and delete to refuse the pictures' buffers on request.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "driver/run_demo.h"
#include "fake_jpeg_layer.h"
#include "fake_log.h"
#include "fake_platform.h"
#include "pictures/assets.h"

namespace {

constexpr std::size_t FrameBytes = AnimFramePixels * sizeof(Pixel32);
constexpr std::size_t BackgroundBytes = FrameBufferPixels * sizeof(Pixel32);

// Array allocations of RefusedSize bytes are refused once RefuseAfter of them
// have been given.
std::size_t RefusedSize = 0;
int RefuseAfter = 0;
int GivenOfRefusedSize = 0;

void RefuseFrom(std::size_t size, int after) {
  RefusedSize = size;
  RefuseAfter = after;
  GivenOfRefusedSize = 0;
}

int OpenedFiles() {
  int opened = 0;
  for (const std::string& call : FakeLogCalls()) opened += call.rfind("JpegReadInfo ", 0) == 0 ? 1 : 0;
  return opened;
}

}  // namespace

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  if (size == RefusedSize && GivenOfRefusedSize++ >= RefuseAfter) return nullptr;
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size) {
  void* block = operator new[](size, std::nothrow);
  if (block == nullptr) std::abort();
  return block;
}
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }

namespace {

// First in the file: its child process starts with no picture allocated yet.
TEST(LoadAssetsOutOfMemory, TheDemoShowsItsMessageAndEndsWithCodeZero) {
  ResetFakePlatform();
  FakeJpegReset();
  RefuseFrom(FrameBytes, 0);
  // The pictures load after the cursor is hidden and before the music plays.
  const std::vector<std::string> last = {
      "ShowCursor 0", "ShowCursor 1", std::string("MessageBox Error: ") + NotEnoughMemoryText, "Free", "ExitProcess 0"};
  EXPECT_EXIT(RunDemo(), ::testing::ExitedWithCode(0), ::testing::ContainsRegex(ExactlyTheseLines(last).substr(1)));
}

// One process, one store of pictures: the steps build on each other.
TEST(LoadAssetsOutOfMemory, StopsAtThePictureWithoutMemoryAndReportsIt) {
  FakeLogReset();
  FakeJpegReset();
  RefuseFrom(FrameBytes, 49);  // the 50th frame gets no buffer
  EXPECT_FALSE(LoadAssets());
  EXPECT_EQ(OpenedFiles(), 49);

  FakeLogReset();
  RefuseFrom(BackgroundBytes, 0);  // every frame now has its buffer, the background none
  EXPECT_FALSE(LoadAssets());
  EXPECT_EQ(OpenedFiles(), AnimFrameCount);

  FakeLogReset();
  RefuseFrom(0, 0);
  EXPECT_TRUE(LoadAssets());
  EXPECT_EQ(OpenedFiles(), AnimFrameCount + 1);
  EXPECT_NE(Pictures.Background, nullptr);
}

}  // namespace
