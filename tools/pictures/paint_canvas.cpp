/*
 * Supplies the numeric, colour and canvas primitives the painters build on. Sine, Wrap, SmoothStep
 * and the hash-based Random01 are pure, so the same arguments give the same values in every frame
 * and run. A Canvas keeps SamplesPerSide by SamplesPerSide float samples per pixel, three channels
 * each, in rows of samples. The Fill functions turn shapes into coverage callbacks for Paint, and
 * AddGlow goes through AddLight. ReduceCanvas averages each pixel's block down to bytes, while
 * PasteImage writes bytes back into every sample.
 */
#include "paint_canvas.h"

#include <cmath>

double Sine(double x) {
  // Bring x into [-pi, pi], then into [-pi/2, pi/2] by sin(pi - x) = sin(x).
  const double turns = std::floor(x / TwoPi + 0.5);
  // For x = 4, turns is 1 and x becomes -2.283, which the next line folds to -0.858. sin(-0.858)
  // equals sin(4), about -0.757.
  x = x - turns * TwoPi;
  if (x > Pi / 2) x = Pi - x;
  if (x < -Pi / 2) x = -Pi - x;
  // Taylor series to x^15: the error stays below 1e-11 on [-pi/2, pi/2].
  const double x2 = x * x;
  // Horner form: each step folds in the next reciprocal factorial from 15! down to 3!, so no
  // powers are computed.
  double sum = 1.0 / 1307674368000.0;
  sum = 1.0 / 6227020800.0 - x2 * sum;
  sum = 1.0 / 39916800.0 - x2 * sum;
  sum = 1.0 / 362880.0 - x2 * sum;
  sum = 1.0 / 5040.0 - x2 * sum;
  sum = 1.0 / 120.0 - x2 * sum;
  sum = 1.0 / 6.0 - x2 * sum;
  sum = 1.0 - x2 * sum;
  return x * sum;
}

double Cosine(double x) { return Sine(x + Pi / 2); }

double Clamp01(double v) { return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v); }

double SmoothStep(double edge0, double edge1, double v) {
  // edge0 may exceed edge1, which gives a falling curve, as PaintMoon and PaintMist use. v halfway
  // between the edges gives 0.5.
  const double t = Clamp01((v - edge0) / (edge1 - edge0));
  return t * t * (3.0 - 2.0 * t);
}

double Wrap(double v, double period) {
  const double w = v - std::floor(v / period) * period;
  // A tiny negative v can round to exactly period, as -1e-17 does with period 190. The check maps
  // that to 0 and keeps the result in [0, period).
  return w >= period ? 0.0 : w;
}

static std::uint32_t Hash(std::uint32_t seed, std::uint32_t index) {
  std::uint32_t h = seed * 0x9E3779B9u ^ (index + 0x7F4A7C15u);
  h ^= h >> 16;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  h *= 0xC2B2AE35u;
  h ^= h >> 16;
  return h;
}

// The top 24 bits over 2^24 give a value in [0, 1) that never reaches 1, so truncating Random01 *
// n gives at most n - 1.
double Random01(std::uint32_t seed, std::uint32_t index) { return (Hash(seed, index) >> 8) / 16777216.0; }

double RandomRange(std::uint32_t seed, std::uint32_t index, double low, double high) {
  return low + (high - low) * Random01(seed, index);
}

// Unpacks 0xRRGGBB into channels from 0 to 255, so 0x0080FF gives (0, 128, 255).
Rgb Hex(std::uint32_t rgb) {
  return Rgb{static_cast<double>((rgb >> 16) & 0xFF), static_cast<double>((rgb >> 8) & 0xFF),
             static_cast<double>(rgb & 0xFF)};
}

