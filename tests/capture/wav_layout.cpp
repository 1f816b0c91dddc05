/*
 * Walks a WAV file's chunks after the 12-byte RIFF or RF64 form header, taking the 64-bit sizes
 * from a ds64 chunk and the format fields from "fmt ", and stops at the data chunk. If the form
 * header or the data chunk is missing, form stays empty.
 */
#include "wav_layout.h"

namespace {

std::uint64_t Le(const std::vector<std::uint8_t>& b, std::size_t at, int size) {
  std::uint64_t v = 0;
  // Reads `size` bytes little-endian, from the highest byte down.
  for (int i = size - 1; i >= 0; --i) v = v << 8 | b[at + static_cast<std::size_t>(i)];
  return v;
}

std::string Id(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
}

}  // namespace

WavLayout ReadWavLayout(const std::vector<std::uint8_t>& b) {
  WavLayout w;
  if (b.size() < 12 || (Id(b, 0) != "RIFF" && Id(b, 0) != "RF64") || Id(b, 8) != "WAVE") return w;
  const bool rf64 = Id(b, 0) == "RF64";
  w.riffSize32 = static_cast<std::uint32_t>(Le(b, 4, 4));
  w.riffSize = w.riffSize32;
  std::uint64_t dataSize64 = 0;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::string id = Id(b, at);
    const std::uint64_t size = Le(b, at + 4, 4);
    if (id == "ds64" && at + 8 + 24 <= b.size()) {
      w.riffSize = Le(b, at + 8, 8);
      dataSize64 = Le(b, at + 16, 8);
      w.sampleCount = Le(b, at + 24, 8);
    } else if (id == "fmt " && at + 8 + 16 <= b.size()) {
      w.format = static_cast<int>(Le(b, at + 8, 2));
      w.channels = static_cast<int>(Le(b, at + 10, 2));
      w.rate = static_cast<int>(Le(b, at + 12, 4));
      w.bits = static_cast<int>(Le(b, at + 22, 2));
    } else if (id == "data") {
      w.dataSize32 = static_cast<std::uint32_t>(size);
      // When an RF64 file's 32-bit data size is 0xFFFFFFFF, the ds64 value is used, which needs
      // ds64 to come before the data chunk.
      w.dataBytes = rf64 && size == 0xFFFFFFFFu ? dataSize64 : size;
      w.dataOffset = at + 8;
      w.form = rf64 ? "RF64" : "RIFF";
      return w;
    }
    // Chunk bodies are padded to even length, so a 3-byte chunk moves the walk on by 8 + 3 + 1 =
    // 12 bytes.
    at += 8 + size + (size & 1);
  }
  return w;
}
