// Blending glyphs into the canvas and laying out a line of text.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "chat/font.h"
#include "chat/glyph_blend.h"
#include "chat/glyph_blend_paths.h"
#include "chat/text_draw.h"

namespace {

TEST(GlyphBlendTest, BytesAtEachCoverage) {
  struct Case {
    std::uint8_t coverage;
    Pixel32 colour;
    Pixel32 canvas;
    Pixel32 result;
  };
  const Case cases[] = {
      // Black over white at coverage 0 to 3.
      {0, 0x000000, 0xFFFFFF, 0xFEFEFE},
      {1, 0x000000, 0xFFFFFF, 0xA9A9A9},
      {2, 0x000000, 0xFFFFFF, 0x545454},
      {3, 0x000000, 0xFFFFFF, 0x000000},
      // Full coverage gives floor(255 x colour / 256) whatever the canvas holds.
      {3, 0x3355CC, 0x123456, 0x3254CB},
      {3, 0x235274, 0xFFFFFF, 0x225173},
      {3, 0x000000, 0x808080, 0x000000},
      // Coverage 0 lowers every non-zero byte by one and leaves zeros.
      {0, 0x3355CC, 0x010080, 0x00007F},
      // Half-way values round down in each term separately.
      {1, 0x3355CC, 0xD4D4D4, 0x9CA8CF},
      {2, 0x235274, 0xD4D4D4, 0x5D7C93},
      // The top byte is blended like the others.
      {3, 0xFF000000, 0x00000000, 0xFE000000},
      {0, 0x00000000, 0xFF000000, 0xFE000000},
  };
  for (VectorPath path : GlyphBlendPaths) {
    if (!VectorPathAvailable(path)) continue;
    for (const Case& c : cases) {
      Pixel32 pixel = c.canvas;
      BlendGlyphRowWith(path, &c.coverage, &pixel, 1, c.colour);
      EXPECT_EQ(pixel, c.result) << VectorPathName(path) << std::hex << " coverage " << int{c.coverage} << " colour "
                                 << c.colour << " canvas " << c.canvas;
    }
  }
  for (const Case& c : cases) {
    Pixel32 pixel = c.canvas;
    BlendGlyphRow(&c.coverage, &pixel, 1, c.colour);
    EXPECT_EQ(pixel, c.result) << std::hex << "coverage " << int{c.coverage} << " colour " << c.colour << " canvas "
                               << c.canvas;
  }
}

// Every vector blend gives the same bytes as the plain one, for every coverage
// byte (also values a sheet should not hold), any colour and canvas, and rows of
// every length around its four-pixel steps.
TEST(GlyphBlendTest, EveryPathGivesThePlainBytes) {
  for (VectorPath path : GlyphBlendPaths) {
    if (path == VectorPath::Plain || !VectorPathAvailable(path)) continue;
    SCOPED_TRACE(VectorPathName(path));
    std::mt19937 random(12345);
    for (int count = 0; count <= 41; ++count) {
      for (int round = 0; round < 50; ++round) {
        std::vector<std::uint8_t> coverage(static_cast<size_t>(count));
        std::vector<Pixel32> plain(static_cast<size_t>(count));
        for (int j = 0; j < count; ++j) {
          coverage[static_cast<size_t>(j)] = static_cast<std::uint8_t>(round % 2 == 0 ? random() % 4 : random() % 256);
          plain[static_cast<size_t>(j)] = static_cast<Pixel32>(random());
        }
        std::vector<Pixel32> vector = plain;
        const Pixel32 colour = static_cast<Pixel32>(random());
        BlendGlyphRowWith(VectorPath::Plain, coverage.data(), plain.data(), count, colour);
        BlendGlyphRowWith(path, coverage.data(), vector.data(), count, colour);
        ASSERT_EQ(plain, vector) << "count " << count << " round " << round;
      }
    }
  }
}

// The same for whole cells, where a vector blend may step whole groups of pixels
// past the end of each row: the pixels beyond a row come out as they were.
TEST(GlyphBlendTest, EveryPathGivesThePlainBytesInCells) {
  for (VectorPath path : GlyphBlendPaths) {
    if (path == VectorPath::Plain || !VectorPathAvailable(path)) continue;
    SCOPED_TRACE(VectorPathName(path));
    std::mt19937 random(777);
    constexpr int Stride = 40;
    constexpr int Rows = 5;
    for (int width = 1; width <= 21; ++width) {
      for (int round = 0; round < 40; ++round) {
        std::vector<std::uint8_t> coverage(static_cast<size_t>(Stride * Rows + BlendRowOverrun));
        for (std::uint8_t& c : coverage)
          c = static_cast<std::uint8_t>(round % 4 == 0 ? random() % 256 : round % 4 == 1 ? 0 : random() % 4);
        std::vector<Pixel32> plain(static_cast<size_t>(Stride * Rows + BlendRowOverrun));
        for (Pixel32& p : plain) p = static_cast<Pixel32>(random());
        std::vector<Pixel32> vector = plain;
        const Pixel32 colour = static_cast<Pixel32>(random());
        BlendGlyphRowsWith(VectorPath::Plain, coverage.data(), Stride, plain.data(), Stride, width, Rows, colour);
        BlendGlyphRowsWith(path, coverage.data(), Stride, vector.data(), Stride, width, Rows, colour);
        ASSERT_EQ(plain, vector) << "width " << width << " round " << round;
      }
    }
  }
}

// The processor runs the best path; on x86 that is a vector one.
TEST(GlyphBlendTest, BestPathIsAvailable) {
  EXPECT_TRUE(VectorPathAvailable(GlyphBlendBestPath()));
  if (DEMO_VECTOR_X86) {
    EXPECT_NE(GlyphBlendBestPath(), VectorPath::Plain);
  }
}

class TextDrawTest : public ::testing::Test {
 protected:
  void SetUp() override { BuildDemoFont(); }
  void TearDown() override { BuildDemoFont(); }

