/*
 * Paints one frame of a looping lakeside night scene onto a supersampled Canvas and reduces it to
 * an RgbImage. MomentOf turns the frame index into a phase and two blends, night and warmth, and
 * every layer takes its colours, lights and positions from that Moment. Scattered detail comes
 * from Random01 and RandomRange with fixed seeds and indices, so stars, buildings, clouds and
 * windows sit in the same places in every frame and move only with the phase. PaintCameraFrame
 * draws the layers back to front. PaintLake must walk the town's windows in the same order as
 * PaintTown.
 */
#include "camera_painting.h"

#include <vector>

namespace {

constexpr double Width = CameraWidth;
constexpr double Height = CameraHeight;
constexpr double Horizon = 84.0;  // the far shore's waterline

// Where the loop stands. Everything that moves is a function of `turn` with
// whole numbers of cycles per loop, so frame CameraFrameCount equals frame 0.
struct Moment {
  int index;
  double turn;    // 0 to 2 pi over the loop
  double night;   // 0 at twilight, 1 at midnight
  double warmth;  // 1 on the evening side, 0 on the dawn side
};

// Index 0 gives night 0 and warmth 0.5. A quarter of the way through, warmth peaks at 1 with night
// 0.5. Halfway, night is 1, and at three quarters warmth is 0. Index CameraFrameCount returns to
// the values of index 0.
Moment MomentOf(int index) {
  Moment m;
  m.index = index;
  m.turn = TwoPi * index / CameraFrameCount;
  m.night = (1.0 - Cosine(m.turn)) / 2.0;
  m.warmth = (1.0 + Sine(m.turn)) / 2.0;
  return m;
}

// A value that runs `cycles` times from 0 to `period` over the loop.
double Travel(const Moment& m, int cycles, double period, double offset) {
  // Wrap keeps the result in [0, period), and negative cycles run backwards. For period 100,
  // cycles 2 and offset 30, halfway through the loop gives 130, wrapped to 30.
  return Wrap(offset + period * cycles * m.index / CameraFrameCount, period);
}

Rgb TwilightGlow(const Moment& m) { return Mix(Hex(0xF29AB0), Hex(0xF5873F), m.warmth); }

Rgb SkyColour(const Moment& m, double y) {
  // Dawn is cooler and clearer above, evening warmer and hazier.
  const Rgb top = Mix(Mix(Hex(0x356FA8), Hex(0x2B4785), m.warmth), Hex(0x03061A), m.night);
  const Rgb middle = Mix(Mix(Hex(0x8E86B8), Hex(0x7A67A8), m.warmth), Hex(0x0C1236), m.night);
  const Rgb low = Mix(TwilightGlow(m), Hex(0x3A2F5C), m.night);
  // Clamp01 holds the end colours for y above 0 or below the horizon. PaintLake asks for such y
  // when it mirrors deep water to negative y.
  if (y < 40.0) return Mix(top, middle, Clamp01(y / 40.0));
  return Mix(middle, low, Clamp01((y - 40.0) / (Horizon - 40.0)));
}

double HillTop(double x) {
  // The amplitudes 4, 2.5 and 1 keep the ridge between y 63.5 and 78.5, below the y 60 where
  // PaintHills starts its box.
  return 71.0 + 4.0 * Sine(x * 0.045 + 1.2) + 2.5 * Sine(x * 0.13 + 0.4) + 1.0 * Sine(x * 0.37);
}

struct Building {
  double left, right, top;
  bool cool;  // bluish television light rather than lamplight
};

// Depends on no Moment, so every frame rebuilds the same buildings from seeds 11 to 15, indexed by
// building number. They run left to right from x 62, 5 to 12 wide, touching or with a one-pixel
// gap, until the next would start at Width + 4.
std::vector<Building> TownBuildings() {
  std::vector<Building> town;
  double x = 62.0;
  std::uint32_t n = 0;
  while (x < Width + 4.0) {
    Building b;
    b.left = x;
    b.right = x + RandomRange(11, n, 5.0, 12.0);
    const double centre = (b.left + b.right) / 2.0;
    // Taller towards the middle of the town.
    const double tall = 1.0 - ((centre - 118.0) / 60.0) * ((centre - 118.0) / 60.0);
    b.top = Horizon - RandomRange(12, n, 5.0, 9.0) - 20.0 * Clamp01(tall) * Random01(13, n);
    b.cool = Random01(14, n) < 0.3;
    town.push_back(b);
    x = b.right + (Random01(15, n) < 0.3 ? 1.0 : 0.0);
    ++n;
  }
  return town;
}

// Whether window `id` is lit: lamps come on through the evening, most go out in
// the small hours, and a few switch on and off on their own.
double WindowLight(const Moment& m, std::uint32_t id) {
  // The lit share swings between 0.16 and 0.76, highest just before the warmest phase and lowest a
  // little after midnight. Each window keeps a fixed draw, so windows go on and off in a fixed
  // order.
  const double share = 0.46 + 0.30 * Sine(m.turn + 0.9);
  const double need = Random01(21, id);
  double lit = need < share ? 1.0 : 0.0;
  if (Random01(22, id) < 0.12) {
    // Random01 stays below 1, so cycles is a whole number from 1 to 4 and the switching closes on
    // itself at the loop's end.
    const int cycles = 1 + static_cast<int>(Random01(23, id) * 4.0);
    lit = Sine(cycles * m.turn + TwoPi * Random01(24, id)) > 0.2 ? 1.0 : 0.0;
  }
  return lit;
}

void PaintSky(Canvas& c, const Moment& m) {
  Paint(
      c, 0, 0, Width, Horizon + 1, [](double, double) { return 1.0; },
      [&](double, double y) { return SkyColour(m, y); });
}

void PaintStars(Canvas& c, const Moment& m) {
  const double show = SmoothStep(0.25, 0.75, m.night);
  // Stars start at night 0.25 and reach full strength at 0.75. In the rest of the loop, all 130
  // glows are skipped.
  if (show <= 0.0) return;
  const double span = Width + 30.0;
  for (std::uint32_t i = 0; i < 130; ++i) {
    // The field drifts left one span per loop. The span and the -15 shift put the wrap point 15
    // pixels beyond each edge, so stars appear and vanish out of view.
    const double x = Travel(m, -1, span, RandomRange(31, i, 0.0, span)) - 15.0;
    const double r = Random01(32, i);
    const double y = 2.0 + 70.0 * r * r;
    const double size = Random01(33, i);
    const int cycles = 3 + static_cast<int>(Random01(34, i) * 6.0);
    const double twinkle = 0.75 + 0.25 * Sine(cycles * m.turn + TwoPi * Random01(35, i));
    const double strength = show * twinkle * (0.45 + 0.75 * size * size) * (1.0 - y / 90.0);
    // Both tests read the same draw, so the split between the three tints is about 20, 20 and 60
    // percent.
    const Rgb tint = Random01(36, i) < 0.2 ? Hex(0xFFD9B0) : (Random01(36, i) > 0.8 ? Hex(0xB8CCFF) : Hex(0xFFFFFF));
    AddGlow(c, x, y, size > 0.85 ? 2.2 : 1.3, tint, strength);
  }
}

void PaintMoon(Canvas& c, const Moment& m) {
  // The moon goes round an ellipse centred at (88, 80), reaching (88, 14) at midnight. It rises on
  // the right and sets on the left. It is skipped while its centre is more than 8 pixels below the
  // horizon.
  const double a = m.turn - Pi;
  const double cx = 88.0 - 72.0 * Sine(a);
  const double cy = 80.0 - 66.0 * Cosine(a);
  if (cy > Horizon + 8.0) return;
  const double r = 6.5;
  // up runs from 0 at 8 pixels below the horizon to 1 at 20 above. It fades the glows and blends
  // the disc from its low colour to the shaded face.
  const double up = SmoothStep(Horizon + 8.0, Horizon - 20.0, cy);
  AddGlow(c, cx, cy, 34.0, Hex(0x8090C0), 0.35 * up);
  AddGlow(c, cx, cy, 13.0, Hex(0xFFF4D8), 0.45 * up);
  Paint(
      c, cx - r, cy - r, cx + r, cy + r,
      [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r ? 1.0 : 0.0; },
      [=](double x, double y) {
        // A few darker seas on the face.
        double shade = 1.0;
        if ((x - cx + 2.0) * (x - cx + 2.0) + (y - cy + 1.5) * (y - cy + 1.5) < 5.0) shade = 0.86;
        if ((x - cx - 2.0) * (x - cx - 2.0) + (y - cy - 2.0) * (y - cy - 2.0) < 3.0) shade = 0.9;
        return Mix(Hex(0xE9B98A), Scale(Hex(0xFFF8E6), shade), up);
      });
}

void PaintClouds(Canvas& c, const Moment& m) {
  const Rgb lit = Mix(Mix(Hex(0xEBA8C4), Hex(0xF4AE78), m.warmth), Hex(0x40426A), m.night);
  const Rgb shade = Mix(Hex(0x5B4C82), Hex(0x12152C), m.night);
  const double span = Width + 100.0;
  for (std::uint32_t k = 0; k < 5; ++k) {
    const int cycles = k < 3 ? 1 : 2;
    const double cx = Travel(m, cycles, span, RandomRange(41, k, 0.0, span)) - 50.0;
    const double base = 13.0 + 9.0 * k + RandomRange(42, k, -3.0, 3.0);  // the flat underside
    const int puffs = 6 + static_cast<int>(Random01(47, k) * 5.0);
    const double reach = 2.6 * puffs;
    for (int p = 0; p < puffs; ++p) {
      // p is at most 9, so each puff of every cloud gets its own index.
      const std::uint32_t id = k * 16 + static_cast<std::uint32_t>(p);
      const double along = (p + 0.5) / puffs * 2.0 - 1.0;  // -1 to 1 across the cloud
      // Puffs shrink to 45 percent at the cloud's ends, so the middle stands highest.
      const double size = (1.0 - 0.55 * along * along) * RandomRange(43, id, 3.5, 6.5);
      const double px = cx + along * reach + RandomRange(44, id, -1.5, 1.5);
      const double py = base - size * 0.55;
      const double rx = size * 1.5, ry = size;
      Paint(
          c, px - rx, py - ry, px + rx, base + 1.5,
          [=](double x, double y) {
            const double d = ((x - px) * (x - px)) / (rx * rx) + ((y - py) * (y - py)) / (ry * ry);
            // The first factor feathers the ellipse edge between d 0.55 and 1. The second cuts off
            // everything from base - 0.5 to base + 1.5, giving all puffs one flat underside.
            // Opacity tops out at 0.85.
            return 0.85 * (1.0 - SmoothStep(0.55, 1.0, d)) * (1.0 - SmoothStep(base - 0.5, base + 1.5, y));
          },
          [=](double, double y) { return Mix(lit, shade, SmoothStep(py - ry * 0.6, base + 1.0, y)); });
    }
  }
}

void PaintAirplane(Canvas& c, const Moment& m) {
  // The plane makes three crossings per loop, from 30 pixels left of the frame to 30 right of it,
  // and drops 0.08 pixels per pixel travelled.
  const double x = Travel(m, 3, Width + 60.0, 10.0) - 30.0;
  const double y = 24.0 + x * 0.08;
  AddGlow(c, x, y, 1.6, Hex(0xFFFFFF), 0.9);
  if (m.index % 2 == 0) AddGlow(c, x - 2.0, y + 0.5, 2.4, Hex(0xFF3020), 0.9);
}

void PaintHills(Canvas& c, const Moment& m) {
  const Rgb hill = Mix(Hex(0x3F3766), Hex(0x0B0D20), m.night);
  Paint(
      c, 0, 60, Width, Horizon + 1, [](double x, double y) { return y > HillTop(x) ? 1.0 : 0.0; },
      [&](double, double y) { return Mix(hill, Scale(hill, 0.7), Clamp01((y - 62.0) / 22.0)); });
}

void PaintTown(Canvas& c, const Moment& m, const std::vector<Building>& town) {
  const Rgb wall = Mix(Hex(0x312B52), Hex(0x070814), m.night);
  const double glow = 0.55 + 0.45 * m.night;
  // The television mast on the hill behind the town, with its warning light.
  const double mx = 131.0;
  const double top = 28.0;
  const double corners[8] = {mx - 0.5, top, mx + 0.5, top, mx + 2.4, Horizon, mx - 2.4, Horizon};
  FillPolygon(c, corners, 4, wall);
  const double blink = m.index % 2 == 0 ? 1.0 : 0.45;
  AddGlow(c, mx, top, 3.5, Hex(0xFF2A1A), blink);
  // 1.45 - blink alternates the lower light against the top one, between 1 and 0.45.
  AddGlow(c, mx, 46.0, 2.5, Hex(0xFF2A1A), 1.45 - blink);
  std::uint32_t id = 0;
  for (const Building& b : town) {
    FillRect(c, b.left, b.top, b.right, Horizon + 1, wall);
    // Panes of 1 by 1.3 sit on a 2 by 2.5 grid. id counts every slot, lit or not, and PaintLake
    // needs these exact loops to reach the same ids.
    for (double y = b.top + 2.0; y < Horizon - 2.0; y += 2.5) {
      for (double x = b.left + 1.0; x + 1.0 <= b.right - 0.5; x += 2.0) {
        const double on = WindowLight(m, id);
        const Rgb lamp = b.cool ? Hex(0xB5D2FF) : Hex(0xFFCF7A);
        if (on > 0.0) FillRect(c, x, y, x + 1.0, y + 1.3, Mix(wall, lamp, glow));
        ++id;
      }
    }
  }
}

// The street lamps along the far shore and the cars that pass between them.
void PaintShoreLights(Canvas& c, const Moment& m) {
  // The 0.15 * warmth term brings the lamps on at less night on the evening side than on the dawn
  // side. PaintLake repeats this formula for the reflections.
  const double on = SmoothStep(0.08, 0.3, m.night + 0.15 * m.warmth);
  for (int i = 0; i < 30; ++i) {
    const double x = 3.0 + i * 6.0;
    AddGlow(c, x, Horizon - 1.0, 1.8, Hex(0xFFB060), 0.9 * on);
  }
  const int cycles[3] = {2, 3, 5};
  for (std::uint32_t car = 0; car < 3; ++car) {
    // Mirroring car 1 makes it drive left, and front then swaps its headlight and tail light.
    const bool right = car != 1;
    double x = Travel(m, cycles[car], Width + 30.0, RandomRange(51, car, 0.0, Width)) - 15.0;
    if (!right) x = Width - x;
    const double front = right ? 1.5 : -1.5;
    AddGlow(c, x + front, Horizon - 0.5, 2.2, Hex(0xFFF6D8), 1.0);
    AddGlow(c, x - front, Horizon - 0.5, 1.4, Hex(0xFF2818), 0.8);
  }
}

// A light's broken reflection from the waterline downwards.
void Reflect(Canvas& c, const Moment& m, double lx, double halfWidth, double length, Rgb colour, double strength) {
  // The reflection is added as light over the water already painted. Its box is 1.5 pixels wider
  // on each side to hold the wobble of up to 0.9.
  AddLight(
      c, lx - halfWidth - 1.5, Horizon, lx + halfWidth + 1.5, Horizon + length,
      [=](double x, double y) {
        const double d = y - Horizon;
        const double wobble = 0.9 * Sine(d * 0.8 + 3.0 * m.turn + lx);
        // A parabola across the streak, 1 on the wobbling centre line. With halfWidth 0.9 it
        // reaches 0 about 1.27 pixels off centre.
        const double across = 1.0 - (x - lx - wobble) * (x - lx - wobble) / (halfWidth * halfWidth + 0.8);
        if (across <= 0.0) return 0.0;
        // Dashes slide with the phase and are clamped to 0..1, so the gaps are dark. The last
        // factor fades the streak to nothing at length.
        const double dash = Clamp01(0.3 + 0.8 * Sine(d * 1.9 - 4.0 * m.turn + lx * 0.7));
        return strength * across * dash * (1.0 - d / length);
      },
      [=](double, double) { return colour; });
}

void PaintLake(Canvas& c, const Moment& m, const std::vector<Building>& town) {
  Paint(
      c, 0, Horizon, Width, Height, [](double, double) { return 1.0; },
      [&](double x, double y) {
        const double d = y - Horizon;
        // The water mirrors the sky at 2.4 times its depth: 10 pixels below the horizon shows the
        // sky of y 60, and 35 below shows y 0.
        const Rgb mirrored = SkyColour(m, Horizon - d * 2.4);
        const double ripple = 0.5 * Sine(d * 1.4 + 1.5 * Sine(x * 0.08 + d * 0.3) + 4.0 * m.turn) +
                              0.5 * Sine(d * 2.9 - x * 0.05 - 6.0 * m.turn);
        // Brightness stays between 0.48 and 0.68 of the mirrored sky, falling linearly to 0 at 120
        // pixels below the horizon.
        const double f = (0.58 + 0.1 * ripple) * (1.0 - d / 120.0);
        return Add(Scale(mirrored, f), Hex(0x030812));
      });
  // The town's windows and the shore lamps in the water.
  std::uint32_t id = 0;
  for (const Building& b : town) {
    double lit = 0.0, count = 0.0;
    for (double y = b.top + 2.0; y < Horizon - 2.0; y += 2.5)
      for (double x = b.left + 1.0; x + 1.0 <= b.right - 0.5; x += 2.0) {
        // id must start at 0 and step through the same buildings and grid as PaintTown, or the
        // streaks would follow windows other than the lit ones.
        lit += WindowLight(m, id++);
        count += 1.0;
      }
    // Strength follows the building's lit fraction: half its windows lit at midnight gives 0.7 *
    // 0.5 * 1 = 0.35.
    if (count > 0.0 && lit > 0.0)
      Reflect(c, m, (b.left + b.right) / 2.0, (b.right - b.left) * 0.3, (Horizon - b.top) * 0.9 + 6.0,
              b.cool ? Hex(0x8FB0F0) : Hex(0xF0B060), 0.7 * lit / count * (0.5 + 0.5 * m.night));
  }
  const double on = SmoothStep(0.08, 0.3, m.night + 0.15 * m.warmth);
  for (int i = 0; i < 30; ++i) Reflect(c, m, 3.0 + i * 6.0, 0.9, 16.0, Hex(0xFFA050), 0.5 * on);
  // The moon's path on the water.
  const double a = m.turn - Pi;
  // This uses the same ellipse as PaintMoon, so the path sits under the moon. up stays 0 while the
  // moon is hidden.
  const double mx = 88.0 - 72.0 * Sine(a);
  const double my = 80.0 - 66.0 * Cosine(a);
  const double up = SmoothStep(Horizon + 8.0, Horizon - 20.0, my);
  if (up > 0.0) Reflect(c, m, mx, 3.5, 40.0, Hex(0xFFF0D0), 0.55 * up);
}

// Morning mist drifting over the water on the dawn side of the loop.
void PaintMist(Canvas& c, const Moment& m) {
  // Nonzero only when warmth is below 0.45 and night below 0.85, on the dawn side away from
  // deepest night.
  const double amount = SmoothStep(0.55, 0.95, 1.0 - m.warmth) * SmoothStep(0.85, 0.35, m.night);
  if (amount <= 0.0) return;
  const Rgb mist = Mix(Hex(0xD8B8CC), Hex(0x3A3A5E), m.night);
  Paint(
      c, 0, Horizon - 10.0, Width, Horizon + 30.0,
      [=](double x, double y) {
        const double d = (y - (Horizon + 3.0)) / 9.0;
        const double band = 1.0 / (1.0 + d * d);
        const double drift = 0.65 + 0.35 * Sine(x * 0.045 + y * 0.1 + 2.0 * m.turn);
        return 0.55 * amount * band * drift;
      },
      [=](double, double) { return mist; });
}

void PaintBoat(Canvas& c, const Moment& m) {
  // The boat sails right to left once per loop, from 20 pixels beyond the right edge to 20 beyond
  // the left.
  const double x = Width + 20.0 - Travel(m, 1, Width + 40.0, 60.0);
  const double y = 101.0;
  const Rgb hull = Mix(Hex(0x241E34), Hex(0x05060E), m.night);
  const double shape[8] = {x - 7.0, y - 1.5, x + 7.0, y - 1.5, x + 5.0, y + 1.5, x - 5.5, y + 1.5};
  FillPolygon(c, shape, 4, hull);
  FillRect(c, x - 3.0, y - 4.0, x + 2.0, y - 1.5, hull);
  FillRect(c, x - 0.3, y - 11.0, x + 0.3, y - 4.0, hull);
  AddGlow(c, x - 1.0, y - 3.0, 2.5, Hex(0xFFD080), 0.9);
  AddGlow(c, x, y - 11.0, 1.8, Hex(0xFFFFFF), 0.8);
  AddLight(
      c, x - 6.0, y + 1.5, x + 6.0, y + 10.0,
      [=](double px, double py) {
        const double across = 1.0 - (px - x) * (px - x) / 16.0;
        if (across <= 0.0) return 0.0;
        return 0.35 * across * Clamp01(0.3 + Sine((py - y) * 2.2 - 4.0 * m.turn)) * (1.0 - (py - y) / 9.0);
      },
      [](double, double) { return Hex(0xFFC070); });
}

// The line waves up to 6.5 pixels around y 114 and climbs 0.03 pixels per pixel towards the right.
double ShoreTop(double x) { return 114.0 + 5.0 * Sine(x * 0.03 + 0.5) + 1.5 * Sine(x * 0.21) - x * 0.03; }

void PaintForeground(Canvas& c, const Moment& m) {
  const Rgb land = Mix(Hex(0x1D1830), Hex(0x07080F), m.night);
  const Rgb rim = Mix(Hex(0x6B4F66), Hex(0x1A1E36), m.night);
  Paint(
      c, 0, 100, Width, Height, [](double x, double y) { return y > ShoreTop(x) ? 1.0 : 0.0; },
      [&](double x, double y) { return Mix(rim, land, Clamp01((y - ShoreTop(x)) / 2.0)); });
  // Pines on the left shore.
  const double pines[4][3] = {{12.0, 48.0, 11.0}, {27.0, 62.0, 8.0}, {39.0, 74.0, 6.0}, {4.0, 58.0, 8.0}};
  for (const auto& p : pines) {
    const double px = p[0], top = p[1], half = p[2];
    const double base = ShoreTop(px) + 2.0;
    FillRect(c, px - 0.8, top + 5.0, px + 0.8, base, land);
    const int tiers = 5;
    for (int t = 0; t < tiers; ++t) {
      // Five overlapping triangles step down from the top, widening from 48 percent of half to the
      // full half.
      const double ty = top + (base - 6.0 - top) * t / tiers;
      const double by = ty + (base - top) / tiers + 5.0;
      const double w = half * (0.35 + 0.65 * (t + 1) / tiers);
      const double tri[6] = {px, ty, px + w, by, px - w, by};
      FillPolygon(c, tri, 3, land);
    }
  }
  // Reeds along the water.
  for (std::uint32_t i = 0; i < 26; ++i) {
    const double rx = RandomRange(61, i, 45.0, 104.0);
    const double base = ShoreTop(rx) + 1.0;
    const double tall = RandomRange(62, i, 5.0, 13.0);
    const double lean = RandomRange(63, i, -2.5, 2.5) + 0.6 * Sine(m.turn * 2.0 + rx);
    const double blade[8] = {rx - 0.45,       base,        rx + 0.45,       base,
                             rx + lean + 0.2, base - tall, rx + lean - 0.2, base - tall};
    FillPolygon(c, blade, 4, land);
  }
  // The jetty with its lamp.
  const Rgb wood = Mix(Hex(0x4A3A44), Hex(0x0E0C14), m.night);
  const double deck[8] = {118.0, Height, Width, Height, Width, 116.0, 142.0, 107.0};
  FillPolygon(c, deck, 4, wood);
  for (int i = 0; i < 8; ++i) {
    const double t = i / 8.0;
    // Plank lines spaced by t squared bunch near y 108 and spread towards the bottom, thickening
    // from 0.5 pixels.
    const double y = 108.0 + (Height - 108.0) * t * t;
    FillRect(c, 140.0 - 22.0 * t * t, y, Width, y + 0.5 + t, Scale(wood, 0.6));
  }
  const double postX = 146.0;
  FillRect(c, postX - 0.7, 84.0, postX + 0.7, 110.0, land);
  FillRect(c, postX - 2.0, 82.0, postX + 2.0, 85.0, land);
  const double lampOn = SmoothStep(0.05, 0.25, m.night + 0.1 * m.warmth);
  AddGlow(c, postX, 86.0, 22.0, Hex(0xFFB060), 0.35 * lampOn);
  AddGlow(c, postX, 86.0, 3.5, Hex(0xFFF0C0), 1.0 * lampOn);
  AddGlow(c, 150.0, 118.0, 30.0, Hex(0xFFA050), 0.22 * lampOn);
}

// What makes it a camera's picture: a lens's darker corners and the
// viewfinder's corner marks.
void PaintLens(Canvas& c) {
  Paint(
      c, 0, 0, Width, Height,
      [](double x, double y) {
        const double dx = (x - Width / 2.0) / (Width / 2.0);
        const double dy = (y - Height / 2.0) / (Height / 2.0);
        const double d = dx * dx * 0.8 + dy * dy * 0.8;
        // Darkening starts at d 0.5 and reaches coverage 0.3 at d 1.6, which only the corners
        // reach. At the middle of a side, d is 0.8.
        return d > 0.5 ? 0.3 * SmoothStep(0.5, 1.6, d) : 0.0;
      },
      [](double, double) {
        return Rgb{0, 0, 0};
      });
  const double inset = 6.0, arm = 10.0, thick = 1.0;
  const Rgb mark = Hex(0xF0F0F0);
  for (int corner = 0; corner < 4; ++corner) {
    const bool right = corner % 2 == 1;
    const bool bottom = corner / 2 == 1;
    const double x = right ? Width - inset - thick : inset;
    const double y = bottom ? Height - inset - thick : inset;
    const double hx0 = right ? x + thick - arm : x;
    // The upright arm stops short of the level one so the corner is not painted twice.
    const double vy0 = bottom ? y + thick - arm : y + thick;
    FillRect(c, hx0, y, hx0 + arm, y + thick, mark, 0.7);
    FillRect(c, x, vy0, x + thick, vy0 + arm - thick, mark, 0.7);
  }
}

}  // namespace

// Each call gets a fresh black Canvas, and the call order below is the drawing order. PaintLens
// comes last, so it lies over every layer.
RgbImage PaintCameraFrame(int index) {
  const Moment m = MomentOf(index);
  const std::vector<Building> town = TownBuildings();
  Canvas c;
  InitCanvas(c, CameraWidth, CameraHeight, Rgb{0, 0, 0});
  PaintSky(c, m);
  PaintStars(c, m);
  PaintMoon(c, m);
  PaintClouds(c, m);
  PaintAirplane(c, m);
  PaintHills(c, m);
  PaintTown(c, m, town);
  PaintShoreLights(c, m);
  PaintLake(c, m, town);
  PaintMist(c, m);
  PaintBoat(c, m);
  PaintForeground(c, m);
  PaintLens(c);
  return ReduceCanvas(c);
}
