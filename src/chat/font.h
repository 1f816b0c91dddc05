// The built-in anti-aliased bitmap font.
#pragma once

#include <cstdint>

constexpr int FontSheetWidth = 320;
constexpr int FontSheetHeight = 200;
constexpr int FontSheetBytes = FontSheetWidth * FontSheetHeight;

// Built-in data: the 320 x 200 sheet of 2-bit coverage values with 255 markers,
// and the NUL-terminated Latin-1 string naming the glyph of each cell.
extern const std::uint8_t FontSheet[FontSheetBytes];
extern const char GlyphOrder[];

// Cuts the sheet into glyphs: called once at start-up with FontSheet, GlyphOrder,
// 100 and 19, before any text is drawn.
void BuildFont(const std::uint8_t* sheet, const char* order, int threshold, int height);
