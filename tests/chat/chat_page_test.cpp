// Finding where a chat page begins, and laying the page out.
#include "chat/chat_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "chat/font.h"
#include "chat/text_draw.h"

namespace {

// The way a page start is found by reading: from the first byte, every "#" code
// is four bytes, "#1" and "#5" are counted, "#0" sends the reading back to byte
// 56. Reading for page N + 1 goes on where the reading for page N stopped, so one
// reader walks all pages in turn.
struct ScriptReader {
  const char* script;
  int position = 0;
  int count = 0;

  // Reads on to the next boundary code and returns the offset right after it.
  int NextPageStart() {
    for (;;) {
      if (script[position] != '#') {
        ++position;
        continue;
      }
      const char code = script[position + 1];
      position += 4;
      if (code == '1' || code == '5') {
        ++count;
        return position;
      }
      if (code == '0') position = 56;
    }
  }
};

constexpr Pixel32 Grey = 0xD4D4D4;

std::vector<Pixel32> PageCanvas(int page) {
  std::vector<Pixel32> canvas(FrameBufferPixels, Grey);
  DrawChatPage(page, canvas.data());
  return canvas;
}

// Offset of the first "#0" code as the reading meets it, and the number of
// boundary codes before it and between RestartOffset and it.
struct ScriptShape {
  int endCode = -1;
  int firstPass = 0;
  int cycle = 0;
};

ScriptShape ShapeOf(const char* script) {
  ScriptShape shape;
  for (int pass = 0; pass < 2; ++pass) {
    int position = pass == 0 ? 0 : RestartOffset;
    int count = 0;
    while (true) {
      if (script[position] != '#') {
        ++position;
        continue;
      }
      const char code = script[position + 1];
      if (code == '0') {
        if (pass == 0) shape.endCode = position;
        break;
      }
      if (code == '1' || code == '5') ++count;
      position += 4;
    }
    (pass == 0 ? shape.firstPass : shape.cycle) = count;
  }
  return shape;
}

class ChatPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildDemoFont();
    UseChatScript(ChatScript, ChatScriptSize);
  }
  void TearDown() override { UseChatScript(ChatScript, ChatScriptSize); }

  // A script of its own for a test, with the NUL after it.
  void UseFixture(const std::string& text) {
    fixture_ = text;
    UseChatScript(fixture_.c_str(), static_cast<int>(fixture_.size()));
  }

 private:
  std::string fixture_;
};

TEST_F(ChatPageTest, PageStartsMatchReadingTheScript) {
  ScriptReader reader{ChatScript};
  EXPECT_EQ(FindMessageStart(0), 0);
  EXPECT_EQ(FindMessageStart(-1), 0);
  EXPECT_EQ(FindMessageStart(INT_MIN), 0);
  for (int page = 1; page <= 5000; ++page) ASSERT_EQ(FindMessageStart(page), reader.NextPageStart()) << page;

  const int huge[] = {5001, 9999, 65535, 65536, 100003, 1000000, 2386087, 2386088};
  for (int page : huge) {
    int start = 0;
    while (reader.count < page) start = reader.NextPageStart();
    ASSERT_EQ(FindMessageStart(page), start) << page;
  }

  // The largest index lands right after a boundary code past the header too.
  const int last = FindMessageStart(INT_MAX);
  ASSERT_GE(last, RestartOffset + 4);
  ASSERT_LT(last, ChatScriptSize);
  EXPECT_EQ(ChatScript[last - 4], '#');
  EXPECT_EQ(ChatScript[last - 3], '1');
}

// A header whose last code reaches past RestartOffset: reading from byte 56
// meets other codes than reading from the first byte, and the page starts still
// match.
TEST_F(ChatPageTest, PageStartsMatchReadingWhenRestartFallsInsideACode) {
  const std::string script = std::string(54, '\n') + "#5\r\n#1 \r\n#2\r\na\r\n#1\r\n#3\r\nb\r\n#1#1#5x#1\r\n#0\r\n";
  UseFixture(script);
  ScriptReader reader{script.c_str()};
  for (int page = 1; page <= 2000; ++page) ASSERT_EQ(FindMessageStart(page), reader.NextPageStart()) << page;
}

