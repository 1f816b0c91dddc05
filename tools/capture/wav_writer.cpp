#include "wav_writer.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr std::uint16_t Channels = 2;
constexpr std::uint64_t Max32 = 0xFFFFFFFFu;

void Put16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void Put64(std::uint8_t* p, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The RIFF size: the bytes of the file after its first eight.
std::uint64_t RiffSize(std::uint64_t frames, bool wide) {
  return (wide ? WavWideHeaderBytes : WavPlainHeaderBytes) - 8 + frames * WavBytesPerFrame;
}

// The "fmt " chunk, 24 bytes: PCM, two channels, 16 bits.
void PutFormat(std::uint8_t* p) {
  std::memcpy(p, "fmt ", 4);
  Put32(p + 4, 16);
  Put16(p + 8, 1);  // PCM
  Put16(p + 10, Channels);
  Put32(p + 12, WavSampleRate);
  Put32(p + 16, WavSampleRate * static_cast<std::uint32_t>(WavBytesPerFrame));
  Put16(p + 20, static_cast<std::uint16_t>(WavBytesPerFrame));
  Put16(p + 22, 16);
}

void Fail(WavWriter& wav) {
  if (wav.error == 0) wav.error = errno != 0 ? errno : EIO;
}

// After a failure: cuts the file to the whole frames that reached it and makes
// its header say that many, or removes the file when that cannot be done. A
// device or pipe is left alone.
Unfinished Mend(const WavWriter& wav, int fd, std::uint64_t& framesKept) {
  const std::size_t headerBytes = wav.wide ? WavWideHeaderBytes : WavPlainHeaderBytes;
  const Unfinished cut = CutOrRemove(fd, wav.path, headerBytes, WavBytesPerFrame, wav.frames, framesKept);
  if (cut != Unfinished::Shortened) return cut;
  const std::vector<std::uint8_t> header = WavHeader(framesKept, wav.wide);
  return WriteAtStart(fd, header.data(), header.size()) ? Unfinished::Shortened : RemoveRegularFile(wav.path);
}

}  // namespace

bool WavFitsPlainHeader(std::uint64_t frames) {
  return frames <= Max32 / WavBytesPerFrame && RiffSize(frames, false) <= Max32;
}

std::vector<std::uint8_t> WavHeader(std::uint64_t frames, bool wide) {
  const std::uint64_t dataBytes = frames * WavBytesPerFrame;
  const std::uint64_t riffSize = RiffSize(frames, wide);
  std::vector<std::uint8_t> h(wide ? WavWideHeaderBytes : WavPlainHeaderBytes, 0);
  std::uint8_t* p = h.data() + 12;
  std::memcpy(h.data() + 8, "WAVE", 4);
  if (!wide) {
    std::memcpy(h.data(), "RIFF", 4);
    Put32(h.data() + 4, static_cast<std::uint32_t>(riffSize <= Max32 ? riffSize : Max32));
  } else if (riffSize <= Max32) {
    // Room kept for the ds64 chunk; readers skip a JUNK chunk.
    std::memcpy(h.data(), "RIFF", 4);
    Put32(h.data() + 4, static_cast<std::uint32_t>(riffSize));
    std::memcpy(p, "JUNK", 4);
    Put32(p + 4, 28);
    p += 36;
  } else {
    // RF64: the 32-bit sizes say 0xFFFFFFFF and the ds64 chunk has the real ones.
    std::memcpy(h.data(), "RF64", 4);
    Put32(h.data() + 4, static_cast<std::uint32_t>(Max32));
    std::memcpy(p, "ds64", 4);
    Put32(p + 4, 28);
    Put64(p + 8, riffSize);
    Put64(p + 16, dataBytes);
    Put64(p + 24, frames);  // the sample count, per channel
    Put32(p + 32, 0);       // no table of other chunks' sizes
    p += 36;
  }
  PutFormat(p);
  std::memcpy(p + 24, "data", 4);
  Put32(p + 28, static_cast<std::uint32_t>(riffSize <= Max32 ? dataBytes : Max32));
  return h;
}

bool WavOpen(WavWriter& wav, const char* path, std::uint64_t plannedFrames) {
  wav = WavWriter{};
  wav.path = path;
  wav.wide = !WavFitsPlainHeader(plannedFrames);
  errno = 0;
  wav.file = std::fopen(path, "wb");
  if (!wav.file) {
    Fail(wav);
    return false;
  }
  const std::vector<std::uint8_t> header = WavHeader(0, wav.wide);
  if (std::fwrite(header.data(), 1, header.size(), wav.file) != header.size()) {
    Fail(wav);
    return false;
  }
  return true;
}

bool WavWrite(WavWriter& wav, const std::int16_t* samples, std::size_t frames) {
  if (!wav.file || wav.error != 0) return false;
  if (!wav.wide && !WavFitsPlainHeader(wav.frames + frames)) {
    // Opened for fewer frames: the plain header could not give the size.
    errno = EFBIG;
    Fail(wav);
    return false;
  }
  // The samples are written as little-endian words, as the machine holds them on
  // every platform the demo runs on.
  errno = 0;
  const std::size_t written = std::fwrite(samples, WavBytesPerFrame, frames, wav.file);
  wav.frames += written;
  if (written != frames) {
    Fail(wav);
    return false;
  }
  return true;
}

WavEnd WavClose(WavWriter& wav) {
  WavEnd end;
  if (!wav.file) return end;
  const int fd = CloseKeepingDescriptor(wav.file, wav.error);
  wav.file = nullptr;
  if (wav.error == 0) {
    const std::vector<std::uint8_t> header = WavHeader(wav.frames, wav.wide);
    errno = 0;
    end.complete = WriteAtStart(fd, header.data(), header.size());
    if (!end.complete) Fail(wav);
  }
  if (!end.complete) end.unfinished = Mend(wav, fd, end.framesKept);
  if (fd >= 0) close(fd);
  return end;
}
