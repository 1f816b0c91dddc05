/*
 * Serves invented JPEG headers and single-colour pixels from an in-memory map keyed by file name,
 * in place of the decoder layer. JpegReadInfo looks the name up and remembers the entry in
 * Current. JpegReadPixels fills from Current, so it succeeds only after a successful JpegReadInfo
 * and before JpegDecoderClose, which clears Current. Each call is logged before FakeShouldFail is
 * checked, so a failed call still appears in the record.
 */
#include "fake_jpeg_layer.h"

#include <map>

#include "fake_log.h"
#include "platform/jpeg_layer.h"

namespace {
struct FakeFile {
  JpegFileInfo Info;
  std::uint32_t Colour = 0;
};
std::map<std::string, FakeFile> Files;
const FakeFile* Current = nullptr;
}  // namespace

void FakeJpegServe(const std::string& fileName, int width, int height, int components, std::uint32_t colour) {
  FakeFile file;
  file.Info.Width = width;
  file.Info.Height = height;
  file.Info.Components = components;
  file.Colour = colour;
  Files[fileName] = file;
}

void FakeJpegReset() {
  Files.clear();
  Current = nullptr;
}

bool JpegDecoderOpen() {
  FakeLogCall("JpegDecoderOpen");
  return !FakeShouldFail("JpegDecoderOpen");
}

bool JpegReadInfo(const char* fileName, JpegFileInfo* info) {
  FakeLogCall(std::string("JpegReadInfo ") + fileName);
  auto it = Files.find(fileName);
  if (FakeShouldFail("JpegReadInfo") || it == Files.end()) return false;
  Current = &it->second;
  *info = it->second.Info;
  return true;
}

bool JpegReadPixels(std::uint8_t* bgr, int width, int height) {
  FakeLogCall("JpegReadPixels " + std::to_string(width) + "x" + std::to_string(height));
  if (FakeShouldFail("JpegReadPixels") || Current == nullptr) return false;
  // For a colour of 0x302010 each pixel gets the bytes 0x10, 0x20, 0x30: blue, green, red.
  for (int i = 0; i < width * height; ++i) {
    bgr[3 * i] = static_cast<std::uint8_t>(Current->Colour);
    bgr[3 * i + 1] = static_cast<std::uint8_t>(Current->Colour >> 8);
    bgr[3 * i + 2] = static_cast<std::uint8_t>(Current->Colour >> 16);
  }
  return true;
}

void JpegDecoderClose() {
  FakeLogCall("JpegDecoderClose");
  Current = nullptr;
}
