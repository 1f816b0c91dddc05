// The built-in chat script keeps to the format the page relies on, and to the
// shape the demo's page schedule was made for.
#include "chat/chat_script.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "chat/chat_page.h"
#include "chat/font.h"

namespace {

const std::string Header =
    "#5\r\n\r\n\r\n\r\n\r\n"
    "#5\r\n\r\n\r\n\r\n\r\n"
    "#5\r\n\r\n\r\n\r\n\r\n"
    "#5\r\n\r\n\r\n\r\n\r\n"
    "#5\r\n\r\n\r\n";

std::vector<std::string> Lines(const std::string& script) {
  std::vector<std::string> lines;
  size_t from = 0;
  while (from < script.size()) {
    const size_t end = script.find("\r\n", from);
    if (end == std::string::npos) {
      lines.push_back(script.substr(from));
      break;
    }
    lines.push_back(script.substr(from, end - from));
    from = end + 2;
  }
  return lines;
}

// Width in pixels of a line as the page draws it.
int LineWidth(const std::string& line) {
  int width = 0;
  for (char c : line)
    for (int k = Font.FirstSlotOfChar[static_cast<std::uint8_t>(c)]; k >= 0; k = Font.NextSlotOfChar[k])
      width += Font.GlyphTable[k].width;
  return width;
}

TEST(ChatScriptTest, BytesAreCrLfLinesWithAHeaderAndAnEnd) {
  const std::string script(ChatScript, static_cast<size_t>(ChatScriptSize));
  EXPECT_EQ(ChatScript[ChatScriptSize], '\0');
  EXPECT_EQ(script.find('\0'), std::string::npos);
  ASSERT_GE(script.size(), Header.size());
  EXPECT_EQ(script.substr(0, 56), Header);
  for (size_t i = 0; i < script.size(); ++i) {
    if (script[i] == '\n') {
      ASSERT_TRUE(i > 0 && script[i - 1] == '\r') << "LF without CR at byte " << i;
    }
    if (script[i] == '\r') {
      ASSERT_TRUE(i + 1 < script.size() && script[i + 1] == '\n') << "CR without LF at byte " << i;
    }
  }
  const std::string tail = "#1\r\n#0\r\n";
  ASSERT_GE(script.size(), tail.size());
  EXPECT_EQ(script.substr(script.size() - tail.size()), tail);
  EXPECT_EQ(script.find("#0"), script.size() - 4);

  BuildDemoFont();
  for (const std::string& line : Lines(script)) {
    EXPECT_LE(LineWidth(line), ScreenWidth - PageLeft) << line;
    EXPECT_LT(line.size() + 2, 999u) << line;
  }
}

TEST(ChatScriptTest, RealScriptHasTheScheduledShape) {
  const std::string script(ChatScript, static_cast<size_t>(ChatScriptSize));
  const std::vector<std::string> lines = Lines(script);

  // Codes as the page reads them: every "#" opens four bytes.
  int fives = 0, ones = 0, onesWithSpace = 0, twos = 0, threes = 0, threesWithSpace = 0, zeros = 0;
  for (size_t i = 0; i < script.size(); ++i) {
    if (script[i] != '#') continue;
    const char code = i + 1 < script.size() ? script[i + 1] : '\0';
    const bool space = i + 2 < script.size() && script[i + 2] == ' ';
    fives += code == '5';
    ones += code == '1';
    onesWithSpace += code == '1' && space;
    twos += code == '2';
    threes += code == '3';
    threesWithSpace += code == '3' && space;
    zeros += code == '0';
    i += 3;
  }
  EXPECT_EQ(fives, 5);
  EXPECT_EQ(ones, 187);
  EXPECT_EQ(onesWithSpace, 185);
  EXPECT_EQ(twos, 185);
  EXPECT_EQ(threes, 23);
  EXPECT_EQ(threesWithSpace, 1);
  EXPECT_EQ(zeros, 1);

  // Every code stands at the start of a line of its own.
  for (const std::string& line : lines) {
    if (line.find('#') != std::string::npos) {
      EXPECT_TRUE(line.size() <= 3 && line[0] == '#' && (line.size() < 3 || line[2] == ' ')) << line;
    }
  }

  // The blocks: the first notice after the header, then one block per "#1" up
  // to the closing "#1". Each passage has one to four text lines, and a block
  // ends with an empty line.
  struct Block {
    std::vector<int> passages;  // 2 or 3 for each "#2" or "#3", in order
    std::vector<int> lineCounts;
    bool endsEmpty = false;
  };
  std::vector<Block> blocks(1);
  for (size_t n = Lines(Header).size(); n < lines.size(); ++n) {
    const std::string& line = lines[n];
    if (line.rfind("#1", 0) == 0) {
      blocks.emplace_back();
      continue;
    }
    if (line == "#0") break;
    Block& block = blocks.back();
    if (line.rfind("#2", 0) == 0 || line.rfind("#3", 0) == 0) {
      block.passages.push_back(line[1] - '0');
      block.lineCounts.push_back(0);
      block.endsEmpty = false;
      continue;
    }
    if (line.empty()) {
      block.endsEmpty = true;
      continue;
    }
    ASSERT_FALSE(block.lineCounts.empty()) << "text outside a passage: " << line;
    EXPECT_FALSE(block.endsEmpty) << "an empty line inside a block, before: " << line;
    ++block.lineCounts.back();
    if (block.passages.back() == 3) {
      EXPECT_EQ(line[0], ' ') << line;
    }
  }
  ASSERT_EQ(blocks.size(), 188u);  // the first notice, 186 message blocks, the closing "#1"
  EXPECT_TRUE(blocks.back().passages.empty());
  blocks.pop_back();

  EXPECT_EQ(blocks[0].passages, std::vector<int>{3}) << "the first notice";
  int messageAlone = 0, messageAndReply = 0, noticeAfterTwo = 0, noticeAlone = 0;
  for (size_t b = 0; b < blocks.size(); ++b) {
    const Block& block = blocks[b];
    EXPECT_TRUE(block.endsEmpty) << "block " << b;
    for (size_t p = 0; p < block.passages.size(); ++p) {
      const bool emptyTwo = block.passages[p] == 2 && block.lineCounts[p] == 0 && p + 1 < block.passages.size();
      if (!emptyTwo) {
        EXPECT_GE(block.lineCounts[p], 1) << "block " << b;
        EXPECT_LE(block.lineCounts[p], 4) << "block " << b;
      }
    }
    if (b == 0) continue;
    const std::vector<int>& kinds = block.passages;
    if (kinds == std::vector<int>{2})
      ++messageAlone;
    else if (kinds == std::vector<int>{2, 3} && block.lineCounts[0] > 0)
      ++messageAndReply;
    else if (kinds == std::vector<int>{2, 3})
      ++noticeAfterTwo;
    else if (kinds == std::vector<int>{3})
      ++noticeAlone;
    else
      ADD_FAILURE() << "block " << b << " has an unexpected shape";
  }
  // The page schedule this shape gives: after the 192 boundaries of the first
  // round the page begins at the end code, and then the 187 message pages come
  // round again.
  UseChatScript(ChatScript, ChatScriptSize);
  EXPECT_EQ(script.substr(static_cast<size_t>(FindMessageStart(192)), 2), "#0");
  EXPECT_EQ(FindMessageStart(193), FindMessageStart(6));
  EXPECT_EQ(FindMessageStart(6 + 187), FindMessageStart(6));

  EXPECT_EQ(messageAlone, 164);
  EXPECT_EQ(messageAndReply, 15);
  EXPECT_EQ(noticeAfterTwo, 6);
  EXPECT_EQ(noticeAlone, 1);
}

}  // namespace
