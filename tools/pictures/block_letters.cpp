/*
 * Holds a table of 5 by 7 glyphs and paints strings from it as filled cells, each cell a
 * parallelogram passed to FillPolygon. FindGlyph looks each byte up by linear search.
 * PaintBlockText walks the string, draws the '#' cells of each glyph it finds and advances six
 * cells per byte whether or not a glyph was found. BlockTextWidth repeats that advance arithmetic
 * without painting, so the two agree on where text ends.
 */
#include "block_letters.h"

#include <cstring>

namespace {

// PaintBlockText reads exactly rows[0..6][0..4], so every entry must keep seven rows of five
// characters.
struct BlockGlyph {
  unsigned char code;
  const char* rows[7];
};

// '#' marks a filled cell.
const BlockGlyph Glyphs[] = {
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ####", "#    ", "#    ", "#    ", "#    ", "#    ", " ####"}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'G', {" ####", "#    ", "#    ", "#  ##", "#   #", "#   #", " ####"}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "#####"}},
    {'J', {"  ###", "    #", "    #", "    #", "    #", "#   #", " ### "}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'N', {"#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", "#   #", " # # ", " # # ", "  #  "}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    // A and O with diaeresis: the two dots go above the grid (see PaintBlockText).
    {0xC4, {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {0xD6, {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {"  #  ", " ##  ", "# #  ", "  #  ", "  #  ", "  #  ", "#####"}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {"#### ", "    #", "    #", " ### ", "    #", "    #", "#### "}},
    {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    {'6', {" ### ", "#    ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
    {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {'9', {" ### ", "#   #", "#   #", " ####", "    #", "    #", " ### "}},
    {':', {"     ", "  #  ", "  #  ", "     ", "  #  ", "  #  ", "     "}},
    {'.', {"     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "}},
    {'-', {"     ", "     ", "     ", " ### ", "     ", "     ", "     "}},
    {'/', {"    #", "    #", "   # ", "  #  ", " #   ", "#    ", "#    "}},
};

// The first matching entry wins; a byte with no entry, the space included, gives nullptr.
const BlockGlyph* FindGlyph(unsigned char code) {
  for (const BlockGlyph& g : Glyphs)
    if (g.code == code) return &g;
  return nullptr;
}

}  // namespace

// Each character takes five cells plus one cell of gap, and the last gap is dropped: three
// characters at cell 2 give (18 - 1) * 2 = 34. Neither slant nor the diaeresis dots are counted.
double BlockTextWidth(const char* text, double cell) {
  const std::size_t n = std::strlen(text);
  return n == 0 ? 0.0 : (6.0 * static_cast<double>(n) - 1.0) * cell;
}

double PaintBlockText(Canvas& canvas, const char* text, double left, double top, double cell, double slant, Rgb colour,
                      double alpha) {
  double x = left;
  // Reading through unsigned char keeps bytes such as 0xC4 positive, so they compare equal to the
  // table's codes.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    const BlockGlyph* glyph = FindGlyph(*p);
    if (glyph) {
      if (*p == 0xC4 || *p == 0xD6) {
        // The dots stand one cell above the letter, over its second and fourth columns.
        const double y0 = top - 2.0 * cell, y1 = top - cell, base = top + 7 * cell;
        // col takes only 1 and 3. The dots use the cell formula below, measured from the letter's
        // baseline, so they lean with the letter.
        for (int col = 1; col <= 3; col += 2) {
          const double cx0 = x + col * cell;
          const double corners[8] = {cx0 + (base - y0) * slant,        y0, cx0 + cell + (base - y0) * slant, y0,
                                     cx0 + cell + (base - y1) * slant, y1, cx0 + (base - y1) * slant,        y1};
          FillPolygon(canvas, corners, 4, colour, alpha);
        }
      }
      for (int row = 0; row < 7; ++row) {
        for (int col = 0; col < 5; ++col) {
          if (glyph->rows[row][col] != '#') continue;
          const double y0 = top + row * cell;
          const double y1 = y0 + cell;
          const double base = top + 7 * cell;
          const double cx0 = x + col * cell;
          // Each edge shifts right by its height above the baseline times slant. The bottom of row
          // 6 stays at cx0 and the top of row 0 moves 7 * cell * slant, which is 2.8 pixels at
          // cell 2 and slant 0.2.
          const double corners[8] = {cx0 + (base - y0) * slant,        y0, cx0 + cell + (base - y0) * slant, y0,
                                     cx0 + cell + (base - y1) * slant, y1, cx0 + (base - y1) * slant,        y1};
          FillPolygon(canvas, corners, 4, colour, alpha);
        }
      }
    }
    // Bytes without a glyph still advance the full six cells, which is why they read as spaces.
    x += 6 * cell;
  }
  // Dropping the trailing gap makes the result left + BlockTextWidth(text, cell) for non-empty
  // text, and left - cell for empty text.
  return x - cell;
}
