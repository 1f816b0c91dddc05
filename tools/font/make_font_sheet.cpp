// Renders the demo's font sheet from a TrueType font with FreeType.
//
//   make-font-sheet <font.ttf> <glyph_order.bin> <font_sheet.bin> [preview.png]
//
// The sheet is FontSheetWidth x FontSheetHeight bytes (chat/font.h): 2-bit
// coverage (0-3) inside the glyph cells, GlyphMarker at the cell markers, 0
// everywhere else. The cells stand side by side in marker rows 8, 30 and 52, one
// per character of the glyph order, and each is the FontGlyphHeight - 1 rows
// below its marker row. In a cell the glyph stands on row 14, lower case begins
// in row 5, ascenders in row 1, capitals and digits in row 2, and descenders
// reach the last row. Each cell is as wide as its glyph needs: the glyph at
// the font's own width with one empty column on either side of its body, so that
// every pair of letters stands the same distance apart and the cell width, which
// is how far the pen moves on, is the glyph's advance. Stems are made half a
// pixel wider than the font draws them at this size, so that they come out two
// solid pixels wide in 2-bit coverage. The output depends only on the font file,
// so running the tool again reproduces the sheet byte for byte.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "chat/font.h"
#include "file_bytes.h"
#include "platform/png_writer.h"

