// Cutting the font sheet into glyphs, and the built-in sheet itself.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "chat/font.h"

namespace {

struct MarkerRowLayout {
  int row;
  std::vector<int> columns;
};

// Where the built-in sheet's markers stand; the cells between them have these
// widths in slot order.
const MarkerRowLayout BuiltInMarkerRows[] = {
    {8, {6, 17, 28, 38, 49, 60, 68, 79, 90, 94, 99, 110, 114, 131, 142, 153, 164, 175, 183, 193,
         201, 212, 223, 238, 249, 260, 270, 281, 292}},
    {30, {22, 36, 48, 61, 74, 85, 95, 109, 121, 127, 133, 145, 155, 169, 181, 195, 206, 220, 232,
          243, 255, 267, 281}},
    {52, {5, 18, 31, 44, 55, 65, 76, 87, 99, 109, 120, 130, 141, 152, 157, 161, 166, 170, 179, 183,
          189, 195, 202, 208, 220, 234, 248}},
};

const int BuiltInWidths[76] = {
    11, 11, 10, 11, 11, 8,  11, 11, 4,  5,  11, 4,  17, 11, 11, 11, 11, 8,  10, 8,
    11, 11, 15, 11, 11, 10, 11, 11, 14, 12, 13, 13, 11, 10, 14, 12, 6,  6,  12, 10,
    14, 12, 14, 11, 14, 12, 11, 12, 12, 14, 13, 13, 13, 11, 10, 11, 11, 12, 10, 11,
    10, 11, 11, 5,  4,  5,  4,  9,  4,  6,  6,  7,  6,  12, 14, 14};

class FontBuildTest : public ::testing::Test {
 protected:
  void SetUp() override { BuildFont(FontSheet, GlyphOrder, 100, 19); }
  void TearDown() override { BuildFont(FontSheet, GlyphOrder, 100, 19); }
};

TEST_F(FontBuildTest, BuiltInSheetGivesTheListedGlyphsInSlotOrder) {
  ASSERT_EQ(Font.GlyphCount, 76);
  EXPECT_EQ(Font.GlyphHeight, 19);
  int slot = 0;
  for (const MarkerRowLayout& markerRow : BuiltInMarkerRows) {
    for (size_t m = 0; m + 1 < markerRow.columns.size(); ++m, ++slot) {
      SCOPED_TRACE(::testing::Message() << "slot " << slot);
      EXPECT_EQ(Font.GlyphTable[slot].start, markerRow.row * 320 + markerRow.columns[m]);
      EXPECT_EQ(Font.GlyphTable[slot].width, BuiltInWidths[slot]);
      EXPECT_EQ(Font.CharMap[slot], static_cast<std::uint8_t>(GlyphOrder[slot]));
    }
  }
  EXPECT_EQ(slot, 76);
}

TEST_F(FontBuildTest, NamedSlotsAndCharactersWithoutGlyphs) {
  struct Case {
    int slot;
    std::uint8_t character;
    int start;
    int width;
  };
  const Case cases[] = {{8, 'i', 2650, 4}, {72, ' ', 16842, 6}, {75, 0xD6, 16874, 14}};
  for (const Case& c : cases) {
    EXPECT_EQ(Font.CharMap[c.slot], c.character) << c.slot;
    EXPECT_EQ(Font.GlyphTable[c.slot].start, c.start) << c.slot;
    EXPECT_EQ(Font.GlyphTable[c.slot].width, c.width) << c.slot;
  }
  // The order's last two characters, CR and LF, and W (not in the order) name no
  // glyph; nor does any slot past the glyph count.
  EXPECT_EQ(GlyphOrder[76], '\r');
  EXPECT_EQ(GlyphOrder[77], '\n');
  EXPECT_EQ(GlyphOrder[78], '\0');
  for (std::uint8_t c : {std::uint8_t{'\r'}, std::uint8_t{'\n'}, std::uint8_t{'W'}, std::uint8_t{0xE5}})
    EXPECT_EQ(Font.FirstSlotOfChar[c], -1) << int{c};
  for (int k = 76; k < MaxGlyphs; ++k) EXPECT_EQ(Font.CharMap[k], 0) << k;
}

// The built-in sheet keeps to its format: markers exactly at the listed places,
// coverage 0-3 inside the cells, nothing else anywhere.
TEST_F(FontBuildTest, BuiltInSheetHoldsMarkersAndTwoBitCoverageOnly) {
  std::vector<int> expected(FontSheetBytes, 0);  // 0 outside, 1 inside a cell, 2 marker
  for (const MarkerRowLayout& markerRow : BuiltInMarkerRows) {
    for (size_t m = 0; m < markerRow.columns.size(); ++m) {
      expected[static_cast<size_t>(markerRow.row * 320 + markerRow.columns[m])] = 2;
      if (m + 1 == markerRow.columns.size()) continue;
      for (int r = 1; r < 19; ++r)
        for (int x = markerRow.columns[m]; x < markerRow.columns[m + 1]; ++x)
          expected[static_cast<size_t>((markerRow.row + r) * 320 + x)] = 1;
    }
  }
  int wrong = 0;
  for (int i = 0; i < FontSheetBytes && wrong < 10; ++i) {
    const int v = FontSheet[i];
    const bool ok = expected[static_cast<size_t>(i)] == 2   ? v == 255
                    : expected[static_cast<size_t>(i)] == 1 ? v <= 3
                                                            : v == 0;
    if (!ok) {
      ADD_FAILURE() << "sheet row " << i / 320 << " column " << i % 320 << " holds " << v;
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
    for (int r = 1; r < 19; ++r)
      for (int x = 0; x < g.width; ++x)
        if (Font.Sheet[g.start + r * 320 + x] >= 2) {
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
      {"acemnorsuvwxz", 5, 14},
      {"bdhkl", 1, 14},
      {"ABCDEFGHIKLMNOPRSTUVXYZ0123456789", 2, 14},
      {"gpqy", 5, 18},
      {"\xc4\xd6", 1, 14},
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
    const int v = Font.Sheet[g.start + r * 320 + x];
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
      for (int x = 0; x <= last; ++x) EXPECT_EQ(InkInColumn(slot, x, 1, 18).sum, 0);
      continue;
    }
    ASSERT_GE(last, 2);
    for (int x : {0, last}) {
      const ColumnInk edge = InkInColumn(slot, x, 1, 15);
      EXPECT_TRUE(edge.most <= 1 || edge.sum <= 3) << "column " << x << " holds " << edge.sum;
    }
    EXPECT_GT(InkInColumn(slot, 0, 1, 18).sum + InkInColumn(slot, 1, 1, 18).sum, 0) << "blank at the left";
    EXPECT_GT(InkInColumn(slot, last, 1, 18).sum + InkInColumn(slot, last - 1, 1, 18).sum, 0)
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
      if (Font.Sheet[g.start + row * 320 + x] >= 2) {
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
  inkSpan('j', 18, &left, &right);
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
  const Case cases[] = {
      {"no marker", SheetWithMarkers({}), 0},
      {"one marker", SheetWithMarkers({320 * 8 + 10}), 0},
      {"one row of three", SheetWithMarkers({320 * 8 + 10, 320 * 8 + 20, 320 * 8 + 25}), 2},
      // A second marker row with a single marker adds nothing.
      {"row of three and a lone marker", SheetWithMarkers({320 * 8 + 10, 320 * 8 + 20, 320 * 8 + 25, 320 * 30 + 7}),
       2},
      // A gap equal to the threshold (100) is a row step, not a cell.
      {"gap at the threshold", SheetWithMarkers({320 * 8 + 10, 320 * 8 + 110, 320 * 8 + 150}), 1},
      {"gap below the threshold", SheetWithMarkers({320 * 8 + 10, 320 * 8 + 109, 320 * 8 + 150}), 2},
  };
  for (const Case& c : cases) {
    BuildFont(c.sheet.data(), "abcdefgh", 100, 19);
    EXPECT_EQ(Font.GlyphCount, c.glyphs) << c.name;
  }
  // Width and start of each slot come from the same cell.
  BuildFont(cases[5].sheet.data(), "abcdefgh", 100, 19);
  EXPECT_EQ(Font.GlyphTable[0].start, 320 * 8 + 10);
  EXPECT_EQ(Font.GlyphTable[0].width, 99);
  EXPECT_EQ(Font.GlyphTable[1].start, 320 * 8 + 109);
  EXPECT_EQ(Font.GlyphTable[1].width, 41);
}

// The marker list holds 16-bit indices and 128 entries: markers beyond either
// are left out instead of being stored wrapped or past the list.
TEST_F(FontBuildTest, MarkersTheListCannotHoldAreLeftOut) {
  std::vector<std::uint8_t> sheet(FontSheetBytes, 0);
  for (int i = 0; i < 200; ++i) sheet[static_cast<size_t>(8 * 320 + i)] = GlyphMarker;
  BuildFont(sheet.data(), "", 100, 19);
  EXPECT_EQ(Font.MarkerCount, MaxMarkers);
  EXPECT_EQ(Font.GlyphCount, MaxMarkers - 1);

  std::vector<std::uint8_t> low(FontSheetBytes, 0);
  for (int i : {320 * 8 + 10, 320 * 8 + 20, 320 * 110 + 10, 320 * 110 + 20}) low[static_cast<size_t>(i)] = GlyphMarker;
  BuildFont(low.data(), "ab", 100, 19);
  EXPECT_EQ(Font.MarkerCount, 2);
  EXPECT_EQ(Font.GlyphCount, 1);
}

// A glyph order shorter than the glyph count names only as many glyphs as it
// has characters.
TEST_F(FontBuildTest, ShortOrderNamesOnlyItsCharacters) {
  BuildFont(FontSheet, "ab", 100, 19);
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
  BuildFont(sheet.data(), GlyphOrder, 100, 19);
  std::fill(sheet.begin(), sheet.end(), 0);
  EXPECT_EQ(Font.GlyphCount, 76);
  EXPECT_EQ(std::memcmp(Font.Sheet, FontSheet, FontSheetBytes), 0);
}

}  // namespace
