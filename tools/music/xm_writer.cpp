/*
 * Serializes an XmModule into the bytes of an XM file. ByteWriter appends little-endian integers
 * and fixed-length text to one growing buffer. WriteXm writes the file header and the 256-entry
 * order table, then each pattern's header and its cells packed by PackPattern, then each
 * instrument through WriteInstrument. WriteInstrument writes the instrument header, its single
 * sample header and the delta-coded sample data. The sections follow one another with no offsets
 * between them, so each size field must match the bytes that come after it.
 */
#include <algorithm>

#include "xm_module.h"

namespace {

struct ByteWriter {
  std::vector<std::uint8_t> Bytes;
  // Only the low byte is kept. U16 and U32 build little-endian values from it: U16(0x0104) writes
  // 0x04, then 0x01.
  void U8(int v) { Bytes.push_back(static_cast<std::uint8_t>(v & 0xFF)); }
  void U16(int v) {
    U8(v);
    U8(v >> 8);
  }
  void U32(std::uint32_t v) {
    U16(static_cast<int>(v & 0xFFFF));
    U16(static_cast<int>(v >> 16));
  }
  // `text` cut or padded with `pad` to `length` bytes.
  void Text(const std::string& text, std::size_t length, char pad = '\0') {
    // Text longer than length is cut with no terminator.
    for (std::size_t i = 0; i < length; ++i) U8(i < text.size() ? text[i] : pad);
  }
  void Zeros(std::size_t count) { Bytes.insert(Bytes.end(), count, 0); }
};

// FastTracker II's packing: a lone 0x80 for an empty cell, the five bytes as
// they are for a full one, otherwise a mask byte followed by the fields present.
std::vector<std::uint8_t> PackPattern(const XmPattern& pattern) {
  ByteWriter out;
  for (const XmCell& c : pattern.Cells) {
    // A cell is written raw only when all five fields are nonzero: 5 bytes instead of a mask plus
    // 5. Its first byte is the note, which has its high bit clear, so it is not mistaken for a
    // mask.
    const bool full = c.Note && c.Instrument && c.Volume && c.Effect && c.Param;
    if (full) {
      out.U8(c.Note);
      out.U8(c.Instrument);
      out.U8(c.Volume);
      out.U8(c.Effect);
      out.U8(c.Param);
      continue;
    }
    // The high bit marks a mask byte, and bits 0 to 4 flag the fields present. An all-zero cell
    // becomes the lone 0x80. An effect with parameter 0 writes only the effect byte.
    int mask = 0x80;
    if (c.Note) mask |= 1;
    if (c.Instrument) mask |= 2;
    if (c.Volume) mask |= 4;
    if (c.Effect) mask |= 8;
    if (c.Param) mask |= 16;
    out.U8(mask);
    if (c.Note) out.U8(c.Note);
    if (c.Instrument) out.U8(c.Instrument);
    if (c.Volume) out.U8(c.Volume);
    if (c.Effect) out.U8(c.Effect);
    if (c.Param) out.U8(c.Param);
  }
  return out.Bytes;
}

// The size written into each instrument header. The header is padded with zeros up to this size.
constexpr std::uint32_t InstrumentHeaderSize = 263;
constexpr std::uint32_t SampleHeaderSize = 40;
constexpr int EnvelopePoints = 12;

void WriteInstrument(ByteWriter& out, const XmInstrument& ins) {
  const std::size_t start = out.Bytes.size();
  out.U32(InstrumentHeaderSize);
  out.Text(ins.Name, 22);
  out.U8(0);
  out.U16(1);
  out.U32(SampleHeaderSize);
  out.Zeros(96);  // every note plays the one sample
  // Envelopes longer than 12 points are cut to 12.
  const int points = std::min<int>(EnvelopePoints, static_cast<int>(ins.VolumeEnvelope.size()));
  for (int i = 0; i < EnvelopePoints; ++i) {
    out.U16(i < points ? ins.VolumeEnvelope[i].Tick : 0);
    out.U16(i < points ? ins.VolumeEnvelope[i].Value : 0);
  }
  out.Zeros(EnvelopePoints * 4);  // no panning envelope
  out.U8(points);
  out.U8(0);
  out.U8(ins.SustainPoint < 0 ? 0 : ins.SustainPoint);
  out.U8(0);  // volume loop start and end: no loop
  out.U8(0);
  out.U8(0);  // panning sustain and loop
  out.U8(0);
  out.U8(0);
  // Bit 0 turns the volume envelope on and bit 1 adds its sustain. An empty envelope writes 0, so
  // SustainPoint has no effect then.
  out.U8(points > 0 ? (1 | (ins.SustainPoint >= 0 ? 2 : 0)) : 0);
  out.U8(0);
  out.U8(0);  // sine vibrato
  out.U8(ins.VibratoSweep);
  out.U8(ins.VibratoDepth);
  out.U8(ins.VibratoRate);
  out.U16(ins.FadeOut);
  // Bytes used since start are subtracted from 263 to pad the header.
  out.Zeros(InstrumentHeaderSize - (out.Bytes.size() - start));

  const bool looped = ins.LoopLength > 0;
  // Lengths are in bytes, two for each 16-bit frame. A 1000-frame sample looping from frame 200
  // for 600 frames writes 2000, 400 and 1200.
  out.U32(static_cast<std::uint32_t>(ins.Sample.size() * 2));
  out.U32(static_cast<std::uint32_t>(looped ? ins.LoopStart * 2 : 0));
  out.U32(static_cast<std::uint32_t>(looped ? ins.LoopLength * 2 : 0));
  out.U8(ins.Volume);
  out.U8(ins.FineTune);
  out.U8(0x10 | (looped ? 1 : 0));  // 16-bit, forward loop
  out.U8(ins.Panning);
  out.U8(ins.RelativeNote);
  out.U8(0);
  out.Text(ins.Name, 22);

  // Sample data as differences from the previous value.
  std::int16_t previous = 0;
  for (std::int16_t v : ins.Sample) {
    // Each value is the difference from the one before, wrapped to 16 bits. Samples 100 then 90
    // write 100, then 0xFFF6 (-10).
    out.U16(static_cast<std::uint16_t>(v - previous));
    previous = v;
  }
}

}  // namespace

