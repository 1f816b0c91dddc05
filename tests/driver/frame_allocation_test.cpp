// The frame loop allocates nothing: every allocation of a run of the demo with
// many frames happens in a run with few frames too.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "display/display_device.h"
#include "driver/driver_state.h"
#include "driver/run_demo.h"
#include "fake_log.h"
#include "fake_screen.h"
#include "fake_window.h"
#include "scene/compose.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*));
#define DEMO_COUNT_MALLOC 1
#endif

namespace {

std::atomic<bool> Counting{false};
std::atomic<long> Allocations{0};

void* CountedAllocation(std::size_t size) {
  if (Counting) ++Allocations;
  return std::malloc(size == 0 ? 1 : size);
}

#ifdef DEMO_COUNT_MALLOC
// Under AddressSanitizer every malloc, calloc and new passes this hook.
void CountMalloc(const volatile void*, std::size_t) {
  if (Counting) ++Allocations;
}
#endif

long AllocationsInRunOf(int frames) {
  FakeLogReset();
  FakeWindowReset();
  FakeScreenReset();
  FakeWindowSetLogging(false);
  FakeScreenSetLogging(false);
  Driver = DriverState{};
  DemoDisplay = DisplayState{};
  FakeQueueOtherEvents(frames - 1);
  FakeQueueEvent(WindowEventKind::KeyDown, WindowKeyEscape);

  Allocations = 0;
  Counting = true;
  RunDemo();
  Counting = false;
  EXPECT_EQ(FakeScreenFlips(), frames);
  return Allocations;
}

TEST(FrameLoop, AllocatesNothing) {
#ifdef DEMO_COUNT_MALLOC
  __sanitizer_install_malloc_and_free_hooks(CountMalloc, nullptr);
#endif
  AllocationsInRunOf(3);  // lets everything that is made once be made
  const long few = AllocationsInRunOf(10);
  const long many = AllocationsInRunOf(400);
  EXPECT_EQ(many, few);
}

// A run of the loop lasts a second or two, so it sees only the blurred start.
// Composing the later scene (animation frames, chat pages early and late, the
// largest DemoTime) allocates nothing either.
TEST(FrameLoop, ComposingAnyLaterFrameAllocatesNothing) {
#ifdef DEMO_COUNT_MALLOC
  __sanitizer_install_malloc_and_free_hooks(CountMalloc, nullptr);
#endif
  AllocationsInRunOf(3);  // pictures loaded, font built
  static Pixel32 frame[FrameBufferPixels];
  ComposeFrame(10000, frame);
  Allocations = 0;
  Counting = true;
  for (std::uint32_t t : {0u, 4500u, 7200u, 8250u, 10000u, 229350u, 3600000u, 4294967295u}) ComposeFrame(t, frame);
  Counting = false;
  EXPECT_EQ(Allocations, 0);
}

// The counter sees allocations at all.
TEST(FrameLoop, CounterCountsAllocations) {
  Allocations = 0;
  Counting = true;
  int* p = new int(3);
  Counting = false;
  delete p;
  EXPECT_GE(Allocations, 1);
}

}  // namespace

void* operator new(std::size_t size) {
  void* p = CountedAllocation(size);
  if (p == nullptr) std::abort();
  return p;
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocation(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocation(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
