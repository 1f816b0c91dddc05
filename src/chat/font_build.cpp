// Setting up the font: finding the cell markers in the sheet, measuring the cells
// and naming the glyphs.
#include <cstring>

#include "chat/font.h"

FontState Font;

void BuildFont(const std::uint8_t* sheet, const char* order, int threshold, int height) {
  Font.GlyphHeight = height;
  std::memcpy(Font.Sheet, sheet, FontSheetBytes);
  FindMarkers();
  MeasureGlyphs(threshold);
  CompactMarkers(threshold);
  MapGlyphChars(order);
}

void BuildDemoFont() { BuildFont(FontSheet, GlyphOrder, FontRowStepGap, FontGlyphHeight); }

// Lists the sheet index of every marker byte in ascending order. The list holds
// 16-bit indices, so only markers in the first 32768 bytes of the sheet (its
// first 102 rows) can stand in it, and no more than MaxMarkers of them; others
// are left out rather than stored wrapped or past the list's end.
void FindMarkers() {
  Font.MarkerCount = 0;
  for (int index = 0; index < FontSheetBytes && index <= INT16_MAX; ++index) {
    if (Font.Sheet[index] != GlyphMarker) continue;
    if (Font.MarkerCount == MaxMarkers) break;
    Font.MarkerList[Font.MarkerCount++] = static_cast<std::int16_t>(index);
  }
}

// Within a marker row, consecutive markers are less than `threshold` apart and
// fence one cell; the step from a row's last marker to the next row's first is
// longer and fences nothing. A gap equal to the threshold counts as a row step.
static bool IsCellGap(int gap, int threshold) { return gap < threshold; }

void MeasureGlyphs(int threshold) {
  int slot = 0;
  for (int j = 0; j + 1 < Font.MarkerCount; ++j) {
    const int gap = Font.MarkerList[j + 1] - Font.MarkerList[j];
    if (IsCellGap(gap, threshold) && slot < MaxGlyphs) Font.GlyphTable[slot++].width = gap;
  }
}

// Keeps, in order, the markers that open a cell: those are the glyph starts.
void CompactMarkers(int threshold) {
  int kept = 0;
  for (int j = 0; j + 1 < Font.MarkerCount; ++j) {
    const int gap = Font.MarkerList[j + 1] - Font.MarkerList[j];
    if (!IsCellGap(gap, threshold)) continue;
    Font.MarkerList[kept] = Font.MarkerList[j];
    Font.GlyphTable[kept].start = Font.MarkerList[j];
    ++kept;
  }
  Font.GlyphCount = kept;
}

// Glyph slot k stands for character k of the order string. An order string
// shorter than the glyph count leaves the remaining slots unnamed (character 0,
// which no text byte can match, since NUL ends a text).
void MapGlyphChars(const char* order) {
  std::memset(Font.CharMap, 0, sizeof Font.CharMap);
  bool ended = false;
  for (int k = 0; k < Font.GlyphCount; ++k) {
    if (order[k] == '\0') ended = true;
    if (ended) break;
    Font.CharMap[k] = static_cast<std::uint8_t>(order[k]);
  }

  for (std::int16_t& first : Font.FirstSlotOfChar) first = -1;
  for (int k = Font.GlyphCount - 1; k >= 0; --k) {
    const std::uint8_t c = Font.CharMap[k];
    Font.NextSlotOfChar[k] = c == 0 ? -1 : Font.FirstSlotOfChar[c];
    if (c != 0) Font.FirstSlotOfChar[c] = static_cast<std::int16_t>(k);
  }
}
