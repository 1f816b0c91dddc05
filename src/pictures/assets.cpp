// Placeholder until JPEG loading lands: no pictures, the font is built.
#include "pictures/assets.h"

#include "chat/font.h"

PictureSet Pictures;

void LoadAssets() { BuildFont(FontSheet, GlyphOrder, 100, 19); }
