// A supersampled painting canvas and the deterministic number helpers the
// picture painters share.
//
// Every value the painters compute comes from integer hashing and from the four
// basic double operations and square roots, which give the same bits on every
// IEEE machine (the tool is built without contracted multiply-adds). Sine and
// cosine are our own polynomials for the same reason: the C library's may
// differ in the last bit between versions, and a different bit could end in a
// different JPEG byte.
#pragma once

#include <cstdint>
#include <vector>

constexpr double Pi = 3.14159265358979323846;
constexpr double TwoPi = 6.28318530717958647692;

double Sine(double x);
double Cosine(double x);
double Clamp01(double v);
// 0 below edge0, 1 above edge1, a smooth S between them.
double SmoothStep(double edge0, double edge1, double v);
// Position of v within a period of `period`, from 0 up to but excluding period.
double Wrap(double v, double period);

// A reproducible pseudo-random value in [0, 1) for (seed, index).
double Random01(std::uint32_t seed, std::uint32_t index);
// A reproducible value in [low, high).
double RandomRange(std::uint32_t seed, std::uint32_t index, double low, double high);

struct Rgb {
  double r, g, b;
};

// 0xRRGGBB as a colour with channels 0 to 255.
Rgb Hex(std::uint32_t rgb);
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Scale(Rgb a, double f);
Rgb Add(Rgb a, Rgb b);

// A picture of 8-bit red-green-blue pixels, rows top to bottom without gaps.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bytes;  // width * height * 3, red first
};

// The canvas holds SamplesPerSide x SamplesPerSide samples per output pixel, so
// edges come out anti-aliased when it is reduced to an RgbImage. Painting
// coordinates are in output pixels; the sample (i, j) sits at
// ((i + 0.5) / SamplesPerSide, (j + 0.5) / SamplesPerSide).
constexpr int SamplesPerSide = 4;

struct Canvas {
  int width = 0;               // output pixels
  int height = 0;              // output pixels
  std::vector<float> samples;  // (width * S) x (height * S) x 3
};

void InitCanvas(Canvas& canvas, int width, int height, Rgb fill);

// Averages each pixel's samples and rounds to 8 bits.
RgbImage ReduceCanvas(const Canvas& canvas);

// Copies `image` (output pixels) onto the canvas with its top-left corner at
// (left, top); every sample of a pixel takes the pixel's colour.
void PasteImage(Canvas& canvas, const RgbImage& image, int left, int top);

// The samples a painter visits for the box [x0, x1) x [y0, y1) (output pixels):
// columns [i0, i1) and rows [j0, j1), one sample beyond the box on every side,
// clipped to the canvas.
struct SampleSpan {
  int i0, i1, j0, j1;
};

inline SampleSpan SamplesAround(const Canvas& canvas, double x0, double y0, double x1, double y1) {
  const int s = SamplesPerSide;
  SampleSpan span{static_cast<int>(x0 * s) - 1, static_cast<int>(x1 * s) + 1, static_cast<int>(y0 * s) - 1,
                  static_cast<int>(y1 * s) + 1};
  if (span.i0 < 0) span.i0 = 0;
  if (span.j0 < 0) span.j0 = 0;
  if (span.i1 > canvas.width * s) span.i1 = canvas.width * s;
  if (span.j1 > canvas.height * s) span.j1 = canvas.height * s;
  return span;
}

// Paints over the box [x0, x1) x [y0, y1) (output pixels, clipped to the
// canvas): every sample gets colour(x, y) blended in with cover(x, y), a value
// from 0 (untouched) to 1 (replaced).
template <class Cover, class Colour>
void Paint(Canvas& canvas, double x0, double y0, double x1, double y1, Cover cover, Colour colour) {
  const int s = SamplesPerSide;
  const int sampleWidth = canvas.width * s;
  const SampleSpan span = SamplesAround(canvas, x0, y0, x1, y1);
  for (int j = span.j0; j < span.j1; ++j) {
    const double y = (j + 0.5) / s;
    if (y < y0 || y >= y1) continue;
    float* row = canvas.samples.data() + static_cast<std::size_t>(j) * sampleWidth * 3;
    for (int i = span.i0; i < span.i1; ++i) {
      const double x = (i + 0.5) / s;
      if (x < x0 || x >= x1) continue;
      const double a = cover(x, y);
      if (a <= 0.0) continue;
      const Rgb c = colour(x, y);
      float* p = row + i * 3;
      if (a >= 1.0) {
        p[0] = static_cast<float>(c.r);
        p[1] = static_cast<float>(c.g);
        p[2] = static_cast<float>(c.b);
      } else {
        p[0] = static_cast<float>(p[0] + (c.r - p[0]) * a);
        p[1] = static_cast<float>(p[1] + (c.g - p[1]) * a);
        p[2] = static_cast<float>(p[2] + (c.b - p[2]) * a);
      }
    }
  }
}

// Adds light over the box: every sample gets colour(x, y) times amount(x, y)
// added, clipped at 255.
template <class Amount, class Colour>
void AddLight(Canvas& canvas, double x0, double y0, double x1, double y1, Amount amount, Colour colour) {
  const int s = SamplesPerSide;
  const int sampleWidth = canvas.width * s;
  const SampleSpan span = SamplesAround(canvas, x0, y0, x1, y1);
  for (int j = span.j0; j < span.j1; ++j) {
    const double y = (j + 0.5) / s;
    float* row = canvas.samples.data() + static_cast<std::size_t>(j) * sampleWidth * 3;
    for (int i = span.i0; i < span.i1; ++i) {
      const double x = (i + 0.5) / s;
      const double a = amount(x, y);
      if (a <= 0.0) continue;
      const Rgb c = colour(x, y);
      float* p = row + i * 3;
      const double r = p[0] + c.r * a;
      const double g = p[1] + c.g * a;
      const double b = p[2] + c.b * a;
      p[0] = static_cast<float>(r > 255.0 ? 255.0 : r);
      p[1] = static_cast<float>(g > 255.0 ? 255.0 : g);
      p[2] = static_cast<float>(b > 255.0 ? 255.0 : b);
    }
  }
}

// Common shapes, all in output-pixel coordinates.
void FillRect(Canvas& canvas, double x0, double y0, double x1, double y1, Rgb colour, double alpha = 1.0);
void FillVerticalGradient(Canvas& canvas, double x0, double y0, double x1, double y1, Rgb top, Rgb bottom);
void FillCircle(Canvas& canvas, double cx, double cy, double radius, Rgb colour, double alpha = 1.0);
void FillRoundedRect(Canvas& canvas, double x0, double y0, double x1, double y1, double radius, Rgb colour,
                     double alpha = 1.0);
// A closed polygon of `count` corners (x, y pairs), filled by the even-odd rule.
void FillPolygon(Canvas& canvas, const double* corners, int count, Rgb colour, double alpha = 1.0);
// A soft round light: `colour` added with strength falling from `strength` at
// the centre to 0 at `radius`.
void AddGlow(Canvas& canvas, double cx, double cy, double radius, Rgb colour, double strength);
