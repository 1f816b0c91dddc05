#include "wav_writer.h"

#include <cstring>

namespace {

constexpr std::uint32_t SampleRate = 44100;
constexpr std::uint16_t Channels = 2;
constexpr std::uint16_t BytesPerFrame = 4;

void Put16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void MakeHeader(std::uint8_t* h, std::uint32_t frames) {
  const std::uint32_t dataBytes = frames * BytesPerFrame;
  std::memcpy(h, "RIFF", 4);
  Put32(h + 4, 36 + dataBytes);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  Put32(h + 16, 16);
  Put16(h + 20, 1);  // PCM
  Put16(h + 22, Channels);
  Put32(h + 24, SampleRate);
  Put32(h + 28, SampleRate * BytesPerFrame);
  Put16(h + 32, BytesPerFrame);
  Put16(h + 34, 16);
  std::memcpy(h + 36, "data", 4);
  Put32(h + 40, dataBytes);
}

}  // namespace

bool WavOpen(WavWriter& wav, const char* path) {
  wav = WavWriter{};
  wav.file = std::fopen(path, "wb");
  if (!wav.file) return false;
  std::uint8_t header[44];
  MakeHeader(header, 0);
  return std::fwrite(header, 1, sizeof header, wav.file) == sizeof header;
}

bool WavWrite(WavWriter& wav, const std::int16_t* samples, std::size_t frames) {
  // The samples are written as little-endian words, as the machine holds them on
  // every platform the demo runs on.
  if (std::fwrite(samples, BytesPerFrame, frames, wav.file) != frames) return false;
  wav.frames += static_cast<std::uint32_t>(frames);
  return true;
}

bool WavClose(WavWriter& wav) {
  if (!wav.file) return false;
  std::uint8_t header[44];
  MakeHeader(header, wav.frames);
  bool ok = std::fseek(wav.file, 0, SEEK_SET) == 0 && std::fwrite(header, 1, sizeof header, wav.file) == sizeof header;
  ok = std::fclose(wav.file) == 0 && ok;
  wav.file = nullptr;
  return ok;
}
