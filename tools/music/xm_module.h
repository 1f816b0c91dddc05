// A FastTracker II module (XM, version 0x0104) as the music tool builds it, and
// its writer. Every instrument holds one 16-bit sample.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One cell of a pattern: a note (1..96, 97 = key off, 0 = none), an instrument
// (1-based, 0 = none), the volume column (0x10 + 0..64 sets the volume, 0 = none)
// and one effect with its parameter.
struct XmCell {
  std::uint8_t Note = 0;
  std::uint8_t Instrument = 0;
  std::uint8_t Volume = 0;
  std::uint8_t Effect = 0;
  std::uint8_t Param = 0;
  bool operator==(const XmCell& o) const {
    return Note == o.Note && Instrument == o.Instrument && Volume == o.Volume && Effect == o.Effect && Param == o.Param;
  }
};

constexpr std::uint8_t XmKeyOff = 97;

struct XmPattern {
  int Rows = 64;
  std::vector<XmCell> Cells;  // Rows x channels, row by row
};

// An envelope point: x in ticks, y 0..64.
struct XmEnvelopePoint {
  std::uint16_t Tick;
  std::uint16_t Value;
};

struct XmInstrument {
  std::string Name;
  std::vector<std::int16_t> Sample;
  int LoopStart = 0;  // in sample frames; LoopLength 0: no loop
  int LoopLength = 0;
  int Volume = 64;    // the sample's default volume, 0..64
  int Panning = 128;  // 0 left .. 255 right
  int RelativeNote = 0;
  int FineTune = 0;                             // -128..127, 1/128 semitone
  std::vector<XmEnvelopePoint> VolumeEnvelope;  // empty: none
  int SustainPoint = -1;                        // -1: none
  int FadeOut = 0;
  int VibratoSweep = 0, VibratoDepth = 0, VibratoRate = 0;  // sine auto-vibrato
};

struct XmModule {
  std::string Name;
  int Channels = 8;
  int Speed = 6;    // ticks a row
  int Tempo = 125;  // beats a minute in the tracker's sense
  int RestartPosition = 0;
  std::vector<int> Orders;
  std::vector<XmPattern> Patterns;
  std::vector<XmInstrument> Instruments;
};

// The module as the bytes of an XM file (linear frequency table).
std::vector<std::uint8_t> WriteXm(const XmModule& module);
