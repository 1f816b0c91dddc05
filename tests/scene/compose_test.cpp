// The animation overlay and the composed frame over made-up pictures.
#include "scene/compose.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "scene/anim_overlay.h"
#include "scene/focus_blur.h"
#include "scene_pictures.h"

namespace {

using Picture = std::vector<Pixel32>;
// Every canvas starts filled with this colour, so any pixel still holding it was left unwritten by
// the call under test.
constexpr Pixel32 Canvas = 0x00123456;

// Frame buffers are row-major with rows of ScreenWidth pixels, so (x, y) is at index y *
// ScreenWidth + x.
Pixel32 At(const Picture& frame, int x, int y) { return frame[y * ScreenWidth + x]; }

TEST(DrawAnimFrame, CopiesTheFrameIntoItsWindowAndNothingElse) {
  // While this lives, the picture set holds FramePixel patterns, so each copied pixel shows which
  // frame and index it came from.
  ScenePictures pictures;
  for (int frame : {0, 1, 133}) {
    SCOPED_TRACE(frame);
    Picture canvas(FrameBufferPixels, Canvas);
    DrawAnimFrame(frame, canvas.data());
    EXPECT_EQ(At(canvas, 0, 331), FramePixel(frame, 0));
    EXPECT_EQ(At(canvas, 176, 331), FramePixel(frame, 176));
    // The window is 177 columns (0 to 176) by 138 rows (331 to 468), so its bottom-left pixel is
    // source index 137 * 177 = 24249.
    EXPECT_EQ(At(canvas, 0, 468), FramePixel(frame, 137 * 177));
    EXPECT_EQ(At(canvas, 176, 468), FramePixel(frame, AnimFramePixels - 1));
    int changed = 0;
    for (int y = 0; y < ScreenHeight; ++y) {
      for (int x = 0; x < ScreenWidth; ++x) {
        const bool inside = x <= 176 && y >= 331 && y <= 468;
        if (inside) {
          ASSERT_EQ(At(canvas, x, y), FramePixel(frame, (y - 331) * 177 + x));
          ++changed;
        } else {
          ASSERT_EQ(At(canvas, x, y), Canvas) << x << "," << y;
        }
      }
    }
    // The window holds 177 * 138 = 24426 pixels, so this also pins AnimFramePixels to exactly the
    // pixels written.
    EXPECT_EQ(changed, AnimFramePixels);
  }
}

TEST(DrawAnimFrame, CopiesAllThirtyTwoBits) {
  ScenePictures pictures;
  // A set top byte must reach the canvas unchanged, so a copy that masked or blended on it would
  // fail here.
  pictures.Frames[5][0] = 0xFF000001;
  Picture canvas(FrameBufferPixels, Canvas);
  DrawAnimFrame(5, canvas.data());
  EXPECT_EQ(At(canvas, 0, 331), 0xFF000001u);
}

// What the composed frame must hold at `time`, apart from the chat page, which
// is drawn from column 180 on and is the chat's own business.
Picture ExpectedLeftOfChat(const ScenePictures& pictures, int radius, int frame) {
  // Built the way ComposeFrame must layer: the blurred background first, then the frame on top; a
  // frame of -1 skips the overlay.
  Picture expected(FrameBufferPixels);
  FocusBlur(radius, pictures.Background.data(), expected.data());
  if (frame >= 0) DrawAnimFrame(frame, expected.data());
  return expected;
}

TEST(ComposeFrame, DrawsTheLayersTheTimelineAsksFor) {
  ScenePictures pictures;
  struct Case {
    std::uint32_t time;
    int radius, frame;
    bool chat;
  };
  // From time 4501 on the radius is 0, which the blur treats as a plain copy; 4294967295 checks
  // the largest time without wrapping.
  const std::vector<Case> cases = {
      {0, 1000, -1, false}, {1000, 512, -1, false}, {3000, 64, -1, false}, {4500, 1, -1, false},
      {4501, 0, -1, false}, {7199, 0, -1, false},   {7200, 0, -1, true},   {8250, 0, 0, true},
      {10000, 0, 1, true},  {227700, 0, 133, true}, {229350, 0, 0, true},  {4294967295u, 0, 55, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    Picture frame(FrameBufferPixels, Canvas);
    ComposeFrame(c.time, frame.data());
    const Picture expected = ExpectedLeftOfChat(pictures, c.radius, c.frame);
    if (!c.chat) {
      // No chat page yet: every pixel is known.
      EXPECT_EQ(frame, expected);
      continue;
    }
    // Only columns 0 to 179 are compared, since the chat page may draw anything from column 180
    // on.
    for (int y = 0; y < ScreenHeight; ++y) {
      for (int x = 0; x < 180; ++x) ASSERT_EQ(At(frame, x, y), At(expected, x, y)) << x << "," << y;
    }
  }
}

TEST(ComposeFrame, RewritesEveryPixelTheSameWayEachTime) {
  ScenePictures pictures;
  for (std::uint32_t time : {0u, 2000u, 10000u, 4294967295u}) {
    // The two buffers start different, so equal results show ComposeFrame writes every pixel and
    // ignores what was there.
    Picture first(FrameBufferPixels, 0x00000000), second(FrameBufferPixels, 0x00FFFFFF);
    ComposeFrame(time, first.data());
    ComposeFrame(time, second.data());
    EXPECT_EQ(first, second) << time;
  }
}

}  // namespace
