// The built-in anti-aliased bitmap font: the sheet of coverage values, the cells
// fenced off in it by markers, and the characters the cells stand for.
#pragma once

#include <cstdint>

constexpr int FontSheetWidth = 320;
constexpr int FontSheetHeight = 200;
constexpr int FontSheetBytes = FontSheetWidth * FontSheetHeight;

// Built-in data: the 320 x 200 sheet of 2-bit coverage values with 255 markers,
// and the NUL-terminated Latin-1 string naming the glyph of each cell.
extern const std::uint8_t FontSheet[FontSheetBytes];
extern const char GlyphOrder[];

// A sheet byte of this value marks the left edge of a cell (and the right edge of
// the cell before it in the same marker row).
constexpr std::uint8_t GlyphMarker = 255;
constexpr int MaxMarkers = 128;
constexpr int MaxGlyphs = 256;

// The built-in font's geometry, BuildFont's `threshold` and `height` for it.
// Consecutive markers less than FontRowStepGap bytes apart fence one cell; a gap
// this long or longer steps from the end of one marker row to the start of the
// next and fences nothing. A glyph is FontGlyphHeight rows tall, its marker row
// included: the cell drawn is the FontGlyphHeight - 1 rows below the markers.
constexpr int FontRowStepGap = 100;
constexpr int FontGlyphHeight = 19;

// One glyph: the sheet index of its cell's left marker, and the cell width, which
// is also how far the pen moves on after drawing it.
struct Glyph {
  std::int16_t start;
  std::int32_t width;
};

// Everything the font keeps between set-up and drawing. Filled once by BuildFont;
// the text drawing reads it and moves only Pen and CurrentGlyph.
struct FontState {
  Glyph GlyphTable[MaxGlyphs];
  std::uint8_t CharMap[MaxGlyphs];
  std::int16_t MarkerList[MaxMarkers];
  std::int32_t MarkerCount;
  std::int32_t GlyphCount;
  std::int32_t GlyphHeight;
  std::uint8_t Sheet[FontSheetBytes];

  // For each byte value, the lowest glyph slot whose character it is (-1 for
  // none), and for each slot the next higher slot of the same character, so that
  // a text byte finds all its glyphs in ascending slot order without a search.
  std::int16_t FirstSlotOfChar[256];
  std::int16_t NextSlotOfChar[MaxGlyphs];

  // Text drawing: the linear frame-buffer index of the next glyph's top-left pixel,
  // and the slot that DrawGlyph draws next.
  std::int32_t Pen;
  std::int32_t CurrentGlyph;
};

extern FontState Font;

// Cuts the sheet into glyphs, before any text is drawn. Runs the steps below in
// order.
void BuildFont(const std::uint8_t* sheet, const char* order, int threshold, int height);

// Builds the built-in font: BuildFont with FontSheet, GlyphOrder, FontRowStepGap
// and FontGlyphHeight, as the demo does once at start-up.
void BuildDemoFont();

// The steps of BuildFont, over the font's own copy of the sheet.
void FindMarkers();
void MeasureGlyphs(int threshold);
void CompactMarkers(int threshold);
void MapGlyphChars(const char* order);