TEST_F(ChatPageTest, BuiltInPagesRepeatWithTheScriptsCycle) {
  const ScriptShape shape = ShapeOf(ChatScript);
  ASSERT_GT(shape.cycle, 0);
  ASSERT_GT(shape.firstPass, 6);
  EXPECT_EQ(PageCanvas(0), PageCanvas(1));

  // The page after the last boundary begins at "#0" and so shows the first
  // notice from the top line: the lines page 0 shows at the foot from y = 423
  // on stand at y = 63 on it.
  EXPECT_EQ(FindMessageStart(shape.firstPass), shape.endCode);
  const std::vector<Pixel32> first = PageCanvas(0);
  const std::vector<Pixel32> atEnd = PageCanvas(shape.firstPass);
  for (int row = 0; row < 38; ++row)
    for (int x = PageLeft; x < ScreenWidth; ++x)
      ASSERT_EQ(atEnd[static_cast<size_t>((63 + row) * ScreenWidth + x)],
                first[static_cast<size_t>((423 + row) * ScreenWidth + x)])
          << "row " << 63 + row << " column " << x;

  // Then the messages come round again.
  EXPECT_EQ(PageCanvas(shape.firstPass + 1), PageCanvas(6));
  for (int page : {6, 7, 50, shape.firstPass - 1, shape.firstPass, 1000})
    EXPECT_EQ(PageCanvas(page + shape.cycle), PageCanvas(page)) << page;
}

// A page drawn by hand: the lines and rules at the places and in the colours the
// page must give them, in reading order.
TEST_F(ChatPageTest, LinesRulesAndColoursFallInPlace) {
  std::string script =
      "Alku\r\n"  // y = 63, the page's own colour
      "#1 \r\n"   // rule above y = 83, and an empty line there
      "#2\r\n"
      "Musta\r\n"                                                              // 103, black
      "#1\r\n"                                                                 // rule above 123, no line
      "Yh\xe4 musta\r\n"                                                       // 123, still black across the rule
      "\r\n"                                                                   // 143, a line of a CR alone
      "Edelleen\r\n"                                                           // 163, still black across the empty line
      "#3 \r\n"                                                                // blue, and an empty line at 183
      " Sininen\r\n"                                                           // 203
      "\n"                                                                     // 223, a lone LF
      "WWW\r\n";                                                               // 243, nothing to draw but its room
  for (int i = 0; i < 9; ++i) script += "rivi " + std::to_string(i) + "\r\n";  // 263 to 423
  script += "#1\r\nViimeinen\r\n";                                             // rule above 443, in rows 439 to 441
  script += "#1 \r\n#2\r\nEi n\xe4y\r\n#0\r\n";                                // after the 20th line: not read
  UseFixture(script);

  std::vector<Pixel32> expected(FrameBufferPixels, Grey);
  Pixel32* e = expected.data();
  DrawTextLine("Alku\r", e, 180, 63, 0x235274);
  DrawRule(180, 635, 80, e);
  DrawTextLine("Musta\r", e, 180, 103, 0x000000);
  DrawRule(180, 635, 120, e);
  DrawTextLine("Yh\xe4 musta\r", e, 180, 123, 0x000000);
  DrawTextLine("Edelleen\r", e, 180, 163, 0x000000);
  DrawTextLine(" Sininen\r", e, 180, 203, 0x3355CC);
  for (int i = 0; i < 9; ++i) DrawTextLine(("rivi " + std::to_string(i)).c_str(), e, 180, 263 + 20 * i, 0x3355CC);
  DrawRule(180, 635, 440, e);
  DrawTextLine("Viimeinen", e, 180, 443, 0x3355CC);

  const std::vector<Pixel32> page = PageCanvas(0);
  for (int i = 0; i < FrameBufferPixels; ++i)
    ASSERT_EQ(page[static_cast<size_t>(i)], expected[static_cast<size_t>(i)])
        << "row " << i / ScreenWidth << " column " << i % ScreenWidth;
  // The last rule: rows 439, 440 and 441.
  for (int row = 439; row <= 441; ++row)
    EXPECT_EQ(page[static_cast<size_t>(row * ScreenWidth + 400)], row == 439 ? 0xDDDDDDu : row == 440 ? 0u : 0xBBBBBBu);
}

