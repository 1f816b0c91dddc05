#include "chat/text_draw.h"

#include <algorithm>

#include "chat/font.h"
#include "chat/glyph_blend.h"

void DrawTextLine(const char* text, Pixel32* frameBuffer, int x, int y, Pixel32 colour) {
  if (text[0] == '\0') return;
  Font.Pen = y * ScreenWidth + x;
  if (Font.GlyphCount <= 0) return;
  for (const char* at = text; *at != '\0'; ++at) {
    const std::uint8_t c = static_cast<std::uint8_t>(*at);
    for (int k = Font.FirstSlotOfChar[c]; k >= 0; k = Font.NextSlotOfChar[k]) {
      Font.CurrentGlyph = k;
      DrawGlyph(frameBuffer, ScreenWidth, colour);
      Font.Pen += Font.GlyphTable[k].width;
    }
  }
}

void DrawGlyph(Pixel32* frameBuffer, int stride, Pixel32 colour) {
  const Glyph& glyph = Font.GlyphTable[Font.CurrentGlyph];
  const int width = glyph.width;
  if (width <= 0 || Font.GlyphHeight <= 1) return;
  // Rows 1 to GlyphHeight - 1 of the cell, as far as the sheet reaches.
  const int firstSource = glyph.start + FontSheetWidth;
  const int room = FontSheetBytes - width - firstSource;
  const int rows = room < 0 ? 0 : std::min(Font.GlyphHeight - 1, room / FontSheetWidth + 1);
  if (rows <= 0) return;

  // The usual case: the whole cell, and the few pixels and sheet bytes the row
  // blend may look at past each row, lie inside the frame buffer and the sheet.
  const long long pen = Font.Pen;
  const long long lastPixel = pen + static_cast<long long>(rows - 1) * stride + width + BlendRowOverrun;
  const long long lastSource =
      firstSource + static_cast<long long>(rows - 1) * FontSheetWidth + width + BlendRowOverrun;
  if (pen >= 0 && stride >= width && lastPixel <= FrameBufferPixels && lastSource <= FontSheetBytes) {
    BlendGlyphRows(Font.Sheet + firstSource, FontSheetWidth, frameBuffer + pen, stride, width, rows, colour);
    return;
  }

  // At the frame buffer ends: each row is cut to the pixels inside the frame buffer.
  for (int r = 0; r < rows; ++r) {
    const long long rowStart = pen + static_cast<long long>(r) * stride;
    const long long first = std::max<long long>(rowStart, 0);
    const long long end = std::min<long long>(rowStart + width, FrameBufferPixels);
    if (first >= end) continue;
    const int skipped = static_cast<int>(first - rowStart);
    BlendGlyphRow(Font.Sheet + firstSource + r * FontSheetWidth + skipped, frameBuffer + first,
                  static_cast<int>(end - first), colour);
  }
}
