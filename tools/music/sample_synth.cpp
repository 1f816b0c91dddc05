#include "sample_synth.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double MiddleC = 261.6255653005986;  // what XM note 49 sounds at
constexpr double XmBaseRate = 8363.0;          // the playback rate of an untuned sample at C-4
// The rate the kick, snare, hats, bass and lead are made at; the crash, riser,
// pad, keys and bell have lower rates of their own. None of these is the rate
// the demo mixes at: the player resamples every sample to that.
constexpr double FullBandRate = 44100.0;

// sin(2 pi turns), from a Taylor series on a quarter turn.
double Sine(double turns) {
  double x = turns - std::floor(turns);  // 0..1
  if (x > 0.5) x -= 1.0;                 // -0.5..0.5
  if (x > 0.25) x = 0.5 - x;
  if (x < -0.25) x = -0.5 - x;  // -0.25..0.25
  const double a = 2.0 * Pi * x;
  const double a2 = a * a;
  double term = a, sum = a;
  for (int n = 1; n < 12; ++n) {
    term *= -a2 / ((2.0 * n) * (2.0 * n + 1.0));
    sum += term;
  }
  return sum;
}

// e^x for the small negative arguments of decays, by halving and squaring.
double Exp(double x) {
  int halvings = 0;
  while (x < -0.5 || x > 0.5) {
    x *= 0.5;
    ++halvings;
  }
  double term = 1.0, sum = 1.0;
  for (int n = 1; n < 20; ++n) {
    term *= x / n;
    sum += term;
  }
  for (int i = 0; i < halvings; ++i) sum *= sum;
  return sum;
}

// Evenly spread noise in -1..1 from a 32-bit xorshift.
struct Noise {
  std::uint32_t State;
  double Next() {
    State ^= State << 13;
    State ^= State >> 17;
    State ^= State << 5;
    return static_cast<double>(State) / 2147483648.0 - 1.0;
  }
};

// One-pole filters; `cutoff` in Hz.
struct LowPass {
  double Coefficient, Value = 0.0;
  LowPass(double cutoff, double rate) : Coefficient(1.0 - Exp(-2.0 * Pi * cutoff / rate)) {}
  double Run(double x) { return Value += Coefficient * (x - Value); }
};
struct HighPass {
  LowPass Low;
  HighPass(double cutoff, double rate) : Low(cutoff, rate) {}
  double Run(double x) { return x - Low.Run(x); }
};

// A gentle saturation that keeps small values as they are.
double Soft(double x) { return x / (1.0 + 0.28 * x * x); }

// A harder one for drive: close to tanh, levelling off at +-1 from +-3 on.
double Drive(double x) {
  if (x > 3.0) return 1.0;
  if (x < -3.0) return -1.0;
  return x * (27.0 + x * x) / (27.0 + 9.0 * x * x);
}

// Flattens the rare highest peaks of `wave`: scales it so that its peak is
// `gain` and runs it through the drive, which leaves the body of the sound much
// as it is. The sample is then louder for the same peak in the mix.
void Limit(std::vector<double>& wave, double gain) {
  double peak = 0.0;
  for (double v : wave) peak = std::fmax(peak, std::fabs(v));
  if (peak <= 0.0) return;
  for (double& v : wave) v = Drive(gain * v / peak);
}

// Scales `wave` to the peak `level` (of full scale) and rounds it to 16 bits.
std::vector<std::int16_t> ToSample(const std::vector<double>& wave, double level) {
  double peak = 0.0;
  for (double v : wave) peak = std::fmax(peak, std::fabs(v));
  const double scale = peak > 0.0 ? level * 32767.0 / peak : 0.0;
  std::vector<std::int16_t> out(wave.size());
  for (std::size_t i = 0; i < wave.size(); ++i) out[i] = static_cast<std::int16_t>(std::floor(wave[i] * scale + 0.5));
  return out;
}