namespace {

constexpr int CellRows = FontGlyphHeight - 1;  // drawn rows below the marker row
constexpr int BaselineRow = 14;                // the last cell row above the baseline
constexpr int PixelSize = 18;                  // capitals 13 rows, x-height 10, descenders 4
constexpr int SubpixelSteps = 8;
constexpr int Embolden = 32;  // stems half a pixel wider (in 1/64 pixel), horizontally only

constexpr int SideBearing = 1;  // empty columns on either side of a glyph's body

// The marker rows: the sheet row, the column of the first marker, and how many
// glyph cells follow it in glyph order (lower case, capitals, digits and signs).
struct MarkerRow {
  int row;
  int firstColumn;
  int cells;
};

const MarkerRow MarkerRows[] = {{8, 6, 28}, {30, 22, 22}, {52, 5, 26}};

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

// Renders character `c` at the font's own width, squeezed vertically by `scaleY`
// (1 = as designed) and moved right by `shift` eighths of a pixel.
bool Render(unsigned c, double scaleY, int shift, Bitmap* out) {
  FT_Matrix matrix;
  matrix.xx = 0x10000;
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

// The crispest rendering of `c` at the font's own width: of the eight
// horizontal sub-pixel positions, the one whose stems fall most on whole pixels.
bool RenderCrisp(unsigned c, double scaleY, Bitmap* out) {
  bool found = false;
  long best = 0;
  for (int shift = 0; shift < SubpixelSteps; ++shift) {
    Bitmap b;
    if (!Render(c, scaleY, shift, &b)) return false;
    if (InkOf(b, 43).empty()) continue;
    const long score = Crispness(b);
    if (!found || score > best) {
      found = true;
      best = score;
      *out = b;
    }
  }
  return found;
}

// A glyph's picture as it goes into its cell: 2-bit levels for cell rows 0 to
// CellRows (row 0, the marker row, stays empty) over the columns that hold ink.
struct Art {
  int width = 0;
  std::vector<std::uint8_t> level;
  void Resize(int columns) {
    width = columns;
    level.assign(static_cast<size_t>((CellRows + 1) * columns), 0);
  }
  std::uint8_t& at(int x, int row) { return level[static_cast<size_t>(row * width + x)]; }
  std::uint8_t at(int x, int row) const { return level[static_cast<size_t>(row * width + x)]; }
};

// The quantised ink of `b` with its baseline below cell row BaselineRow, moved up
// by `raise` rows, cut to the columns that hold ink.
bool ArtOf(const Bitmap& b, int raise, Art* art) {
  const Ink ink = InkOf(b, 43);
  if (ink.empty()) return false;
  art->Resize(ink.width());
  for (int y = 0; y < b.rows; ++y) {
    const int cellRow = BaselineRow + 1 - b.top + y - raise;
    for (int x = ink.x0; x <= ink.x1; ++x) {
      const int level = Quantise(b.at(x, y));
      if (level == 0) continue;
      if (cellRow < 1 || cellRow > CellRows) {
        std::fprintf(stderr, "ink outside its cell at row %d\n", cellRow);
        return false;
      }
      art->at(x - ink.x0, cellRow) = static_cast<std::uint8_t>(level);
    }
  }
  return true;
}

// A capital with a dieresis is one row lower than the other capitals, so that
// its dots fit in cell row 1 with a free row between; the dots are those of the
// lower-case letter, centred over the capital.
bool DieresisCapital(unsigned c, Art* art) {
  Bitmap capital;
  if (!RenderCrisp(c == 0xC4 ? 'A' : 'O', 12.0 / 13.0, &capital) || !ArtOf(capital, 0, art)) return false;
  const Ink capitalInk = InkOf(capital, 43);
  Bitmap small;
  if (!RenderCrisp(c == 0xC4 ? 0xE4 : 0xF6, 1.0, &small)) return false;
  const Ink smallInk = InkOf(small, 43);
  const int dotRows = BaselineRow + 1 - small.top;  // cell row of the bitmap's top
  std::vector<int> profile(static_cast<size_t>(small.width), 0);
  for (int y = 0; y < small.rows && dotRows + y < 5; ++y)
    for (int x = 0; x < small.width; ++x)
      profile[static_cast<size_t>(x)] = std::max<int>(profile[static_cast<size_t>(x)], small.at(x, y));
  const int centreSmall = smallInk.x0 + smallInk.x1;
  const int centreCapital = capitalInk.x0 + capitalInk.x1;
  for (int x = 0; x < small.width; ++x) {
    const int level = Quantise(profile[static_cast<size_t>(x)]);
    if (level == 0) continue;
    // Offsets in half pixels keep the dots centred over the capital: the dot's
    // distance from the small letter's centre, taken from the capital's centre,
    // counted from the capital's first ink column.
    const int column = (2 * x - centreSmall + centreCapital - 2 * capitalInk.x0 + 1) / 2;
    if (column < 0 || column >= art->width) continue;
    art->at(column, 1) = static_cast<std::uint8_t>(level);
  }
  return true;
}

// The capital I with serifs, as screen faces draw it, so that it is not a lone
// stroke beside l and reads as a letter of its own width: the font's stem, and at
// cap height and on the baseline a bar one pixel past the stem on either side,
// solid on its outer row and soft on its inner one like the arms of the E.
bool SerifedCapitalI(Art* art) {
  Bitmap b;
  Art stem;
  if (!RenderCrisp('I', 1.0, &b) || !ArtOf(b, 0, &stem)) return false;
  int top = CellRows, bottom = 0, left = stem.width, right = -1;
  for (int row = 1; row <= CellRows; ++row)
    for (int x = 0; x < stem.width; ++x)
      if (stem.at(x, row) == 3) {
        top = std::min(top, row);
        bottom = std::max(bottom, row);
        left = std::min(left, x);
        right = std::max(right, x);
      }
  if (right < left) return false;
  // The solid columns of the stem, one serif column on each side.
  art->Resize(right - left + 3);
  for (int row = top; row <= bottom; ++row)
    for (int x = 1; x + 1 < art->width; ++x) art->at(x, row) = 3;
  for (int x = 0; x < art->width; ++x) {
    art->at(x, top) = 3;
    art->at(x, bottom) = 3;
  }
  for (int x : {0, art->width - 1}) {
    art->at(x, top + 1) = 1;
    art->at(x, bottom - 1) = 1;
  }
  return true;
}

// The space: an empty cell as wide as the font's own space, to the whole pixel.
int SpaceAdvance() {
  FT_Set_Transform(Face, nullptr, nullptr);
  const FT_UInt index = FT_Get_Char_Index(Face, ' ');
  if (index == 0 || FT_Load_Glyph(Face, index, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) return 6;
  return static_cast<int>((Face->glyph->linearHoriAdvance + 0x8000) >> 16);
}

bool GlyphArt(unsigned c, Art* art) {
  if (c == 0xC4 || c == 0xD6) return DieresisCapital(c, art);
  if (c == 'I') return SerifedCapitalI(art);
  Bitmap b;
  if (!RenderCrisp(c, 1.0, &b)) return false;
  // Keep the ink inside cell rows 1 to CellRows (the underscore sits lower than that).
  const Ink ink = InkOf(b, 43);
  const int bottomRow = BaselineRow + 1 - b.top + ink.y1;
  return ArtOf(b, std::max(0, bottomRow - CellRows), art);
}

// Where a glyph stands in its cell: `offset` is the cell column of the art's
// first column, `width` the cell width (the advance).
struct Placement {
  int offset = 0;
  int width = 0;
};

// Whether a column of the art reads as part of the space beside the glyph: above
// the descender line it holds only faint pixels, or no more ink than one solid
// pixel.
bool LightColumn(const Art& art, int x) {
  int sum = 0, most = 0;
  for (int row = 1; row <= BaselineRow + 1; ++row) {
    sum += art.at(x, row);
    most = std::max<int>(most, art.at(x, row));
  }
  return most <= 1 || sum <= 3;
}

// Every glyph gets the same side bearing on both sides of its body, the ink
// above the descender line: one empty column before it and one after it, so that
// any two letters stand two columns apart. A light edge column beside a fuller
// one (the faint rim of a round letter, the end of the bar of t or f, the tip of
// the arm of v) reads as part of the space, so it takes the place of the empty
// column on its side. A descender may reach
// into a bearing (the hook of the j runs back under the letter before it) but
// never out of the cell, so the j keeps its stem two columns in and its hook
// begins in the cell's first column.
Placement PlaceArt(const Art& art) {
  int bodyLeft = art.width, bodyRight = -1;
  for (int row = 1; row <= BaselineRow + 1; ++row)
    for (int x = 0; x < art.width; ++x)
      if (art.at(x, row) != 0) {
        bodyLeft = std::min(bodyLeft, x);
        bodyRight = std::max(bodyRight, x);
      }
  if (bodyRight < 0) {  // all of it below the baseline: the underscore
    bodyLeft = 0;
    bodyRight = art.width - 1;
  }
  const bool lightLeft = bodyRight > bodyLeft && LightColumn(art, bodyLeft) && !LightColumn(art, bodyLeft + 1);
  const bool lightRight = bodyRight > bodyLeft && LightColumn(art, bodyRight) && !LightColumn(art, bodyRight - 1);
  const int left = SideBearing - (lightLeft ? 1 : 0);
  const int right = SideBearing - (lightRight ? 1 : 0);
  Placement placement;
  placement.offset = std::max(0, left - bodyLeft);
  placement.width = std::max(placement.offset + bodyRight + 1 + right, placement.offset + art.width);
  return placement;
}

// The sheet three times its size: markers red, ink in three greys on white.
bool WritePreview(const char* path, const std::vector<std::uint8_t>& sheet) {
  std::vector<std::uint32_t> colours(sheet.size());
  for (size_t i = 0; i < sheet.size(); ++i) {
    const std::uint8_t v = sheet[i];
    const std::uint32_t grey = static_cast<std::uint32_t>(255 - std::min<int>(v, 3) * 85);
    colours[i] = v == GlyphMarker ? 0xFF0000u : grey * 0x010101u;
  }
  return WritePixel32Png(path, colours.data(), FontSheetWidth, FontSheetHeight, 3);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: %s <font.ttf> <glyph_order.bin> <font_sheet.bin> [preview.png]\n", argv[0]);
    return 2;
  }
  const std::vector<std::uint8_t> order = ReadFileBytes(argv[2]);
  if (order.empty()) {
    std::fprintf(stderr, "cannot read %s\n", argv[2]);
    return 1;
  }

  FT_Library library;
  if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, argv[1], 0, &Face) != 0 ||
      FT_Set_Pixel_Sizes(Face, 0, PixelSize) != 0) {
    std::fprintf(stderr, "cannot load the font %s\n", argv[1]);
    return 1;
  }

