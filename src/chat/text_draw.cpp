#include "chat/text_draw.h"

#include <algorithm>

#include "chat/font.h"
#include "chat/glyph_blend.h"

void DrawTextLine(const char* text, Pixel32* canvas, int x, int y, Pixel32 colour) {
  if (text[0] == '\0') return;
  Font.Pen = y * ScreenWidth + x;
  if (Font.GlyphCount <= 0) return;
  for (const char* at = text; *at != '\0'; ++at) {
    const std::uint8_t c = static_cast<std::uint8_t>(*at);
    for (int k = Font.FirstSlotOfChar[c]; k >= 0; k = Font.NextSlotOfChar[k]) {
      Font.CurrentGlyph = k;
      DrawGlyph(canvas, ScreenWidth, colour);
      Font.Pen += Font.GlyphTable[k].width;
    }
  }
}

void DrawGlyph(Pixel32* canvas, int stride, Pixel32 colour) {
  const Glyph& glyph = Font.GlyphTable[Font.CurrentGlyph];
  const int width = glyph.width;
  if (width <= 0) return;
  for (int r = 0; r + 1 < Font.GlyphHeight; ++r) {
    const int source = glyph.start + FontSheetWidth * (r + 1);
    if (source + width > FontSheetBytes) break;
    const long long rowStart = static_cast<long long>(Font.Pen) + static_cast<long long>(r) * stride;
    const long long first = std::max<long long>(rowStart, 0);
    const long long end = std::min<long long>(rowStart + width, FrameBufferPixels);
    if (first >= end) continue;
    const int skipped = static_cast<int>(first - rowStart);
    BlendGlyphRow(Font.Sheet + source + skipped, canvas + first, static_cast<int>(end - first), colour);
  }
}