  static std::vector<Pixel32> White() { return std::vector<Pixel32>(FrameBufferPixels, 0xFFFFFF); }

  // How far the pen moves over `text`: the widths of its glyphs, as the font
  // measured them in the sheet.
  static int Advance(const char* text) {
    int width = 0;
    for (const char* at = text; *at != '\0'; ++at) {
      const int slot = Font.FirstSlotOfChar[static_cast<std::uint8_t>(*at)];
      if (slot >= 0) width += Font.GlyphTable[slot].width;
    }
    return width;
  }

  // The bounding box of the pixels that differ from white.
  struct Box {
    int left = ScreenWidth, top = ScreenHeight, right = -1, bottom = -1;
  };
  static Box Changed(const std::vector<Pixel32>& canvas) {
    Box box;
    for (int i = 0; i < FrameBufferPixels; ++i) {
      if (canvas[static_cast<size_t>(i)] == 0xFFFFFF) continue;
      box.left = std::min(box.left, i % ScreenWidth);
      box.right = std::max(box.right, i % ScreenWidth);
      box.top = std::min(box.top, i / ScreenWidth);
      box.bottom = std::max(box.bottom, i / ScreenWidth);
    }
    return box;
  }
};

// A glyph writes its whole cell below the marker row, FontGlyphHeight - 1 rows
// from y: even the space darkens white to 0xFEFEFE.
TEST_F(TextDrawTest, GlyphCoversItsCell) {
  for (const char* text : {"a", " ", "ab", "\xd6"}) {
    std::vector<Pixel32> canvas = White();
    DrawTextLine(text, canvas.data(), 180, 63, 0x000000);
    const Box box = Changed(canvas);
    EXPECT_EQ(box.left, 180) << text;
    EXPECT_EQ(box.right, 180 + Advance(text) - 1) << text;
    EXPECT_EQ(box.top, 63) << text;
    EXPECT_EQ(box.bottom, 63 + FontGlyphHeight - 2) << text;
  }
}

// The pen moves on by each drawn glyph's width; bytes without a glyph move it
// not at all.
TEST_F(TextDrawTest, PenMovesByGlyphWidthsOnly) {
  std::vector<Pixel32> separate = White();
  DrawTextLine("a", separate.data(), 180, 63, 0x3355CC);
  DrawTextLine("b", separate.data(), 180 + Advance("a"), 63, 0x3355CC);
  for (const char* text : {"ab", "aWb", "\ra%&*/<=[]\xe5W\nb"}) {
    std::vector<Pixel32> line = White();
    DrawTextLine(text, line.data(), 180, 63, 0x3355CC);
    EXPECT_EQ(line, separate) << text;
  }
  DrawTextLine("ab", separate.data(), 180, 63, 0x3355CC);
  EXPECT_EQ(Font.Pen, 63 * ScreenWidth + 180 + Advance("ab"));
}

TEST_F(TextDrawTest, TextsWithoutGlyphsDrawNothing) {
  for (const char* text : {"", "\r", "W", "\r\n", "%&*/<=[]\xe5"}) {
    std::vector<Pixel32> canvas = White();
    Font.Pen = 12345;
    DrawTextLine(text, canvas.data(), 180, 63, 0x000000);
    EXPECT_EQ(Changed(canvas).right, -1) << text;
    if (text[0] == '\0') {
      EXPECT_EQ(Font.Pen, 12345);
    }
  }
}

// Without glyphs (a sheet with no or one marker) no text is ever drawn.
TEST_F(TextDrawTest, FontWithoutGlyphsDrawsNothing) {
  std::vector<std::uint8_t> sheet(FontSheetBytes, 3);
  for (int markers = 0; markers < 2; ++markers) {
    if (markers == 1) sheet[FontSheetWidth * 8 + 10] = GlyphMarker;
    BuildFont(sheet.data(), GlyphOrder, FontRowStepGap, FontGlyphHeight);
    std::vector<Pixel32> canvas = White();
    DrawTextLine("abc", canvas.data(), 180, 63, 0x000000);
    EXPECT_EQ(Changed(canvas).right, -1) << markers << " markers";
  }
}

// A line running past column 639 goes on in the next row down, at column 0.
TEST_F(TextDrawTest, LinePastTheRightEdgeContinuesOnTheNextRow) {
  std::vector<Pixel32> wrapped = White();
  DrawTextLine("ab", wrapped.data(), 635, 63, 0x000000);
  std::vector<Pixel32> expected = White();
  DrawTextLine("a", expected.data(), 635, 63, 0x000000);  // columns 635-639, then on from 0 one row down
  DrawTextLine("b", expected.data(), 635 + Advance("a") - ScreenWidth, 64, 0x000000);
  EXPECT_EQ(wrapped, expected);
}

// Pixels that would fall outside the canvas are left out: nothing is written
// before its first or after its last pixel (the sanitizer would tell).
TEST_F(TextDrawTest, GlyphsAtTheCanvasEndsStayInside) {
  std::vector<Pixel32> canvas = White();
  DrawTextLine("Mm", canvas.data(), 620, 470, 0x000000);
  DrawTextLine("Mm", canvas.data(), -10, -5, 0x000000);
  const Box box = Changed(canvas);
  EXPECT_EQ(box.top, 0);
  EXPECT_EQ(box.bottom, 479);
  // The visible parts are drawn as usual.
  std::vector<Pixel32> bottom = White();
  DrawTextLine("M", bottom.data(), 200, 462, 0x000000);
  std::vector<Pixel32> clipped = White();
  DrawTextLine("M", clipped.data(), 200, 470, 0x000000);
  for (int r = 470; r < 480; ++r)
    for (int x = 200; x < 216; ++x)
      EXPECT_EQ(clipped[static_cast<size_t>(r * 640 + x)], bottom[static_cast<size_t>((r - 8) * 640 + x)]);
}

}  // namespace