std::vector<std::uint8_t> WriteXm(const XmModule& module) {
  ByteWriter out;
  out.Text("Extended Module: ", 17);
  out.Text(module.Name, 20);
  out.U8(0x1A);
  out.Text("modi music tool", 20, ' ');
  out.U16(0x0104);
  // The header size counted from this field: 20 bytes of fields plus the 256-byte order table.
  out.U32(276);
  out.U16(static_cast<int>(module.Orders.size()));
  out.U16(module.RestartPosition);
  out.U16(module.Channels);
  out.U16(static_cast<int>(module.Patterns.size()));
  out.U16(static_cast<int>(module.Instruments.size()));
  out.U16(1);  // linear frequency table
  out.U16(module.Speed);
  out.U16(module.Tempo);
  // Unused order entries are written as 0.
  for (int i = 0; i < 256; ++i) out.U8(i < static_cast<int>(module.Orders.size()) ? module.Orders[i] : 0);

  for (const XmPattern& pattern : module.Patterns) {
    const std::vector<std::uint8_t> packed = PackPattern(pattern);
    // The pattern header length: this field (4), the packing type (1), the row count (2) and the
    // packed size (2).
    out.U32(9);
    out.U8(0);
    out.U16(pattern.Rows);
    out.U16(static_cast<int>(packed.size()));
    out.Bytes.insert(out.Bytes.end(), packed.begin(), packed.end());
  }
  for (const XmInstrument& ins : module.Instruments) WriteInstrument(out, ins);
  return out.Bytes;
}
