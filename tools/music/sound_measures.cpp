/*
 * Computes levels, stereo image and spectral balance of an interleaved stereo float buffer.
 * MeasureSound first sums squares and cross products over every frame, which gives RMS, peak,
 * side-to-mid ratio and correlation. It then sums the power spectra of non-overlapping,
 * Hann-windowed 4096-frame blocks of the mid signal, using Transform, to get the centroid and the
 * share of power from 1 to 4 kHz. Frames after the last whole window are left out of the spectrum.
 */
#include "sound_measures.h"

#include <cmath>
#include <complex>
#include <vector>

namespace {

// Transform needs this to be a power of two. At 48000 Hz each bin spans about 11.7 Hz.
constexpr std::size_t Window = 4096;
constexpr double Pi = 3.14159265358979323846;

// In-place radix-2 transform of a power-of-two length.
void Transform(std::vector<std::complex<double>>& a) {
  const std::size_t n = a.size();
  // Bit-reversal permutation: j tracks i with its bits reversed. Swapping only when i < j moves
  // each pair once.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; (j & bit) != 0; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  // Butterfly stages of doubling length. Each stage merges pairs of half-length transforms, and
  // the twiddle w rotates by step.
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const double angle = -2.0 * Pi / static_cast<double>(len);
    const std::complex<double> step(std::cos(angle), std::sin(angle));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> w(1.0, 0.0);
      for (std::size_t k = 0; k < len / 2; ++k) {
        const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        w *= step;
      }
    }
  }
}

}  // namespace

// Zero or negative ratios give -400 dB rather than the infinity or NaN that log10 would return.
double ToDecibels(double ratio) { return ratio > 0.0 ? 20.0 * std::log10(ratio) : -400.0; }
double PowerToDecibels(double ratio) { return ratio > 0.0 ? 10.0 * std::log10(ratio) : -400.0; }

SoundMeasures MeasureSound(const float* stereo, std::size_t frames, int rate) {
  SoundMeasures m;
  // With zero frames every measure stays 0, so the divisions below never see a zero count.
  if (frames == 0) return m;
  double ll = 0.0, rr = 0.0, lr = 0.0, mid = 0.0, side = 0.0;
  for (std::size_t i = 0; i < frames; ++i) {
    const double l = stereo[2 * i], r = stereo[2 * i + 1];
    ll += l * l;
    rr += r * r;
    lr += l * r;
    // These are the squares of (L+R)/2 and (L-R)/2. The frame counts cancel in side / mid, so its
    // square root is the ratio of the two RMS values.
    mid += (l + r) * (l + r) / 4.0;
    side += (l - r) * (l - r) / 4.0;
    m.Peak = std::fmax(m.Peak, std::fmax(std::fabs(l), std::fabs(r)));
  }
  m.Rms = std::sqrt((ll + rr) / (2.0 * static_cast<double>(frames)));
  m.SideToMid = mid > 0.0 ? std::sqrt(side / mid) : 0.0;
  // If either channel is silent, the correlation is 0.
  m.Correlation = ll > 0.0 && rr > 0.0 ? lr / std::sqrt(ll * rr) : 0.0;

  // Hann-windowed spectra of the mid, one window after the other, summed.
  std::vector<double> power(Window / 2, 0.0);
  std::vector<std::complex<double>> buffer(Window);
  // With fewer than 4096 frames no window runs, power stays zero, and the centroid and presence
  // share come out 0.
  for (std::size_t start = 0; start + Window <= frames; start += Window) {
    for (std::size_t i = 0; i < Window; ++i) {
      const double hann = 0.5 - 0.5 * std::cos(2.0 * Pi * static_cast<double>(i) / Window);
      const std::size_t f = start + i;
      buffer[i] = hann * 0.5 * (stereo[2 * f] + stereo[2 * f + 1]);
    }
    Transform(buffer);
    // Bin 0 (DC) is skipped. For real input, bins above Window/2 mirror the lower ones.
    for (std::size_t k = 1; k < Window / 2; ++k) {
      power[k] += std::norm(buffer[k]);
    }
  }
  double weighted = 0.0, powerAll = 0.0, presence = 0.0;
  for (std::size_t k = 1; k < Window / 2; ++k) {
    // For example, k = 100 at 44100 Hz gives about 1076.7 Hz, which falls inside the presence
    // band.
    const double hz = static_cast<double>(k) * rate / Window;
    weighted += hz * power[k];
    powerAll += power[k];
    if (hz >= 1000.0 && hz < 4000.0) presence += power[k];
  }
  m.Centroid = powerAll > 0.0 ? weighted / powerAll : 0.0;
  m.PresenceShare = powerAll > 0.0 ? presence / powerAll : 0.0;
  return m;
}
