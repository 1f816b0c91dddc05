// Placeholder until the font lands: an empty sheet gives no glyphs.
#include "chat/font.h"

const std::uint8_t FontSheet[FontSheetBytes] = {};
const char GlyphOrder[] = "";

void BuildFont(const std::uint8_t*, const char*, int, int) {}