// Fades the last `seconds` of `wave` to zero, so a one-shot sample ends clean.
void FadeTail(std::vector<double>& wave, double rate, double seconds) {
  const std::size_t n = static_cast<std::size_t>(seconds * rate);
  for (std::size_t i = 0; i < n && i < wave.size(); ++i) {
    wave[wave.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(n);
  }
}

// Relative note and fine tune that make a sample recorded at `rate` with pitch
// `pitch` sound at MiddleC on XM note 49.
void Tune(XmInstrument& ins, double pitch, double rate) {
  const double semitones = 12.0 * std::log2(MiddleC * rate / (XmBaseRate * pitch));
  const double whole = std::floor(semitones + 0.5);
  ins.RelativeNote = static_cast<int>(whole);
  ins.FineTune = static_cast<int>(std::floor((semitones - whole) * 128.0 + 0.5));
}

XmInstrument OneShot(const char* name, const std::vector<double>& wave, double rate, int volume, int panning) {
  XmInstrument ins;
  ins.Name = name;
  ins.Sample = ToSample(wave, 0.95);
  ins.Volume = volume;
  ins.Panning = panning;
  Tune(ins, MiddleC, rate);
  return ins;
}

XmInstrument MakeKick() {
  const double rate = FullBandRate;
  std::vector<double> w(static_cast<std::size_t>(0.42 * rate));
  double phase = 0.0;
  Noise noise{0x1234567u};
  LowPass clickTone(5000.0, rate);
  const double pitchFall = Exp(-1.0 / (0.024 * rate));
  const double bodyFall = Exp(-1.0 / (0.09 * rate));
  const double clickFall = Exp(-1.0 / (0.005 * rate));
  double sweep = 1.0, body = 1.0, click = 1.0;
  for (std::size_t i = 0; i < w.size(); ++i) {
    const double frequency = 50.0 + 130.0 * sweep;
    phase += frequency / rate;
    const double attack = i < 40 ? static_cast<double>(i) / 40.0 : 1.0;
    // Driven into a rounder square at the start: the punch. The click goes
    // through the drive too, so that it adds bite without adding to the peak.
    w[i] = Drive(4.0 * body * attack * Sine(phase) + 0.5 * click * clickTone.Run(noise.Next()));
    sweep *= pitchFall;
    body *= bodyFall;
    click *= clickFall;
  }
  FadeTail(w, rate, 0.03);
  return OneShot("kick", w, rate, 64, 128);
}

XmInstrument MakeSnare() {
  const double rate = FullBandRate;
  std::vector<double> w(static_cast<std::size_t>(0.32 * rate));
  Noise noise{0x9E3779B9u};
  HighPass low(700.0, rate);
  LowPass high(10000.0, rate);
  const double toneFall = Exp(-1.0 / (0.05 * rate));
  const double snapFall = Exp(-1.0 / (0.09 * rate));
  const double roomFall = Exp(-1.0 / (0.22 * rate));
  double tone = 1.0, snap = 1.0, room = 1.0;
  for (std::size_t i = 0; i < w.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double n = high.Run(low.Run(noise.Next()));
    const double body = 0.7 * Sine(195.0 * t) + 0.35 * Sine(342.0 * t);
    const double attack = i < 30 ? static_cast<double>(i) / 30.0 : 1.0;
    w[i] = Drive(2.4 * attack * (tone * body + (1.1 * snap + 0.35 * room) * n));
    tone *= toneFall;
    snap *= snapFall;
    room *= roomFall;
  }
  FadeTail(w, rate, 0.04);
  return OneShot("snare", w, rate, 64, 128);
}

// Metallic noise: six square waves at unrelated pitches over filtered noise.
std::vector<double> HatWave(double seconds, double decay, std::uint32_t seed, double rate) {
  static const double Partials[6] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
  std::vector<double> w(static_cast<std::size_t>(seconds * rate));
  Noise noise{seed};
  HighPass hp1(6500.0, rate), hp2(6500.0, rate);
  const double fall = Exp(-1.0 / (decay * rate));
  double env = 1.0;
  for (std::size_t i = 0; i < w.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    double metal = 0.0;
    for (double p : Partials) metal += Sine(p * 4.3 * t) > 0.0 ? 1.0 : -1.0;
    const double x = 0.12 * metal + noise.Next();
    w[i] = env * hp2.Run(hp1.Run(x));
    env *= fall;
  }
  Limit(w, 2.0);
  FadeTail(w, rate, 0.01);
  return w;
}

XmInstrument MakeCrash() {
  const double rate = 32000.0;
  std::vector<double> w(static_cast<std::size_t>(1.1 * rate));
  Noise noise{0xC0FFEEu};
  HighPass hp(3000.0, rate);
  LowPass lp(11000.0, rate);
  const double fall = Exp(-1.0 / (0.38 * rate));
  double env = 1.0;
  for (std::size_t i = 0; i < w.size(); ++i) {
    const double attack = i < 64 ? static_cast<double>(i) / 64.0 : 1.0;
    w[i] = attack * env * lp.Run(hp.Run(noise.Next()));
    env *= fall;
  }
  Limit(w, 2.0);
  FadeTail(w, rate, 0.2);
  return OneShot("crash", w, rate, 36, 170);
}

// Noise that grows louder and brighter, ending in a sharp stop: a build-up's riser.
XmInstrument MakeRiser() {
  const double rate = 22050.0;
  std::vector<double> w(static_cast<std::size_t>(1.2 * rate));
  Noise noise{0xABCDEFu};
  double low = 0.0, band = 0.0;
  for (std::size_t i = 0; i < w.size(); ++i) {
    const double k = static_cast<double>(i) / static_cast<double>(w.size());
    const double cutoff = 300.0 + 6000.0 * k * k;
    const double f = 2.0 * Sine(cutoff / (2.0 * rate));  // state-variable filter
    const double high = noise.Next() - low - 0.6 * band;
    band += f * high;
    low += f * band;
    w[i] = k * k * band;
  }
  FadeTail(w, rate, 0.01);
  return OneShot("riser", w, rate, 40, 96);
}

// A warm plucked bass: a cycle of 674 frames (65.4 Hz) whose upper harmonics die
// down over the first quarter second; the last cycle loops.
XmInstrument MakeBass() {
  const double rate = FullBandRate;
  const int period = 674;
  const int cycles = 18;
  std::vector<double> w(static_cast<std::size_t>(period * cycles));
  for (std::size_t i = 0; i < w.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double k = std::fmin(t / 0.22, 1.0);
    const double dullness = 0.22 + 0.5 * k;  // per harmonic
    const double fall = Exp(-dullness);
    double v = 0.0, weight = 1.0;
    for (int h = 1; h * 65.4 < 6000.0; ++h) {
      v += weight / h * Sine(static_cast<double>(h) * static_cast<double>(i) / period);
      weight *= fall;
    }
    v += 0.5 * Sine(static_cast<double>(i) / period);  // more fundamental
    w[i] = Soft(0.9 * v);
  }
  XmInstrument ins;
  ins.Name = "bass";
  ins.Sample = ToSample(w, 0.95);
  ins.LoopStart = period * (cycles - 1);
  ins.LoopLength = period;
  ins.Volume = 64;
  ins.Panning = 128;
  // It swells in over three ticks, out of the way of the kick's first hit.
  ins.VolumeEnvelope = {{0, 40}, {3, 64}, {9, 54}, {33, 44}, {39, 0}};
  ins.SustainPoint = 3;
  ins.FadeOut = 1024;
  Tune(ins, rate / period, rate);
  return ins;
}

// A string pad: three slightly detuned band-limited saws around 262 Hz.
// Every partial is a multiple of 0.5 Hz, so the two-second sample loops without a seam.
XmInstrument MakePad() {
  const double rate = 22050.0;
  const double voices[3] = {261.5, 262.0, 262.5};
  std::vector<double> w(static_cast<std::size_t>(2.0 * rate));
  Noise phases{0x5EEDu};
  for (double f : voices) {
    for (int h = 1; h * f < 6500.0; ++h) {
      const double amplitude = Exp(-h / 11.0) / h;
      const double start = 0.5 * (phases.Next() + 1.0);
      const double step = h * f / rate;
      for (std::size_t i = 0; i < w.size(); ++i) w[i] += amplitude * Sine(start + step * static_cast<double>(i));
    }
  }
  Limit(w, 2.0);
  XmInstrument ins;
  ins.Name = "pad";
  ins.Sample = ToSample(w, 0.95);
  ins.LoopStart = 0;
  ins.LoopLength = static_cast<int>(w.size());
  ins.Volume = 64;
  ins.Panning = 128;
  ins.VolumeEnvelope = {{0, 16}, {20, 64}, {50, 52}, {110, 0}};
  ins.SustainPoint = 2;
  ins.FadeOut = 256;
  Tune(ins, 262.0, rate);
  return ins;
}

// An electric piano: a phase-modulated sine whose upper partials ring out bright
// at the attack and mellow over half a second, with a short tine on top.
XmInstrument MakeKeys() {
  const double rate = 22050.0;
  const double f = 262.0;
  std::vector<double> w(static_cast<std::size_t>(1.4 * rate));
  const double fall = Exp(-1.0 / (0.7 * rate));
  const double indexFall = Exp(-1.0 / (0.35 * rate));
  const double tineFall = Exp(-1.0 / (0.05 * rate));
  double env = 1.0, index = 1.0, tine = 1.0;
  for (std::size_t i = 0; i < w.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double attack = i < 40 ? static_cast<double>(i) / 40.0 : 1.0;
    const double depth = 0.06 + 0.32 * index;  // in turns
    const double v = Sine(f * t + depth * Sine(f * t)) + 0.18 * tine * Sine(7.02 * f * t);
    w[i] = attack * env * Soft(1.2 * v);
    env *= fall;
    index *= indexFall;
    tine *= tineFall;
  }
  FadeTail(w, rate, 0.25);
  XmInstrument ins = OneShot("keys", w, rate, 64, 128);
  Tune(ins, f, rate);
  return ins;
}

// A glassy bell for arpeggios: a sine modulated by one at 3.5 times its pitch,
// the modulation fading faster than the tone.
XmInstrument MakeBell() {
  const double rate = 22050.0;
  const double f = 523.25;
  std::vector<double> w(static_cast<std::size_t>(0.8 * rate));
  const double fall = Exp(-1.0 / (0.3 * rate));
  const double indexFall = Exp(-1.0 / (0.12 * rate));
  double env = 1.0, index = 1.0;
  for (std::size_t i = 0; i < w.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double attack = i < 20 ? static_cast<double>(i) / 20.0 : 1.0;
    w[i] = attack * env * Sine(f * t + (0.03 + 0.25 * index) * Sine(3.5 * f * t));
    env *= fall;
    index *= indexFall;
  }
  FadeTail(w, rate, 0.15);
  XmInstrument ins = OneShot("bell", w, rate, 64, 128);
  Tune(ins, f / 2.0, rate);  // plays an octave above the note
  return ins;
}

// A bright lead: a cycle of 84 frames (525 Hz), a sawtooth with a little of the
// square in it, through a two-pole low-pass that opens from 1.2 to 6 kHz over
// the first fifth of a second; the last cycle loops. A slow auto-vibrato lets it
// sing. `fineTune` detunes the copy that doubles it on the other side.
XmInstrument MakeLead(const char* name, int fineTune) {
  const double rate = FullBandRate;
  const int period = 84;
  const int cycles = 105;
  std::vector<double> w(static_cast<std::size_t>(period * cycles));
  for (std::size_t i = 0; i < w.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double k = std::fmin(t / 0.2, 1.0);
    const double cutoff = 1200.0 + 4800.0 * k * (2.0 - k);
    double v = 0.0;
    for (int h = 1; h * 525.0 < 12000.0; ++h) {
      const double ratio = h * 525.0 / cutoff;
      const double filter = 1.0 / (1.0 + ratio * ratio * ratio * ratio);
      const double shape = (h % 2 == 1) ? 1.0 : 0.7;
      v += shape / h * filter * Sine(static_cast<double>(h) * static_cast<double>(i) / period);
    }
    w[i] = v;
  }
  Limit(w, 1.0);
  XmInstrument ins;
  ins.Name = name;
  ins.Sample = ToSample(w, 0.95);
  ins.LoopStart = period * (cycles - 1);
  ins.LoopLength = period;
  ins.Volume = 64;
  ins.Panning = 128;
  ins.VolumeEnvelope = {{0, 0}, {2, 56}, {12, 52}, {40, 46}, {52, 0}};
  ins.SustainPoint = 3;
  ins.FadeOut = 1024;
  ins.VibratoSweep = 48;
  ins.VibratoDepth = 3;
  ins.VibratoRate = 6;
  Tune(ins, rate / period, rate);
  ins.FineTune += fineTune;
  return ins;
}

}  // namespace

std::vector<XmInstrument> SynthesizeInstruments() {
  std::vector<XmInstrument> all;
  all.push_back(MakeKick());
  all.push_back(MakeSnare());
  all.push_back(OneShot("closed hat", HatWave(0.09, 0.022, 0x2545F491u, FullBandRate), FullBandRate, 40, 160));
  all.push_back(OneShot("open hat", HatWave(0.4, 0.13, 0x6A09E667u, FullBandRate), FullBandRate, 36, 160));
  all.push_back(MakeCrash());
  all.push_back(MakeRiser());
  all.push_back(MakeBass());
  all.push_back(MakePad());
  all.push_back(MakeKeys());
  all.push_back(MakeLead("lead", 0));
  all.push_back(MakeLead("lead double", 10));
  all.push_back(MakeBell());
  return all;
}
