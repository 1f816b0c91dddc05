// The fixed timeline: blur radius, animation frame and chat page from DemoTime.
#include "scene/timeline.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Marks a time with no animation frame or no chat page yet.
constexpr int None = -1;

TEST(Timeline, Schedule) {
  struct Row {
    std::uint32_t time;
    int radius, frame, page;
  };
  // The rows imply pages every 1800 from 7200 and frames every 1650 from 8250 over 134 frames,
  // e.g. (229350 - 8250) / 1650 = 134 wraps to frame 0.
  const std::vector<Row> schedule = {
      {0, 1000, None, None},   {250, 857, None, None}, {500, 729, None, None}, {688, 641, None, None},
      {689, 640, None, None},  {691, 640, None, None}, {750, 614, None, None}, {1000, 512, None, None},
      {2000, 216, None, None}, {3000, 64, None, None}, {4000, 8, None, None},  {4500, 1, None, None},
      {4501, 0, None, None},   {7199, 0, None, None},  {7200, 0, None, 0},     {8249, 0, None, 0},
      {8250, 0, 0, 0},         {9000, 0, 0, 1},        {9899, 0, 0, 1},        {9900, 0, 1, 1},
      {10000, 0, 1, 1},        {227700, 0, 133, 122},  {229350, 0, 0, 123},    {4294967295u, 0, 55, 2386088},
  };
  for (const Row& row : schedule) {
    SCOPED_TRACE(row.time);
    EXPECT_EQ(BlurRadiusAt(row.time), row.radius);
    EXPECT_EQ(AnimFrameAt(row.time), row.frame);
    EXPECT_EQ(ChatPageAt(row.time), row.page);
  }
}

TEST(Timeline, RadiusFallsThroughEveryValueAndNeverReturns) {
  // Starts above 1000 so the first radius only has to be at most 1000.
  int previous = 1001;
  std::vector<bool> seen(1001, false);
  for (std::uint32_t t = 0; t <= 4500; ++t) {
    const int radius = BlurRadiusAt(t);
    ASSERT_LE(radius, previous) << t;
    ASSERT_GE(radius, 1) << t;
    seen[radius] = true;
    previous = radius;
  }
  // Every radius from 1 to 1000 must appear, so the fall skips no value between 0 and 4500.
  for (int r = 1; r <= 1000; ++r) EXPECT_TRUE(seen[r]) << r;
  // Sampled over the rest of the 32-bit range: the cube is far below 1.
  for (std::uint64_t t = 4501; t <= 0xFFFFFFFFu; t += 65521) EXPECT_EQ(BlurRadiusAt(static_cast<std::uint32_t>(t)), 0);
}

}  // namespace
