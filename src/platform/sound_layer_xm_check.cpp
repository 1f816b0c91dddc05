/*
 * Before the player is given an XM file, checks that the file holds everything its headers
 * promise. An offset walks through the bytes in file order: the header, then each pattern's header
 * and packed data, then each instrument's header, sample headers and sample data. Any size that
 * would run past the end refuses the file.
 */
#include "platform/sound_layer_xm_check.h"

#include <cstdint>
#include <cstring>

namespace {

// A bounds-checked little-endian reader over the file's bytes.
struct XmReader {
  const unsigned char* Data;
  std::size_t Size;

  // The offset is checked first so the subtraction cannot underflow, and the test compares count
  // with Size - offset rather than adding, so a large offset plus count cannot wrap.
  bool Has(std::size_t offset, std::size_t count) const { return offset <= Size && count <= Size - offset; }
  std::uint32_t U16(std::size_t offset) const { return Data[offset] | (Data[offset + 1] << 8); }
  std::uint32_t U32(std::size_t offset) const {
    return static_cast<std::uint32_t>(Data[offset]) | (static_cast<std::uint32_t>(Data[offset + 1]) << 8) |
           (static_cast<std::uint32_t>(Data[offset + 2]) << 16) | (static_cast<std::uint32_t>(Data[offset + 3]) << 24);
  }
};

constexpr char Signature[] = "Extended Module: ";
static_assert(sizeof(Signature) - 1 == XmSignatureLength);
constexpr std::size_t HeaderSizeOffset = 60;
constexpr std::size_t PatternHeaderBytes = 9;    // length, packing, rows, packed size
constexpr std::size_t InstrumentHeadBytes = 29;  // size, name, type, sample count
constexpr std::size_t SampleHeaderBytes = 40;

}  // namespace

bool XmSignatureMatches(const unsigned char* data, std::size_t size) {
  return size >= XmSignatureLength && std::memcmp(data, Signature, XmSignatureLength) == 0;
}

bool XmModuleIsComplete(const unsigned char* data, std::size_t size) {
  const XmReader in{data, size};
  if (!in.Has(0, 80) || !XmSignatureMatches(data, size)) return false;
  const std::uint32_t patterns = in.U16(70);
  const std::uint32_t instruments = in.U16(72);
  // The header size at offset 60 counts from that field itself. A size of 276 puts the first
  // pattern at 336.
  std::size_t at = HeaderSizeOffset + in.U32(HeaderSizeOffset);
  if (at < 80) return false;

  for (std::uint32_t p = 0; p < patterns; ++p) {
    if (!in.Has(at, PatternHeaderBytes)) return false;
    const std::uint32_t headerLength = in.U32(at);
    const std::uint32_t packedSize = in.U16(at + 7);
    if (headerLength < PatternHeaderBytes || !in.Has(at, headerLength)) return false;
    at += headerLength;
    if (!in.Has(at, packedSize)) return false;
    at += packedSize;
  }

  for (std::uint32_t i = 0; i < instruments; ++i) {
    if (!in.Has(at, InstrumentHeadBytes)) return false;
    const std::uint32_t headerSize = in.U32(at);
    const std::uint32_t samples = in.U16(at + 27);
    std::uint32_t sampleHeaderSize = SampleHeaderBytes;
    if (samples > 0) {
      // The sample header size follows the instrument's first 29 bytes and is read only when there
      // are samples. Anything below 40 counts as 40.
      if (!in.Has(at, InstrumentHeadBytes + 4)) return false;
      sampleHeaderSize = in.U32(at + InstrumentHeadBytes);
      if (sampleHeaderSize < SampleHeaderBytes) sampleHeaderSize = SampleHeaderBytes;
    }
    if (headerSize < InstrumentHeadBytes || !in.Has(at, headerSize)) return false;
    at += headerSize;
    std::uint64_t sampleBytes = 0;
    for (std::uint32_t s = 0; s < samples; ++s) {
      if (!in.Has(at, sampleHeaderSize)) return false;
      // Each sample header starts with its sample's length. The lengths are summed in 64 bits so
      // that many of them cannot overflow.
      sampleBytes += in.U32(at);
      at += sampleHeaderSize;
    }
    // Comparing against size first keeps the cast to size_t from truncating.
    if (sampleBytes > size || !in.Has(at, static_cast<std::size_t>(sampleBytes))) return false;
    at += static_cast<std::size_t>(sampleBytes);
  }
  return true;
}