  // Every glyph's picture and its place in its cell, in glyph order.
  size_t cells = 0;
  for (const MarkerRow& markerRow : MarkerRows) cells += static_cast<size_t>(markerRow.cells);
  if (order.size() < cells) {
    std::fprintf(stderr, "the glyph order names fewer characters than there are cells\n");
    return 1;
  }
  std::vector<Art> arts(cells);
  std::vector<Placement> placements(cells);
  bool ok = true;
  for (size_t slot = 0; slot < cells; ++slot) {
    const unsigned c = order[slot];
    if (c == ' ') {
      placements[slot].width = SpaceAdvance();
      continue;
    }
    if (!GlyphArt(c, &arts[slot])) {
      std::fprintf(stderr, "cannot render character 0x%02X\n", c);
      ok = false;
      continue;
    }
    placements[slot] = PlaceArt(arts[slot]);
  }

  // The cells stand side by side along their marker rows.
  std::vector<std::uint8_t> sheet(FontSheetBytes, 0);
  size_t slot = 0;
  for (const MarkerRow& markerRow : MarkerRows) {
    int column = markerRow.firstColumn;
    sheet[static_cast<size_t>(markerRow.row * FontSheetWidth + column)] = GlyphMarker;
    for (int k = 0; k < markerRow.cells; ++k, ++slot) {
      if (column + placements[slot].width >= FontSheetWidth) {
        std::fprintf(stderr, "the cells of marker row %d run past the sheet's right edge\n", markerRow.row);
        return 1;
      }
      const Art& art = arts[slot];
      for (int row = 1; row <= CellRows; ++row)
        for (int x = 0; x < art.width; ++x)
          sheet[static_cast<size_t>((markerRow.row + row) * FontSheetWidth + column + placements[slot].offset + x)] =
              art.at(x, row);
      column += placements[slot].width;
      sheet[static_cast<size_t>(markerRow.row * FontSheetWidth + column)] = GlyphMarker;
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
