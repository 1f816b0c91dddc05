#include "background_painting.h"

#include "block_letters.h"

namespace {

constexpr double Width = BackgroundWidth;
constexpr double Height = BackgroundHeight;
constexpr double HeaderBottom = 50.0;
constexpr double PanelLeft = 178.0;  // column 177 is the dark divider
constexpr double PanelTop = 56.0;
constexpr double PanelBottom = 465.0;
constexpr double CameraBottom = 469.0;

const Rgb Night = Hex(0x150E33);
const Rgb Orange = Hex(0xFF8A1E);
const Rgb Magenta = Hex(0xE0307A);
const Rgb Violet = Hex(0x7A3FE0);
const Rgb Cyan = Hex(0x22B8DA);
const Rgb Yellow = Hex(0xFFD23F);
const Rgb White = Hex(0xFFFFFF);

// The header's colour from left to right: night blue into violet, magenta and
// a warm orange at the right edge.
Rgb HeaderColour(double x) {
  const double t = x / Width;
  if (t < 0.35) return Mix(Hex(0x1B1145), Hex(0x4A1A7A), t / 0.35);
  if (t < 0.7) return Mix(Hex(0x4A1A7A), Hex(0xB4246F), (t - 0.35) / 0.35);
  return Mix(Hex(0xB4246F), Hex(0xF0762A), (t - 0.7) / 0.3);
}

// The channel's colours from top to bottom, for the bars at the screen's edges.
Rgb EdgeColour(double y) {
  const double t = Clamp01((y - PanelTop) / (PanelBottom - PanelTop));
  if (t < 1.0 / 3.0) return Mix(Orange, Magenta, t * 3.0);
  if (t < 2.0 / 3.0) return Mix(Magenta, Violet, t * 3.0 - 1.0);
  return Mix(Violet, Cyan, t * 3.0 - 2.0);
}

// A four-pointed star.
void PaintSparkle(Canvas& c, double cx, double cy, double r, Rgb colour) {
  const double w = r * 0.22;
  const double star[16] = {cx, cy - r, cx + w, cy - w, cx + r, cy, cx + w, cy + w,
                           cx, cy + r, cx - w, cy + w, cx - r, cy, cx - w, cy - w};
  FillPolygon(c, star, 8, colour);
}

}  // namespace

void PaintChannelLogo(Canvas& c, double cx, double cy, double r) {
  AddGlow(c, cx, cy, r * 1.55, Hex(0xB0306A), 0.35);
  Paint(
      c, cx - r, cy - r, cx + r, cy + r,
      [=](double x, double y) {
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) >= r * r) return 0.0;
        // Gaps that widen towards the sun's lower edge.
        const double below = (y - cy) / r;
        if (below > 0.05) {
          const double band = r * 0.16;
          const double pos = Wrap(y - cy, band);
          if (pos < band * (0.15 + 0.6 * below)) return 0.0;
        }
        return 1.0;
      },
      [=](double, double y) {
        const double t = (y - (cy - r)) / (2.0 * r);
        if (t < 0.5) return Mix(Yellow, Orange, t / 0.5);
        return Mix(Orange, Magenta, (t - 0.5) / 0.5);
      });
  // The crescent: a pale disc with a bite taken out of it.
  const double mx = cx - r * 0.42, my = cy - r * 0.38, mr = r * 0.42;
  const double bx = mx + mr * 0.45, by = my - mr * 0.25, br = mr * 0.85;
  Paint(
      c, mx - mr, my - mr, mx + mr, my + mr,
      [=](double x, double y) {
        const bool inMoon = (x - mx) * (x - mx) + (y - my) * (y - my) < mr * mr;
        const bool inBite = (x - bx) * (x - bx) + (y - by) * (y - by) < br * br;
        return inMoon && !inBite ? 1.0 : 0.0;
      },
      [=](double, double) { return Hex(0xFFF6DC); });
  PaintSparkle(c, cx + r * 0.55, cy - r * 0.78, r * 0.2, White);
  PaintSparkle(c, cx + r * 0.95, cy - r * 0.25, r * 0.11, White);
  PaintSparkle(c, cx - r * 0.95, cy + r * 0.05, r * 0.09, White);
}