TEST_F(ChatPageTest, RuleWritesThreeRowsOverItsColumns) {
  std::vector<Pixel32> canvas(FrameBufferPixels, Grey);
  DrawRule(180, 635, 100, canvas.data());
  for (int row = 97; row <= 103; ++row) {
    for (int x = 0; x < ScreenWidth; ++x) {
      Pixel32 want = Grey;
      if (x >= 180 && x < 635 && row == 99) want = 0xDDDDDD;
      if (x >= 180 && x < 635 && row == 100) want = 0x000000;
      if (x >= 180 && x < 635 && row == 101) want = 0xBBBBBB;
      ASSERT_EQ(canvas[static_cast<size_t>(row * ScreenWidth + x)], want) << row << "," << x;
    }
  }
  std::vector<Pixel32> untouched(FrameBufferPixels, Grey);
  DrawRule(300, 300, 100, untouched.data());
  DrawRule(400, 300, 100, untouched.data());
  DrawRule(0, 640, 0, untouched.data());    // row -1 lies outside: left out
  DrawRule(0, 640, 479, untouched.data());  // row 480 likewise
  EXPECT_EQ(untouched[0], 0x000000u);
  EXPECT_EQ(untouched[479 * ScreenWidth + 639], 0x000000u);
}

// A line longer than the line buffer keeps its first 999 bytes; the rest is
// dropped instead of running past the buffer.
TEST_F(ChatPageTest, OverlongLineKeepsWhatTheBufferHolds) {
  std::string rest = "\r\nSeuraava\r\n";
  for (int i = 0; i < 20; ++i) rest += "\r\n";
  UseFixture("#2\r\n" + std::string(1500, '.') + rest + "#0\r\n");
  const std::vector<Pixel32> page = PageCanvas(0);
  UseFixture("#2\r\n" + std::string(999, '.') + rest + "#0\r\n");
  EXPECT_EQ(page, PageCanvas(0));
}

// Scripts that break the format end their page at the script's end instead of
// reading past it or reading for ever.
TEST_F(ChatPageTest, BrokenScriptsEndTheirPagesAtTheScriptsEnd) {
  // No end code: the page shows what there is; pages past the last boundary
  // show nothing.
  UseFixture("#1 \r\n#2\r\nAinoa\r\n#");
  EXPECT_EQ(FindMessageStart(1), 4);
  EXPECT_EQ(FindMessageStart(2), 17);
  std::vector<Pixel32> expected(FrameBufferPixels, Grey);
  DrawRule(180, 635, 60, expected.data());
  DrawTextLine("Ainoa\r", expected.data(), 180, 83, 0x000000);
  EXPECT_EQ(PageCanvas(0), expected);
  EXPECT_EQ(PageCanvas(2), std::vector<Pixel32>(FrameBufferPixels, Grey));

  // An end code but no boundary after RestartOffset.
  UseFixture("#1\r\nA\r\n" + std::string(60, '\n') + "#0\r\n");
  EXPECT_EQ(FindMessageStart(1), 4);
  EXPECT_EQ(PageCanvas(123456), std::vector<Pixel32>(FrameBufferPixels, Grey));
}

}  // namespace
