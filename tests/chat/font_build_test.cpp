// Cutting the font sheet into glyphs, and the built-in sheet itself.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "chat/font.h"

namespace {

// A glyph cell of the built-in sheet: the sheet index of its left marker, and
// its width.
struct Cell {
  int start;
  int width;
};

// The cells of the built-in sheet as its rows show them: in each sheet row, every
// two neighbouring markers fence one cell. Measured row by row rather than by the
// marker gaps BuildFont goes by, so that each checks the other.
std::vector<Cell> CellsOfTheSheet() {
  std::vector<Cell> cells;
  for (int row = 0; row < FontSheetHeight; ++row) {
    int left = -1;
    for (int index = row * FontSheetWidth; index < (row + 1) * FontSheetWidth; ++index) {
      if (FontSheet[index] != GlyphMarker) continue;
      if (left >= 0) cells.push_back({left, index - left});
      left = index;
    }
  }
  return cells;
}

// The last row of a glyph's cell, counted from its marker row.
constexpr int LastCellRow = FontGlyphHeight - 1;

class FontBuildTest : public ::testing::Test {
 protected:
  void SetUp() override { BuildDemoFont(); }
  void TearDown() override { BuildDemoFont(); }
};

TEST_F(FontBuildTest, BuiltInSheetGivesItsCellsInSlotOrder) {
  const std::vector<Cell> cells = CellsOfTheSheet();
  ASSERT_EQ(Font.GlyphCount, 76);
  ASSERT_EQ(cells.size(), 76u);
  EXPECT_EQ(Font.GlyphHeight, FontGlyphHeight);
  for (int slot = 0; slot < Font.GlyphCount; ++slot) {
    SCOPED_TRACE(::testing::Message() << "slot " << slot);
    EXPECT_EQ(Font.GlyphTable[slot].start, cells[static_cast<size_t>(slot)].start);
    EXPECT_EQ(Font.GlyphTable[slot].width, cells[static_cast<size_t>(slot)].width);
    EXPECT_EQ(Font.CharMap[slot], static_cast<std::uint8_t>(GlyphOrder[slot]));
  }
}

TEST_F(FontBuildTest, NamedSlotsAndCharactersWithoutGlyphs) {
  struct Case {
    int slot;
    std::uint8_t character;
  };
  const Case cases[] = {{8, 'i'}, {72, ' '}, {75, 0xD6}};
  for (const Case& c : cases) EXPECT_EQ(Font.CharMap[c.slot], c.character) << c.slot;
  // The order's last two characters, CR and LF, and W (not in the order) name no
  // glyph; nor does any slot past the glyph count.
  EXPECT_EQ(GlyphOrder[76], '\r');
  EXPECT_EQ(GlyphOrder[77], '\n');
  EXPECT_EQ(GlyphOrder[78], '\0');
  for (std::uint8_t c : {std::uint8_t{'\r'}, std::uint8_t{'\n'}, std::uint8_t{'W'}, std::uint8_t{0xE5}})
    EXPECT_EQ(Font.FirstSlotOfChar[c], -1) << int{c};
  for (int k = 76; k < MaxGlyphs; ++k) EXPECT_EQ(Font.CharMap[k], 0) << k;
}

// The built-in sheet keeps to its format: markers only where they fence cells,
// coverage 0-3 inside the cells, nothing else anywhere.
TEST_F(FontBuildTest, BuiltInSheetHoldsMarkersAndTwoBitCoverageOnly) {
  std::vector<int> expected(FontSheetBytes, 0);  // 0 outside, 1 inside a cell, 2 marker
  for (const Cell& cell : CellsOfTheSheet()) {
    expected[static_cast<size_t>(cell.start)] = 2;
    expected[static_cast<size_t>(cell.start + cell.width)] = 2;
    for (int r = 1; r <= LastCellRow; ++r)
      for (int x = 0; x < cell.width; ++x) expected[static_cast<size_t>(cell.start + r * FontSheetWidth + x)] = 1;
  }
  int wrong = 0;
  for (int i = 0; i < FontSheetBytes && wrong < 10; ++i) {
    const int v = FontSheet[i];
    const bool ok = expected[static_cast<size_t>(i)] == 2   ? v == 255
                    : expected[static_cast<size_t>(i)] == 1 ? v <= 3
                                                            : v == 0;
    if (!ok) {
      ADD_FAILURE() << "sheet row " << i / FontSheetWidth << " column " << i % FontSheetWidth << " holds " << v;
      ++wrong;
    }
  }
}

// How the glyphs stand in their cells: nothing but the space is empty, and lower
// case, capitals and descenders keep to their rows so that text has one baseline.
TEST_F(FontBuildTest, BuiltInGlyphsStandOnOneBaseline) {
  auto inkRows = [](int slot, int* top, int* bottom) {
    const Glyph& g = Font.GlyphTable[slot];
    *top = 99;
    *bottom = -1;
    for (int r = 1; r <= LastCellRow; ++r)
      for (int x = 0; x < g.width; ++x)
        if (Font.Sheet[g.start + r * FontSheetWidth + x] >= 2) {
          *top = std::min(*top, r);
          *bottom = std::max(*bottom, r);
        }
  };
  struct Case {
    const char* characters;
    int top;
    int bottom;
  };
  const Case cases[] = {
      {"acemnorsuvwxz", 5, 14}, {"bdhkl", 1, 14},    {"ABCDEFGHIKLMNOPRSTUVXYZ0123456789", 2, 14},
      {"gpqy", 5, LastCellRow}, {"\xc4\xd6", 1, 14},
  };
  for (const Case& c : cases) {
    for (const char* at = c.characters; *at != '\0'; ++at) {
      const int slot = Font.FirstSlotOfChar[static_cast<std::uint8_t>(*at)];
      ASSERT_GE(slot, 0) << *at;
      int top, bottom;
      inkRows(slot, &top, &bottom);
      EXPECT_EQ(top, c.top) << "glyph " << *at;
      EXPECT_EQ(bottom, c.bottom) << "glyph " << *at;
    }
  }
  for (int slot = 0; slot < Font.GlyphCount; ++slot) {
    int top, bottom;
    inkRows(slot, &top, &bottom);
    EXPECT_EQ(bottom < 0, Font.CharMap[slot] == ' ') << "slot " << slot;
  }
}

// Coverage of column x of a glyph's cell, summed and at its most, over cell rows
// `from` to `to`.
struct ColumnInk {
  int sum = 0;
  int most = 0;
};
ColumnInk InkInColumn(int slot, int x, int from, int to) {
  const Glyph& g = Font.GlyphTable[slot];
  ColumnInk ink;
  for (int r = from; r <= to; ++r) {
    const int v = Font.Sheet[g.start + r * FontSheetWidth + x];
    ink.sum += v;
    ink.most = std::max(ink.most, v);
  }
  return ink;
}

// Every cell fits its glyph with the same bearing on both sides: above the
// descender line (cell rows 1 to 15) the cell's first and last columns are empty
// or light (faint pixels only, or no more than one solid pixel's worth), and at
// neither side does a cell keep two columns without any ink, so that no letter
// stands further from its neighbours than the bearings make it.
TEST_F(FontBuildTest, BuiltInCellsFitTheirGlyphsWithEvenBearings) {
  for (int slot = 0; slot < Font.GlyphCount; ++slot) {
    SCOPED_TRACE(::testing::Message() << "slot " << slot << " '" << Font.CharMap[slot] << "'");
    const int last = Font.GlyphTable[slot].width - 1;
    if (Font.CharMap[slot] == ' ') {
      for (int x = 0; x <= last; ++x) EXPECT_EQ(InkInColumn(slot, x, 1, LastCellRow).sum, 0);
      continue;
    }
    ASSERT_GE(last, 2);
    for (int x : {0, last}) {
      const ColumnInk edge = InkInColumn(slot, x, 1, 15);
      EXPECT_TRUE(edge.most <= 1 || edge.sum <= 3) << "column " << x << " holds " << edge.sum;
    }
    EXPECT_GT(InkInColumn(slot, 0, 1, LastCellRow).sum + InkInColumn(slot, 1, 1, LastCellRow).sum, 0)
        << "blank at the left";
    EXPECT_GT(InkInColumn(slot, last, 1, LastCellRow).sum + InkInColumn(slot, last - 1, 1, LastCellRow).sum, 0)
        << "blank at the right";
  }
}

// Two glyphs drawn for legibility at this size: the capital I has serifs, so
// that it is no lone stroke beside l, and the hook of the j reaches left of its
// stem.
TEST_F(FontBuildTest, CapitalIHasSerifsAndTheHookOfJReachesLeft) {
  auto inkSpan = [](char c, int row, int* left, int* right) {
    const int slot = Font.FirstSlotOfChar[static_cast<std::uint8_t>(c)];
    const Glyph& g = Font.GlyphTable[slot];
    *left = g.width;
    *right = -1;
    for (int x = 0; x < g.width; ++x)
      if (Font.Sheet[g.start + row * FontSheetWidth + x] >= 2) {
        *left = std::min(*left, x);
        *right = std::max(*right, x);
      }
  };
  int stemLeft, stemRight, left, right;
  inkSpan('I', 8, &stemLeft, &stemRight);
  for (int row : {2, 14}) {
    inkSpan('I', row, &left, &right);
    EXPECT_LT(left, stemLeft) << "row " << row;
    EXPECT_GT(right, stemRight) << "row " << row;
  }
  inkSpan('j', 8, &stemLeft, &stemRight);
  inkSpan('j', LastCellRow, &left, &right);
  EXPECT_LT(left, stemLeft);
}

// Small sheets: markers in given places, coverage 3 everywhere else.
std::vector<std::uint8_t> SheetWithMarkers(std::initializer_list<int> indices) {
  std::vector<std::uint8_t> sheet(FontSheetBytes, 3);
  for (int i : indices) sheet[static_cast<size_t>(i)] = GlyphMarker;
  return sheet;
}

TEST_F(FontBuildTest, MarkerLayoutsGiveTheirGlyphCount) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> sheet;
    int glyphs;
  };
  const int row8 = FontSheetWidth * 8;
  const int row30 = FontSheetWidth * 30;
  const int step = FontRowStepGap;
  const Case cases[] = {
      {"no marker", SheetWithMarkers({}), 0},
      {"one marker", SheetWithMarkers({row8 + 10}), 0},
      {"one row of three", SheetWithMarkers({row8 + 10, row8 + 20, row8 + 25}), 2},
      // A second marker row with a single marker adds nothing.
      {"row of three and a lone marker", SheetWithMarkers({row8 + 10, row8 + 20, row8 + 25, row30 + 7}), 2},
      // A gap equal to the threshold is a row step, not a cell.
      {"gap at the threshold", SheetWithMarkers({row8 + 10, row8 + 10 + step, row8 + 50 + step}), 1},
      {"gap below the threshold", SheetWithMarkers({row8 + 10, row8 + 9 + step, row8 + 50 + step}), 2},
  };
  for (const Case& c : cases) {
    BuildFont(c.sheet.data(), "abcdefgh", FontRowStepGap, FontGlyphHeight);
    EXPECT_EQ(Font.GlyphCount, c.glyphs) << c.name;
  }
  // Width and start of each slot come from the same cell.
  BuildFont(cases[5].sheet.data(), "abcdefgh", FontRowStepGap, FontGlyphHeight);
  EXPECT_EQ(Font.GlyphTable[0].start, row8 + 10);
  EXPECT_EQ(Font.GlyphTable[0].width, step - 1);
  EXPECT_EQ(Font.GlyphTable[1].start, row8 + 9 + step);
  EXPECT_EQ(Font.GlyphTable[1].width, 41);
}