// Neither t nor the channels are bounded here. Out-of-range values survive until ToByte clamps
// them in ReduceCanvas.
Rgb Mix(Rgb a, Rgb b, double t) { return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

Rgb Scale(Rgb a, double f) { return Rgb{a.r * f, a.g * f, a.b * f}; }

Rgb Add(Rgb a, Rgb b) { return Rgb{a.r + b.r, a.g + b.g, a.b + b.b}; }

void InitCanvas(Canvas& canvas, int width, int height, Rgb fill) {
  canvas.width = width;
  canvas.height = height;
  // With SamplesPerSide 4, a 2 by 1 canvas holds (2·4)·(1·4) samples, which is 96 floats.
  const std::size_t count = static_cast<std::size_t>(width) * SamplesPerSide * height * SamplesPerSide;
  canvas.samples.assign(count * 3, 0.0f);
  for (std::size_t i = 0; i < count; ++i) {
    canvas.samples[i * 3 + 0] = static_cast<float>(fill.r);
    canvas.samples[i * 3 + 1] = static_cast<float>(fill.g);
    canvas.samples[i * 3 + 2] = static_cast<float>(fill.b);
  }
}

static std::uint8_t ToByte(double v) {
  if (v <= 0.0) return 0;
  if (v >= 255.0) return 255;
  // Rounds half up: 254.5 becomes 255.
  return static_cast<std::uint8_t>(v + 0.5);
}

RgbImage ReduceCanvas(const Canvas& canvas) {
  const int s = SamplesPerSide;
  const int sampleWidth = canvas.width * s;
  RgbImage image;
  image.width = canvas.width;
  image.height = canvas.height;
  image.bytes.assign(static_cast<std::size_t>(canvas.width) * canvas.height * 3, 0);
  for (int y = 0; y < canvas.height; ++y) {
    for (int x = 0; x < canvas.width; ++x) {
      double sum[3] = {0.0, 0.0, 0.0};
      for (int j = 0; j < s; ++j) {
        // The block of pixel (x, y) starts at sample row y * s + j and sample column x * s, and
        // runs for s samples along that row.
        const float* p = canvas.samples.data() +
                         (static_cast<std::size_t>(y * s + j) * sampleWidth + static_cast<std::size_t>(x) * s) * 3;
        for (int i = 0; i < s; ++i) {
          sum[0] += p[i * 3 + 0];
          sum[1] += p[i * 3 + 1];
          sum[2] += p[i * 3 + 2];
        }
      }
      std::uint8_t* out = image.bytes.data() + (static_cast<std::size_t>(y) * canvas.width + x) * 3;
      for (int c = 0; c < 3; ++c) out[c] = ToByte(sum[c] / (s * s));
    }
  }
  return image;
}

void PasteImage(Canvas& canvas, const RgbImage& image, int left, int top) {
  const int s = SamplesPerSide;
  const int sampleWidth = canvas.width * s;
  for (int y = 0; y < image.height; ++y) {
    const int cy = top + y;
    // Pixels outside the canvas are skipped, so the image may hang over any edge.
    if (cy < 0 || cy >= canvas.height) continue;
    for (int x = 0; x < image.width; ++x) {
      const int cx = left + x;
      if (cx < 0 || cx >= canvas.width) continue;
      const std::uint8_t* in = image.bytes.data() + (static_cast<std::size_t>(y) * image.width + x) * 3;
      for (int j = 0; j < s; ++j) {
        float* p = canvas.samples.data() +
                   (static_cast<std::size_t>(cy * s + j) * sampleWidth + static_cast<std::size_t>(cx) * s) * 3;
        for (int i = 0; i < s; ++i) {
          // Every sample of the pixel is overwritten with the byte colour, not blended.
          p[i * 3 + 0] = in[0];
          p[i * 3 + 1] = in[1];
          p[i * 3 + 2] = in[2];
        }
      }
    }
  }
}

static auto Flat(Rgb colour) {
  return [colour](double, double) { return colour; };
}

void FillRect(Canvas& canvas, double x0, double y0, double x1, double y1, Rgb colour, double alpha) {
  Paint(
      canvas, x0, y0, x1, y1, [alpha](double, double) { return alpha; }, Flat(colour));
}

void FillVerticalGradient(Canvas& canvas, double x0, double y0, double x1, double y1, Rgb top, Rgb bottom) {
  Paint(
      canvas, x0, y0, x1, y1, [](double, double) { return 1.0; },
      [&](double, double y) { return Mix(top, bottom, (y - y0) / (y1 - y0)); });
}

void FillCircle(Canvas& canvas, double cx, double cy, double radius, Rgb colour, double alpha) {
  const double r2 = radius * radius;
  Paint(
      canvas, cx - radius, cy - radius, cx + radius, cy + radius,
      [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) < r2 ? alpha : 0.0; }, Flat(colour));
}

void FillRoundedRect(Canvas& canvas, double x0, double y0, double x1, double y1, double radius, Rgb colour,
                     double alpha) {
  Paint(
      canvas, x0, y0, x1, y1,
      [=](double x, double y) {
        // dx and dy are the distances into a corner square. Both are 0 along the straight edges,
        // so only the corners round off.
        const double dx = x < x0 + radius ? x0 + radius - x : (x > x1 - radius ? x - (x1 - radius) : 0.0);
        const double dy = y < y0 + radius ? y0 + radius - y : (y > y1 - radius ? y - (y1 - radius) : 0.0);
        return dx * dx + dy * dy < radius * radius ? alpha : 0.0;
      },
      Flat(colour));
}

void FillPolygon(Canvas& canvas, const double* corners, int count, Rgb colour, double alpha) {
  // The corners' bounding box limits the area Paint visits.
  double x0 = corners[0], x1 = corners[0], y0 = corners[1], y1 = corners[1];
  for (int k = 1; k < count; ++k) {
    const double x = corners[k * 2], y = corners[k * 2 + 1];
    if (x < x0) x0 = x;
    if (x > x1) x1 = x;
    if (y < y0) y0 = y;
    if (y > y1) y1 = y;
  }
  Paint(
      canvas, x0, y0, x1, y1,
      [=](double x, double y) {
        bool inside = false;
        for (int a = 0, b = count - 1; a < count; b = a++) {
          const double ax = corners[a * 2], ay = corners[a * 2 + 1];
          const double bx = corners[b * 2], by = corners[b * 2 + 1];
          // This is an even-odd crossing test. Requiring the edge to straddle y also keeps by - ay
          // nonzero in the division.
          if ((ay > y) != (by > y) && x < (bx - ax) * (y - ay) / (by - ay) + ax) inside = !inside;
        }
        return inside ? alpha : 0.0;
      },
      Flat(colour));
}

void AddGlow(Canvas& canvas, double cx, double cy, double radius, Rgb colour, double strength) {
  AddLight(
      canvas, cx - radius, cy - radius, cx + radius, cy + radius,
      [=](double x, double y) {
        const double d2 = ((x - cx) * (x - cx) + (y - cy) * (y - cy)) / (radius * radius);
        if (d2 >= 1.0) return 0.0;
        const double f = 1.0 - d2;
        // The glow falls off as (1 - d²)²: full strength at the centre, 0.5625 of it at half the
        // radius, and 0 at the radius.
        return strength * f * f;
      },
      Flat(colour));
}
