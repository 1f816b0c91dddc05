#include "song.h"

#include "sample_synth.h"

namespace {

// The channels, left to right in the module.
enum Channel {
  KickChannel,
  SnareChannel,
  HatChannel,
  OpenHatChannel,
  ShakerChannel,
  EffectChannel,  // crash and riser
  BassChannel,
  PadChannel,                    // three voices from here
  KeysChannel = PadChannel + 3,  // two, taking turns so that notes ring on
  LeadChannel = KeysChannel + 2,
  DoubleChannel,  // the lead doubled a little sharp on the other side
  EchoChannel,    // the lead's echo, right, then left
  EchoBackChannel,
  BellChannel,  // two, left and right in turn
  ChannelCount = BellChannel + 2
};

constexpr int Rows = 64;  // four bars of sixteen sixteenth notes
constexpr int BarRows = 16;

// XM effects used.
constexpr std::uint8_t TonePortamento = 0x3;
constexpr std::uint8_t SetPanning = 0x8;

struct Chord {
  int Root;      // the bass note (MIDI number)
  int Voice[3];  // the pad's three notes above it
};

constexpr Chord Am7{45, {60, 64, 67}};
constexpr Chord Fmaj7{41, {60, 64, 69}};
constexpr Chord Dm7{38, {60, 65, 69}};
constexpr Chord Em7{40, {59, 62, 67}};
constexpr Chord Esus{40, {59, 62, 69}};

constexpr Chord Cmaj7{48, {59, 64, 67}};
constexpr Chord E7{40, {59, 62, 68}};

constexpr Chord MainChords[4] = {Am7, Fmaj7, Dm7, Em7};
constexpr Chord ThemeBChords[4] = {Fmaj7, Cmaj7, Dm7, E7};
constexpr Chord BreakChords[4] = {Fmaj7, Em7, Dm7, Esus};

struct MelodyNote {
  int Row;
  int Note;
  int Length;
};
using Melody = std::vector<MelodyNote>;

const Melody ThemeA = {{0, 76, 6},  {6, 74, 2},  {8, 72, 4},  {12, 69, 4}, {16, 72, 6}, {22, 69, 2},
                       {24, 67, 4}, {28, 69, 4}, {32, 69, 3}, {35, 72, 3}, {38, 74, 4}, {42, 77, 2},
                       {44, 76, 4}, {48, 74, 4}, {52, 71, 4}, {56, 67, 6}};
const Melody ThemeA2 = {{0, 76, 6},  {6, 74, 2},  {8, 72, 4},   {12, 69, 4}, {16, 72, 6},
                        {22, 69, 2}, {24, 67, 4}, {28, 69, 4},  {32, 74, 6}, {38, 76, 2},
                        {40, 77, 4}, {44, 76, 4}, {48, 76, 10}, {58, 74, 2}, {60, 71, 4}};
const Melody ThemeB = {{0, 81, 2},  {2, 79, 2},  {4, 76, 4},  {8, 79, 2},  {10, 76, 2}, {12, 74, 4}, {16, 72, 4},
                       {20, 76, 2}, {22, 74, 2}, {24, 72, 4}, {28, 69, 4}, {32, 74, 2}, {34, 77, 2}, {36, 81, 4},
                       {40, 79, 2}, {42, 77, 2}, {44, 76, 4}, {48, 74, 4}, {52, 76, 2}, {54, 71, 2}, {56, 76, 8}};
const Melody ThemeB2 = {{0, 81, 2},  {2, 79, 2},  {4, 76, 4},  {8, 79, 2},  {10, 76, 2}, {12, 74, 4}, {16, 72, 4},
                        {20, 76, 2}, {22, 74, 2}, {24, 72, 4}, {28, 69, 4}, {32, 74, 2}, {34, 77, 2}, {36, 81, 4},
                        {40, 79, 2}, {42, 77, 2}, {44, 76, 4}, {48, 80, 4}, {52, 76, 2}, {54, 74, 2}, {56, 71, 8}};
const Melody BreakLine = {{0, 76, 12}, {12, 74, 4}, {16, 72, 16}, {32, 69, 12}, {44, 71, 4}, {48, 71, 14}};

// What one four-bar section plays.
struct Section {
  const Chord* Chords = MainChords;
  int Drums = 0;                 // 0 none, 1 hats, 2 kick and hats, 3 with snare, 4 with shaker
  int Bass = 0;                  // 0 none, 1 long notes, 2 the groove
  bool PadEnters = false;        // the pad starts here (a fresh note with its swell)
  int Keys = 0;                  // 0 none, 1 sparse, 2 broken chords
  const Melody* Lead = nullptr;  // with its double and echo
  bool Bells = false;            // bell arpeggios, left and right
  int Transpose = 0;             // semitones, for everything but the drums
  bool Crash = false;            // a cymbal on the first beat
  bool Fill = false;             // a snare fill in the last bar
  bool Riser = false;            // a noise sweep into the next section
};

struct KeyOff {
  int Row;
  int Channel;
};

// Every volume written is scaled by this many sixty-fourths: the whole mix's level.
// The other common player renders XM modules about 2.6 dB louder than the demo's,
// and the loudest moments must not clip there either.
constexpr int MixSixtyFourths = 57;

int MixVolume(int volume) { return (volume * MixSixtyFourths + 32) / 64; }

// A part's volume: `volume` scaled by `percent`, at most 64. The drums play
// under their written accents: their short hits stack on the beats with every
// other part's attack, and set the mix's peaks far more than its loudness.
int Scaled(int volume, int percent) {
  const int v = (volume * percent + 50) / 100;
  return v > 64 ? 64 : v;
}
constexpr int KickPercent = 80;
constexpr int HatPercent = 62;
constexpr int SnarePercent = 85;
// Where the kick or the lead is missing, the pad, the keys and the bass carry
// the section and play up: most where both are missing (the intro, the way out
// of the break and the end), less in the break, which has the lead, and in the
// outro's first half, which has the kick.
bool Kickless(const Section& s) { return s.Drums < 2; }
bool Sparse(const Section& s) { return Kickless(s) || s.Lead == nullptr; }
int PadVolume(const Section& s) {
  if (!Sparse(s)) return 36;
  if (s.Lead != nullptr) return 46;
  return Kickless(s) ? 56 : 50;
}
int KeysPercent(const Section& s) { return Sparse(s) ? 130 : 85; }
int BassPercent(const Section& s) {
  if (!Kickless(s)) return 110;
  return s.Lead == nullptr ? 130 : 120;
}

struct PatternBuilder {
  XmPattern Pattern;
  std::vector<KeyOff> Carried;  // notes to end early in the next section
  PatternBuilder() { Pattern.Cells.resize(Rows * ChannelCount); }

