#include "icon_painting.h"

#include "background_painting.h"
#include "paint_canvas.h"

namespace {

// How far (in pixels) the point (x, y) lies outside the rounded square
// [x0, x1) x [x0, x1) with corners of radius `radius`: 0 on the inside.
double OutsideRoundedSquare(double x, double y, double x0, double x1, double radius) {
  const double dx = x < x0 + radius ? x0 + radius - x : (x > x1 - radius ? x - (x1 - radius) : 0.0);
  const double dy = y < x0 + radius ? x0 + radius - y : (y > x1 - radius ? y - (x1 - radius) : 0.0);
  return dx * dx + dy * dy;
}

}  // namespace

RgbaImage PaintIcon(int size) {
  const double s = size;
  // The tile leaves a small margin, as desktop icons do, and is rounded like the
  // tags on the channel's screen.
  const double margin = s / 24.0;
  const double x0 = margin, x1 = s - margin;
  const double radius = s * 0.19;
  const double radius2 = radius * radius;
  const auto inTile = [=](double x, double y) { return OutsideRoundedSquare(x, y, x0, x1, radius) < radius2; };

  const Rgb top = Hex(0x2C1A6A), bottom = Hex(0x0F0A26);
  Canvas c;
  InitCanvas(c, size, size, bottom);
  Paint(
      c, 0, 0, s, s, [=](double x, double y) { return inTile(x, y) ? 1.0 : 0.0; },
      [=](double, double y) { return Mix(top, bottom, Clamp01((y - x0) / (x1 - x0))); });
  // The channel's colours in a band along the tile's foot, as under its header.
  const Rgb orange = Hex(0xFF8A1E), magenta = Hex(0xE0307A), cyan = Hex(0x22B8DA);
  const double bandTop = s * 0.80, bandBottom = s * 0.84;
  Paint(
      c, 0, bandTop, s, bandBottom, [=](double x, double y) { return inTile(x, y) ? 1.0 : 0.0; },
      [=](double x, double) {
        const double t = Clamp01((x - x0) / (x1 - x0));
        return t < 0.5 ? Mix(orange, magenta, t / 0.5) : Mix(magenta, cyan, (t - 0.5) / 0.5);
      });
  PaintChannelLogo(c, s * 0.5, s * 0.44, s * 0.29);
  const RgbImage colour = ReduceCanvas(c);

  // The tile's coverage of each pixel, painted the same way, becomes its alpha.
  Canvas mask;
  InitCanvas(mask, size, size, Hex(0x000000));
  Paint(
      mask, 0, 0, s, s, [=](double x, double y) { return inTile(x, y) ? 1.0 : 0.0; },
      [](double, double) { return Hex(0xFFFFFF); });
  const RgbImage alpha = ReduceCanvas(mask);

  RgbaImage icon;
  icon.size = size;
  icon.bytes.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
  for (std::size_t i = 0; i < static_cast<std::size_t>(size) * static_cast<std::size_t>(size); ++i) {
    const std::uint8_t a = alpha.bytes[i * 3];
    for (int k = 0; k < 3; ++k) icon.bytes[i * 4 + k] = a == 0 ? 0 : colour.bytes[i * 3 + k];
    icon.bytes[i * 4 + 3] = a;
  }
  return icon;
}