// The marker list holds 16-bit indices and 128 entries: markers beyond either
// are left out instead of being stored wrapped or past the list.
TEST_F(FontBuildTest, MarkersTheListCannotHoldAreLeftOut) {
  std::vector<std::uint8_t> sheet(FontSheetBytes, 0);
  for (int i = 0; i < 200; ++i) sheet[static_cast<size_t>(8 * FontSheetWidth + i)] = GlyphMarker;
  BuildFont(sheet.data(), "", FontRowStepGap, FontGlyphHeight);
  EXPECT_EQ(Font.MarkerCount, MaxMarkers);
  EXPECT_EQ(Font.GlyphCount, MaxMarkers - 1);

  std::vector<std::uint8_t> low(FontSheetBytes, 0);
  const int row8 = FontSheetWidth * 8, row110 = FontSheetWidth * 110;
  for (int i : {row8 + 10, row8 + 20, row110 + 10, row110 + 20}) low[static_cast<size_t>(i)] = GlyphMarker;
  BuildFont(low.data(), "ab", FontRowStepGap, FontGlyphHeight);
  EXPECT_EQ(Font.MarkerCount, 2);
  EXPECT_EQ(Font.GlyphCount, 1);
}

// A glyph order shorter than the glyph count names only as many glyphs as it
// has characters.
TEST_F(FontBuildTest, ShortOrderNamesOnlyItsCharacters) {
  BuildFont(FontSheet, "ab", FontRowStepGap, FontGlyphHeight);
  EXPECT_EQ(Font.GlyphCount, 76);
  EXPECT_EQ(Font.FirstSlotOfChar['a'], 0);
  EXPECT_EQ(Font.FirstSlotOfChar['b'], 1);
  EXPECT_EQ(Font.FirstSlotOfChar['c'], -1);
  EXPECT_EQ(Font.CharMap[2], 0);
}

// The set-up works on its own copy: changing the caller's sheet afterwards
// changes nothing.
TEST_F(FontBuildTest, DrawingReadsTheFontsOwnCopy) {
  std::vector<std::uint8_t> sheet(FontSheet, FontSheet + FontSheetBytes);
  BuildFont(sheet.data(), GlyphOrder, FontRowStepGap, FontGlyphHeight);
  std::fill(sheet.begin(), sheet.end(), 0);
  EXPECT_EQ(Font.GlyphCount, 76);
  EXPECT_EQ(std::memcmp(Font.Sheet, FontSheet, FontSheetBytes), 0);
}

}  // namespace