  XmCell& At(int row, int channel) { return Pattern.Cells[row * ChannelCount + channel]; }
  // A note (MIDI number) with its instrument and volume 0..64.
  void Note(int row, int channel, int note, int instrument, int volume, std::uint8_t effect = 0,
            std::uint8_t param = 0) {
    if (row < 0 || row >= Rows) return;
    XmCell& c = At(row, channel);
    c.Note = static_cast<std::uint8_t>(note - 11);  // MIDI 60 is the tracker's C-4
    c.Instrument = static_cast<std::uint8_t>(instrument);
    c.Volume = static_cast<std::uint8_t>(0x10 + MixVolume(volume));
    c.Effect = effect;
    c.Param = param;
  }
  // Glides the channel's sounding note to `note` without starting it again.
  void Glide(int row, int channel, int note, int volume) {
    XmCell& c = At(row, channel);
    c.Note = static_cast<std::uint8_t>(note - 11);
    c.Volume = static_cast<std::uint8_t>(0x10 + MixVolume(volume));
    c.Effect = TonePortamento;
    c.Param = 0x20;
  }
  // Ends the channel's note, unless a new note starts there anyway. A note that
  // rings past the section ends in the next one.
  void Off(int row, int channel) {
    if (row >= Rows) {
      Carried.push_back({row - Rows, channel});
      return;
    }
    if (row < 0 || At(row, channel).Note != 0) return;
    At(row, channel).Note = XmKeyOff;
  }
};

void AddDrums(PatternBuilder& p, const Section& s) {
  if (s.Drums == 0) return;
  for (int bar = 0; bar < 4; ++bar) {
    const int r = bar * BarRows;
    const bool fillBar = s.Fill && bar == 3;
    const bool evenBar = bar % 2 == 1;
    if (s.Drums >= 2) {
      // A touch under the kick on the and of three: on the one the lead, the
      // bass and the pad land as well.
      p.Note(r, KickChannel, 60, KickDrum, Scaled(54, KickPercent));
      p.Note(r + 10, KickChannel, 60, KickDrum, Scaled(58, KickPercent));
      if (evenBar && !fillBar) p.Note(r + 13, KickChannel, 60, KickDrum, Scaled(34, KickPercent));
    }
    if (s.Drums >= 3) {
      p.Note(r + 4, SnareChannel, 60, SnareDrum, Scaled(62, SnarePercent));
      if (fillBar) {
        const int fill[6][2] = {{8, 24}, {10, 32}, {12, 60}, {13, 38}, {14, 48}, {15, 56}};
        for (const auto& f : fill) p.Note(r + f[0], SnareChannel, 60, SnareDrum, Scaled(f[1], SnarePercent));
      } else {
        p.Note(r + 12, SnareChannel, 60, SnareDrum, Scaled(62, SnarePercent));
        if (evenBar) p.Note(r + 15, SnareChannel, 60, SnareDrum, Scaled(14, SnarePercent));
      }
    }
    // Not in a fill, so as not to pile onto its loudest strokes.
    const bool openHat = s.Drums >= 3 && evenBar && !fillBar;
    for (int step = 0; step < BarRows; step += 2) {
      if (openHat && step == 14) continue;
      const bool offBeat = step % 4 == 2;
      const int volume = s.Drums == 1 ? (offBeat ? 48 : 30) : (offBeat ? 64 : 44);
      p.Note(r + step, HatChannel, 60, ClosedHat, Scaled(volume, HatPercent), SetPanning, 0xB0);
    }
    if (s.Drums >= 3) {
      p.Note(r + 7, HatChannel, 60, ClosedHat, Scaled(20, HatPercent), SetPanning, 0xB0);
      p.Note(r + 15, HatChannel, 60, ClosedHat, Scaled(24, HatPercent), SetPanning, 0xB0);
    }
    if (openHat) p.Note(r + 14, OpenHatChannel, 60, OpenHat, Scaled(48, HatPercent), SetPanning, 0xD0);
    if (s.Drums >= 4) {
      const int accent[4] = {36, 16, 26, 16};
      for (int step = 0; step < BarRows; ++step) {
        p.Note(r + step, ShakerChannel, 72, ClosedHat, Scaled(accent[step % 4], HatPercent), SetPanning, 0x30);
      }
    }
  }
}

void AddEffects(PatternBuilder& p, const Section& s) {
  if (s.Crash) p.Note(0, EffectChannel, 60, Crash, 14, SetPanning, 0xC0);
  if (s.Riser) p.Note(3 * BarRows + 8, EffectChannel, 60, Riser, 44, SetPanning, 0x50);
}

void AddBass(PatternBuilder& p, const Section& s) {
  for (int bar = 0; bar < 4 && s.Bass > 0; ++bar) {
    const int r = bar * BarRows;
    const int root = s.Chords[bar].Root + s.Transpose;
    if (s.Bass == 1) {
      p.Note(r, BassChannel, root, Bass, Scaled(44, BassPercent(s)));
      // The last one rings into the next section's downbeat.
      p.Off(bar == 3 ? Rows : r + 14, BassChannel);
      continue;
    }
    // Low root, a push an octave up, and a pickup into the next bar. The low
    // root stays at E1 (41 Hz) or above, where small speakers still carry it.
    const int low = root - 12 >= 28 ? root - 12 : root;
    const int pickup = bar == 3 ? low + 10 : low + 7;
    const int groove[5][4] = {
        {0, low, 5, 48}, {6, low, 2, 36}, {8, low + 12, 2, 40}, {10, low, 3, 44}, {14, pickup, 2, 36}};
    for (const auto& g : groove) {
      p.Note(r + g[0], BassChannel, g[1], Bass, Scaled(g[3], BassPercent(s)));
      p.Off(r + g[0] + g[2], BassChannel);
    }
  }
}

void AddPad(PatternBuilder& p, const Section& s) {
  static const std::uint8_t Pans[3] = {0x20, 0x80, 0xE0};
  for (int bar = 0; bar < 4; ++bar) {
    for (int v = 0; v < 3; ++v) {
      const int note = s.Chords[bar].Voice[v] + s.Transpose;
      if (bar == 0 && s.PadEnters) {
        p.Note(0, PadChannel + v, note, Pad, PadVolume(s), SetPanning, Pans[v]);
      } else {
        p.Glide(bar * BarRows, PadChannel + v, note, PadVolume(s));
      }
    }
  }
}

void AddKeys(PatternBuilder& p, const Section& s) {
  if (s.Keys == 0) return;
  int turn = 0;
  for (int bar = 0; bar < 4; ++bar) {
    const Chord& c = s.Chords[bar];
    const int r = bar * BarRows;
    const int t = s.Transpose;
    // Three and three and two: the chord broken over a bar.
    const int steps[6] = {0, 3, 6, 8, 11, 14};
    const int notes[6] = {c.Root + 12, c.Voice[0], c.Voice[1], c.Voice[2], c.Voice[1], c.Voice[0]};
    // Soft on the downbeat, where the kick, the bass and the lead already land.
    const int volumes[6] = {36, 42, 46, 44, 44, 40};
    for (int i = 0; i < 6; ++i) {
      if (s.Keys == 1 && i != 0 && i != 3) continue;
      const int channel = KeysChannel + (turn++ % 2);
      p.Note(r + steps[i], channel, notes[i] + t, Keys, Scaled(volumes[i], KeysPercent(s)), SetPanning,
             channel == KeysChannel ? 0x38 : 0xC8);
    }
  }
}

// The lead, left of centre, its double a little sharp right of it, and its echo
// three sixteenths later on the right and six later, quieter, on the left.
void AddLead(PatternBuilder& p, const Section& s) {
  if (s.Lead == nullptr) return;
  const Melody& m = *s.Lead;
  for (const MelodyNote& n : m) {
    const int note = n.Note + s.Transpose;
    p.Note(n.Row, LeadChannel, note, Lead, 58, SetPanning, 0x50);
    p.Off(n.Row + n.Length, LeadChannel);
    p.Note(n.Row, DoubleChannel, note, LeadDouble, 46, SetPanning, 0xB0);
    p.Off(n.Row + n.Length, DoubleChannel);
    p.Note(n.Row + 3, EchoChannel, note, Lead, 26, SetPanning, 0xF0);
    p.Off(n.Row + 3 + n.Length, EchoChannel);
    p.Note(n.Row + 6, EchoBackChannel, note, LeadDouble, 14, SetPanning, 0x10);
    p.Off(n.Row + 6 + n.Length, EchoBackChannel);
  }
}

// Bells: the chord climbing in eighth notes two octaves up, left and right in turn.
void AddBells(PatternBuilder& p, const Section& s) {
  if (!s.Bells) return;
  for (int bar = 0; bar < 4; ++bar) {
    const Chord& c = s.Chords[bar];
    const int notes[8] = {c.Voice[0],      c.Voice[1], c.Voice[2], c.Voice[0] + 12,
                          c.Voice[1] + 12, c.Voice[2], c.Voice[1], c.Voice[0] + 12};
    for (int i = 0; i < 8; ++i) {
      const int channel = BellChannel + i % 2;
      const int volume = i % 4 == 0 ? 40 : 34;
      p.Note(bar * BarRows + 2 * i, channel, notes[i] + s.Transpose, Bell, volume, SetPanning,
             channel == BellChannel ? 0x18 : 0xE8);
    }
  }
}

// The section's pattern; `carried` brings in the ends of notes from the section
// before and takes out those of this one.
XmPattern BuildSection(const Section& s, std::vector<KeyOff>& carried) {
  PatternBuilder p;
  AddDrums(p, s);
  AddEffects(p, s);
  AddBass(p, s);
  AddPad(p, s);
  AddKeys(p, s);
  AddLead(p, s);
  AddBells(p, s);
  // Notes carried over end where nothing new starts on their channel first.
  for (const KeyOff& off : carried) {
    bool restarted = false;
    for (int row = 0; row <= off.Row && !restarted; ++row) restarted = p.At(row, off.Channel).Note != 0;
    if (!restarted) p.Off(off.Row, off.Channel);
  }
  carried = p.Carried;
  return p.Pattern;
}

// The arrangement: a short intro, the main theme at once, theme B on its own
// chords, the theme again, a drumless break where bells take over, theme B, the
// theme lifted a whole tone, and a thinning outro that leads back into the intro.
std::vector<Section> Arrangement() {
  std::vector<Section> song;
  Section s;
  s.PadEnters = true;
  s.Keys = 2;
  s.Drums = 1;
  s.Bass = 1;
  s.Riser = true;
  song.push_back(s);  // intro: pad swells in, broken chords, hats and a sweep

  Section main;
  main.Drums = 4, main.Bass = 2, main.Keys = 2;
  // Main theme, theme B and the theme again; `first` opens with a crash.
  auto theme = [&](const Chord* chords, const Melody* a, const Melody* b, int transpose) {
    const Melody* lines[2] = {a, b};
    for (int i = 0; i < 2; ++i) {
      s = main;
      s.Chords = chords;
      s.Lead = lines[i];
      s.Transpose = transpose;
      s.Crash = i == 0;
      s.Fill = i == 1;
      song.push_back(s);
    }
  };
  s = main;
  s.Drums = 2, s.Lead = &ThemeA, s.Crash = true;
  song.push_back(s);  // the hook with kick and hats
  s.Drums = 3, s.Lead = &ThemeA2, s.Crash = false, s.Fill = true;
  song.push_back(s);  // the snare comes in
  theme(ThemeBChords, &ThemeB, &ThemeB2, 0);
  theme(MainChords, &ThemeA, &ThemeA2, 0);

  s = Section{};
  s.Chords = BreakChords, s.Bass = 1, s.Lead = &BreakLine, s.Bells = true, s.Crash = true;
  song.push_back(s);  // break: no drums, bells, the lead sings long notes
  s.Crash = false, s.Drums = 1, s.Keys = 2, s.Riser = true, s.Lead = nullptr;
  song.push_back(s);  // hats and keys come back, the sweep into theme B

  theme(ThemeBChords, &ThemeB, &ThemeB2, 0);
  theme(MainChords, &ThemeA, &ThemeA2, 2);  // a whole tone up

  s = Section{};
  s.Drums = 2, s.Bass = 2, s.Keys = 2, s.Crash = true;
  song.push_back(s);  // outro: home key, the lead and the snare leave
  s = Section{};
  s.Drums = 1, s.Bass = 1, s.Keys = 2;
  song.push_back(s);  // only hats, bass, pad and keys, flowing back into the intro
  return song;
}

}  // namespace

XmModule ComposeModiSong() {
  XmModule module;
  module.Name = "modi";
  module.Channels = ChannelCount;
  module.Speed = 6;
  module.Tempo = 100;
  module.RestartPosition = 0;
  module.Instruments = SynthesizeInstruments();
  const std::vector<Section> song = Arrangement();
  // Notes still ringing at the end go on into the loop: the first section ends
  // them as the last one ends the notes of the one before.
  std::vector<KeyOff> carried;
  for (const Section& s : song) BuildSection(s, carried);
  for (const Section& s : song) {
    const XmPattern pattern = BuildSection(s, carried);
    int index = -1;
    for (std::size_t i = 0; i < module.Patterns.size(); ++i) {
      if (module.Patterns[i].Cells == pattern.Cells) index = static_cast<int>(i);
    }
    if (index < 0) {
      index = static_cast<int>(module.Patterns.size());
      module.Patterns.push_back(pattern);
    }
    module.Orders.push_back(index);
  }
  return module;
}

std::vector<std::uint8_t> BuildModiXm() { return WriteXm(ComposeModiSong()); }