namespace {

void PaintHeader(Canvas& c) {
  Paint(
      c, 0, 0, Width, HeaderBottom, [](double, double) { return 1.0; },
      [](double x, double y) { return Scale(HeaderColour(x), 1.0 - 0.25 * (y / HeaderBottom)); });
  // A soft light along the top edge.
  Paint(
      c, 0, 0, Width, 3, [](double, double y) { return 0.18 * (1.0 - y / 3.0); }, [](double, double) { return White; });
  // The channel's mark and name.
  PaintChannelLogo(c, 30.0, 25.0, 15.0);
  PaintBlockText(c, "KUUTAMO", 57.0 + 2.0, 11.0 + 2.0, 3.6, 0.18, Hex(0x0A0620), 0.5);
  PaintBlockText(c, "KUUTAMO", 57.0, 11.0, 3.6, 0.18, White);
  PaintBlockText(c, "TV", 221.0, 11.0, 3.6, 0.18, Yellow);
  // The programme's tag at the right: a pale pill with its title.
  const double tagRight = 626.0, tagLeft = tagRight - 150.0;
  FillRoundedRect(c, tagLeft + 2.0, 12.0, tagRight + 2.0, 40.0, 14.0, Hex(0x3A0A2A), 0.45);
  FillRoundedRect(c, tagLeft, 10.0, tagRight, 38.0, 14.0, Hex(0xFFF3E6));
  PaintBlockText(c,
                 "Y\xD6"
                 "CHAT",
                 tagLeft + 18.0, 17.0, 2.6, 0.15, Magenta);
  FillCircle(c, tagRight - 18.0, 24.0, 5.0, Hex(0xFF2A2A));
  // A time slot in small letters before the tag.
  PaintBlockText(c, "JOKA Y\xD6 KLO 23-05", 290.0, 19.0, 1.6, 0.0, Hex(0xFFE4F0), 0.9);
  // Bands of colour under the header.
  FillRect(c, 0, HeaderBottom, Width, HeaderBottom + 2, Yellow);
  Paint(
      c, 0, HeaderBottom + 2, Width, HeaderBottom + 4, [](double, double) { return 1.0; },
      [](double x, double) { return Mix(Orange, Magenta, x / Width); });
  FillRect(c, 0, HeaderBottom + 4, Width, PanelTop, Hex(0x0C0820));
}

// The channel's column left of the chat: logo, name, ornament, colour bands,
// and the caption of the live camera.
void PaintChannelColumn(Canvas& c) {
  const double right = PanelLeft - 1.0;
  const Rgb top = Hex(0x221552), bottom = Hex(0x0F0A26);
  FillVerticalGradient(c, 0, PanelTop, right, CameraTop, top, bottom);
  // The same colours, upside down, along the left edge down to the camera.
  Paint(
      c, 0, PanelTop, 3.0, 326.0, [](double, double) { return 1.0; },
      [](double, double y) { return EdgeColour(PanelBottom + PanelTop - y); });
  const double cx = right / 2.0;
  PaintChannelLogo(c, cx, 115.0, 46.0);
  const char* name = "KUUTAMO";
  const double cell = 3.0;
  const double nameLeft = cx - BlockTextWidth(name, cell) / 2.0;
  PaintBlockText(c, name, nameLeft + 1.5, 181.5, cell, 0.15, Hex(0x05030F), 0.6);
  PaintBlockText(c, name, nameLeft, 180.0, cell, 0.15, White);
  const char* tag =
      "Y\xD6"
      "CHAT 23-05";  // the nightly hours, as the header gives them
  PaintBlockText(c, tag, cx - BlockTextWidth(tag, 2.0) / 2.0, 208.0, 2.0, 0.0, Cyan);

  // The ornament: a string of diamonds between two fine lines.
  const double oy = 238.0;
  FillRect(c, 10.0, oy - 0.5, right - 10.0, oy + 0.5, Hex(0x6E5AA8));
  const Rgb beads[3] = {Orange, Magenta, Cyan};
  for (int i = 0; i < 9; ++i) {
    const double x = cx + (i - 4) * 17.0;
    const double s = i == 4 ? 7.0 : (i % 2 == 0 ? 5.0 : 3.5);
    const double diamond[8] = {x, oy - s, x + s, oy, x, oy + s, x - s, oy};
    FillPolygon(c, diamond, 4, i == 4 ? Yellow : beads[i % 3]);
  }

  // Bands of colour running on a slant inside a rounded field.
  const Rgb bands[4] = {Orange, Magenta, Violet, Cyan};
  const double by0 = 254.0, by1 = 300.0;
  Paint(
      c, 10.0, by0, right - 10.0, by1,
      [=](double x, double y) {
        const double dx = x < 16.0 ? 16.0 - x : (x > right - 16.0 ? x - (right - 16.0) : 0.0);
        const double dy = y < by0 + 6.0 ? by0 + 6.0 - y : (y > by1 - 6.0 ? y - (by1 - 6.0) : 0.0);
        return dx * dx + dy * dy < 36.0 ? 1.0 : 0.0;
      },
      [=](double x, double y) {
        const double s = Wrap(x + (y - by0) * 0.8, 48.0);
        return bands[static_cast<int>(s / 12.0) & 3];
      });

  // The camera's caption: a red LIVE tag and the camera's name.
  FillRoundedRect(c, 6.0, 308.0, 64.0, 324.0, 4.0, Hex(0xE0202A));
  FillCircle(c, 15.0, 316.0, 3.2, White);
  PaintBlockText(c, "LIVE", 23.0, 311.0, 1.6, 0.0, White);
  PaintBlockText(c, "KAMERA 1", 72.0, 311.5, 1.6, 0.0, Hex(0xC8C0E8));
  // The camera's frame: a bright edge above the window and a dark divider on
  // its right that runs down the whole column.
  FillRect(c, 0, 326.0, right, 328.0, Hex(0x0A0618));
  FillRect(c, 0, 328.0, right, 330.0, Hex(0xE8E4F4));
  FillRect(c, 0, 330.0, right, CameraTop, Hex(0x0A0618));
  FillRect(c, right, PanelTop, PanelLeft, Height, Hex(0x0A0618));
}

void PaintCameraFooter(Canvas& c) {
  const double right = PanelLeft - 1.0;
  FillRect(c, 0, CameraBottom, right, Height, Hex(0x0E0A24));
  FillRect(c, 0, CameraBottom, right, CameraBottom + 1.0, Hex(0xE8E4F4));
  FillCircle(c, 8.0, 475.0, 2.5, Hex(0xFF2A2A));
  PaintBlockText(c, "SUORA L\xC4HETYS", 15.0, 472.0, 1.0, 0.0, Hex(0xD8D2F0));
}

// The light panel of the chat page, calm enough that black, dark blue-grey and
// blue text all read well on it.
void PaintPanel(Canvas& c) {
  FillVerticalGradient(c, PanelLeft, PanelTop, Width, PanelBottom, Hex(0xF6F7FB), Hex(0xE9EDF4));
  // A faint shadow under the header.
  Paint(
      c, PanelLeft, PanelTop, Width, PanelTop + 4.0,
      [](double, double y) { return 0.22 * (1.0 - (y - PanelTop) / 4.0); },
      [](double, double) { return Hex(0x30305A); });
  // A bar of the channel's colours down the right edge, past the end of the
  // chat's rules. The opening blur repeats a row's end pixels beyond the
  // screen's edges, so these columns tint the whole blurred row.
  Paint(
      c, Width - 3.0, PanelTop, Width, PanelBottom, [](double, double) { return 1.0; },
      [](double, double y) { return EdgeColour(y); });
  // The channel's moon as a faint watermark in the lower right.
  const double mx = 560.0, my = 380.0, mr = 60.0;
  const double bx = mx + 26.0, by = my - 14.0, br = 52.0;
  Paint(
      c, mx - mr, my - mr, mx + mr, my + mr,
      [=](double x, double y) {
        const bool inMoon = (x - mx) * (x - mx) + (y - my) * (y - my) < mr * mr;
        const bool inBite = (x - bx) * (x - bx) + (y - by) * (y - by) < br * br;
        return inMoon && !inBite ? 0.06 : 0.0;
      },
      [](double, double) { return Hex(0x4A3A9A); });
  // The footer under the panel, with the channel's colours along its top.
  FillRect(c, PanelLeft, PanelBottom, Width, Height, Hex(0x150E33));
  Paint(
      c, PanelLeft, PanelBottom, Width, PanelBottom + 2.0, [](double, double) { return 1.0; },
      [](double x, double) {
        const double t = (x - PanelLeft) / (Width - PanelLeft);
        return t < 0.5 ? Mix(Orange, Magenta, t / 0.5) : Mix(Magenta, Cyan, (t - 0.5) / 0.5);
      });
  PaintBlockText(c,
                 "KUUTAMO TV  -  Y\xD6"
                 "CHAT  -  KIRJOITA MUKAAN",
                 188.0, 469.5, 1.0, 0.0, Hex(0xBDB4E0));
}

}  // namespace

RgbImage PaintBackground(const RgbImage& camera) {
  Canvas c;
  InitCanvas(c, BackgroundWidth, BackgroundHeight, Night);
  PaintHeader(c);
  PaintChannelColumn(c);
  PaintCameraFooter(c);
  PaintPanel(c);
  PasteImage(c, camera, CameraLeft, CameraTop);
  return ReduceCanvas(c);
}
