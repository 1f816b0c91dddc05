// Renders the demo's font sheet from a TrueType font with FreeType.
//
//   make_font_sheet <font.ttf> <glyph_order.bin> <font_sheet.bin> [preview.png]
//
// The sheet is 320 x 200 bytes: 2-bit coverage (0-3) inside the glyph cells, 255
// at the cell markers, 0 everywhere else. The cells stand at fixed marker columns
// in marker rows 8, 30 and 52, one per character of the glyph order, and each is
// 18 rows tall below its marker row. In a cell the glyph stands on row 14, lower
// case begins in row 5, ascenders in row 1, capitals and digits in row 2, and
// descenders reach row 18; its ink begins in column 1 and the columns after it
// are the spacing to the next letter. A glyph too wide for its cell is narrowed
// until it fits. Stems are made half a pixel wider than the font draws them at
// this size, so that they come out two solid pixels wide in 2-bit coverage and
// the letters fill their cells more evenly. The output depends only on the font file, so running the tool
// again reproduces the sheet byte for byte.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "png_writer.h"

namespace {

constexpr int SheetWidth = 320;
constexpr int SheetHeight = 200;
constexpr int CellRows = 18;       // drawn rows below the marker row
constexpr int BaselineRow = 14;    // the last cell row above the baseline
constexpr int PixelSize = 18;      // capitals 13 rows, x-height 10, descenders 4
constexpr int SubpixelSteps = 8;
constexpr int Embolden = 32;           // stems half a pixel wider (in 1/64 pixel), horizontally only

struct MarkerRow {
  int row;
  std::vector<int> columns;
};

const MarkerRow MarkerRows[] = {
    {8, {6, 17, 28, 39, 50, 61, 70, 80, 92, 97, 106, 117, 121, 137, 148, 159, 170, 182, 190, 200,
         208, 219, 231, 248, 260, 271, 281, 293, 304}},
    {30, {22, 36, 48, 60, 73, 83, 93, 106, 119, 128, 137, 150, 160, 176, 191, 205, 216, 232, 246,
          258, 271, 284, 299}},
    {52, {5, 19, 33, 46, 60, 72, 85, 98, 111, 124, 137, 150, 163, 176, 183, 189, 197, 203, 216, 222,
          231, 240, 247, 254, 268, 282, 298}},
};

struct Cell {
  int left;    // sheet column of the left marker
  int top;     // sheet row of the marker row
  int width;
};

// 8-bit coverage of one rendered glyph, positioned relative to the pen: column 0
// is `left` pixels right of the pen, row 0 is `top` rows above the baseline.
struct Bitmap {
  int left = 0;
  int top = 0;
  int width = 0;
  int rows = 0;
  std::vector<std::uint8_t> alpha;
  std::uint8_t at(int x, int y) const { return alpha[static_cast<size_t>(y * width + x)]; }
};

// Ink extent of a bitmap: the columns and rows holding any coverage.
struct Ink {
  int x0 = 0, x1 = -1, y0 = 0, y1 = -1;
  int width() const { return x1 - x0 + 1; }
  bool empty() const { return x1 < x0; }
};

Ink InkOf(const Bitmap& b, int minimum) {
  Ink ink;
  ink.x0 = b.width;
  ink.y0 = b.rows;
  for (int y = 0; y < b.rows; ++y)
    for (int x = 0; x < b.width; ++x)
      if (b.at(x, y) >= minimum) {
        ink.x0 = std::min(ink.x0, x);
        ink.x1 = std::max(ink.x1, x);
        ink.y0 = std::min(ink.y0, y);
        ink.y1 = std::max(ink.y1, y);
      }
  return ink;
}

// The 2-bit level of an 8-bit coverage.
int Quantise(int alpha) { return (alpha * 3 + 127) / 255; }

FT_Face Face;

// Renders character `c` narrowed horizontally by `scaleX` (1 = as designed) and
// vertically by `scaleY`, moved right by `shift` eighths of a pixel.
bool Render(unsigned c, double scaleX, double scaleY, int shift, Bitmap* out) {
  FT_Matrix matrix;
  matrix.xx = static_cast<FT_Fixed>(std::lround(scaleX * 65536.0));
  matrix.xy = 0;
  matrix.yx = 0;
  matrix.yy = static_cast<FT_Fixed>(std::lround(scaleY * 65536.0));
  FT_Vector delta = {static_cast<FT_Pos>(shift * 64 / SubpixelSteps), 0};
  FT_Set_Transform(Face, &matrix, &delta);
  const FT_UInt index = FT_Get_Char_Index(Face, c);
  if (index == 0) return false;
  if (FT_Load_Glyph(Face, index, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) return false;
  if (Embolden > 0 && FT_Outline_EmboldenXY(&Face->glyph->outline, Embolden, 0) != 0) return false;
  if (FT_Render_Glyph(Face->glyph, FT_RENDER_MODE_NORMAL) != 0) return false;
  const FT_Bitmap& bitmap = Face->glyph->bitmap;
  out->left = Face->glyph->bitmap_left;
  out->top = Face->glyph->bitmap_top;
  out->width = static_cast<int>(bitmap.width);
  out->rows = static_cast<int>(bitmap.rows);
  out->alpha.assign(static_cast<size_t>(out->width * out->rows), 0);
  for (int y = 0; y < out->rows; ++y)
    for (int x = 0; x < out->width; ++x)
      out->alpha[static_cast<size_t>(y * out->width + x)] = bitmap.buffer[y * bitmap.pitch + x];
  return true;
}

// How crisp a rendering is once cut to 2 bits: full pixels count, half-covered
// ones count against it. Used to pick the horizontal sub-pixel position at which
// the stems fall on whole pixels.
long Crispness(const Bitmap& b) {
  long score = 0;
  for (std::uint8_t a : b.alpha) {
    const int q = Quantise(a);
    score += q == 3 ? 4 : q == 0 ? 0 : -1;
  }
  return score;
}

// The crispest rendering of `c` whose ink is at most `maxInk` columns wide,
// narrowing the glyph step by step until it is.
bool RenderToFit(unsigned c, int maxInk, double scaleY, Bitmap* out) {
  for (double scaleX = 1.0; scaleX > 0.3; scaleX -= 0.02) {
    bool found = false;
    long best = 0;
    for (int shift = 0; shift < SubpixelSteps; ++shift) {
      Bitmap b;
      if (!Render(c, scaleX, scaleY, shift, &b)) return false;
      const Ink ink = InkOf(b, 43);
      if (ink.empty() || ink.width() > maxInk) continue;
      const long score = Crispness(b);
      if (!found || score > best) {
        found = true;
        best = score;
        *out = b;
      }
    }
    if (found) return true;
  }
  return false;
}

// Writes the quantised ink of `b` into the cell, the ink's left column at cell
// column 1 and the baseline below cell row BaselineRow, shifted up by `raise`.
void PlaceInCell(const Bitmap& b, const Cell& cell, int raise, std::vector<std::uint8_t>* sheet) {
  const Ink ink = InkOf(b, 43);
  for (int y = 0; y < b.rows; ++y) {
    const int cellRow = BaselineRow + 1 - b.top + y - raise;
    for (int x = ink.x0; x < b.width; ++x) {
      const int cellColumn = 1 + x - ink.x0;
      const int level = Quantise(b.at(x, y));
      if (level == 0) continue;
      if (cellRow < 1 || cellRow > CellRows || cellColumn >= cell.width) {
        std::fprintf(stderr, "ink outside its cell at (%d, %d)\n", cellColumn, cellRow);
        continue;
      }
      (*sheet)[static_cast<size_t>((cell.top + cellRow) * SheetWidth + cell.left + cellColumn)] =
          static_cast<std::uint8_t>(level);
    }
  }
}

bool DrawGlyphIntoCell(unsigned c, const Cell& cell, std::vector<std::uint8_t>* sheet) {
  if (c == ' ') return true;
  const int maxInk = std::max(1, cell.width - 2);
  Bitmap b;
  if (c == 0xC4 || c == 0xD6) {
    // A capital with a dieresis is one row lower than the other capitals, so that
    // its dots fit in the row above it with a free row between.
    const unsigned base = c == 0xC4 ? 'A' : 'O';
    if (!RenderToFit(base, maxInk, 12.0 / 13.0, &b)) return false;
    PlaceInCell(b, cell, 0, sheet);
    const Ink capital = InkOf(b, 43);
    // The dots: those of the lower-case letter, laid in cell row 1.
    Bitmap small;
    if (!RenderToFit(c == 0xC4 ? 0xE4 : 0xF6, 99, 1.0, &small)) return false;
    const Ink smallInk = InkOf(small, 43);
    const int dotRows = BaselineRow + 1 - small.top;  // cell row of the bitmap's top
    std::vector<int> profile(static_cast<size_t>(small.width), 0);
    for (int y = 0; y < small.rows && dotRows + y < 5; ++y)
      for (int x = 0; x < small.width; ++x)
        profile[static_cast<size_t>(x)] = std::max<int>(profile[static_cast<size_t>(x)], small.at(x, y));
    const int centreSmall = (smallInk.x0 + smallInk.x1);
    const int centreCapital = (capital.x0 + capital.x1);
    for (int x = 0; x < small.width; ++x) {
      const int level = Quantise(profile[static_cast<size_t>(x)]);
      if (level == 0) continue;
      // Offsets in half pixels keep the dots centred over the capital.
      const int column = 1 + (2 * (x - smallInk.x0) + centreCapital - centreSmall - 2 * capital.x0 + 1) / 2;
      if (column < 1 || column >= cell.width) continue;
      (*sheet)[static_cast<size_t>((cell.top + 1) * SheetWidth + cell.left + column)] =
          static_cast<std::uint8_t>(level);
    }
    return true;
  }
  if (!RenderToFit(c, maxInk, 1.0, &b)) return false;
  // Keep the ink inside cell rows 1 to 18 (the underscore sits lower than that).
  const Ink ink = InkOf(b, 43);
  const int bottomRow = BaselineRow + 1 - b.top + ink.y1;
  const int raise = std::max(0, bottomRow - CellRows);
  PlaceInCell(b, cell, raise, sheet);
  return true;
}

// The sheet three times its size: markers red, ink in three greys on white.
bool WritePreview(const char* path, const std::vector<std::uint8_t>& sheet) {
  std::vector<std::uint32_t> colours(sheet.size());
  for (size_t i = 0; i < sheet.size(); ++i) {
    const std::uint8_t v = sheet[i];
    const std::uint32_t grey = static_cast<std::uint32_t>(255 - std::min<int>(v, 3) * 85);
    colours[i] = v == 255 ? 0xFF0000u : grey * 0x010101u;
  }
  return WritePixel32Png(path, colours.data(), SheetWidth, SheetHeight, 3);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: %s <font.ttf> <glyph_order.bin> <font_sheet.bin> [preview.png]\n", argv[0]);
    return 2;
  }
  std::vector<std::uint8_t> order;
  if (FILE* file = std::fopen(argv[2], "rb")) {
    int c;
    while ((c = std::fgetc(file)) != EOF) order.push_back(static_cast<std::uint8_t>(c));
    std::fclose(file);
  } else {
    std::fprintf(stderr, "cannot read %s\n", argv[2]);
    return 1;
  }

  FT_Library library;
  if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, argv[1], 0, &Face) != 0 ||
      FT_Set_Pixel_Sizes(Face, 0, PixelSize) != 0) {
    std::fprintf(stderr, "cannot load the font %s\n", argv[1]);
    return 1;
  }

  std::vector<std::uint8_t> sheet(SheetWidth * SheetHeight, 0);
  size_t slot = 0;
  bool ok = true;
  for (const MarkerRow& markerRow : MarkerRows) {
    for (size_t m = 0; m < markerRow.columns.size(); ++m) {
      sheet[static_cast<size_t>(markerRow.row * SheetWidth + markerRow.columns[m])] = 255;
      if (m + 1 == markerRow.columns.size()) break;
      const Cell cell{markerRow.columns[m], markerRow.row, markerRow.columns[m + 1] - markerRow.columns[m]};
      if (slot >= order.size()) {
        std::fprintf(stderr, "the glyph order names fewer characters than there are cells\n");
        return 1;
      }
      const unsigned c = order[slot++];
      if (!DrawGlyphIntoCell(c, cell, &sheet)) {
        std::fprintf(stderr, "cannot render character 0x%02X\n", c);
        ok = false;
      }
    }
  }
  FT_Done_Face(Face);
  FT_Done_FreeType(library);
  if (!ok) return 1;

  FILE* out = std::fopen(argv[3], "wb");
  if (out == nullptr || std::fwrite(sheet.data(), 1, sheet.size(), out) != sheet.size() || std::fclose(out) != 0) {
    std::fprintf(stderr, "cannot write %s\n", argv[3]);
    return 1;
  }
  if (argc == 5 && !WritePreview(argv[4], sheet)) {
    std::fprintf(stderr, "cannot write %s\n", argv[4]);
    return 1;
  }
  return 0;
}
