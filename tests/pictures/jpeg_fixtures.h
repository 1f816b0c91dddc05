// Tiny JPEG files made at test time with TurboJPEG's encoder, and a scratch folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A fresh empty folder under the system's temporary folder, removed with its
// contents when the object goes.
struct ScratchFolder {
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  std::string Path;
  std::string File(const std::string& name) const { return Path + "/" + name; }
};

// Runs the current test from another working folder, going back afterwards.
struct WorkingFolder {
  explicit WorkingFolder(const std::string& path);
  ~WorkingFolder();
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;
  std::string Previous;
};

// A colourful test picture: blue-green-red bytes, rows of 3 x width, smooth
// gradients (so the JPEG keeps them well) with `seed` shifting the pattern.
std::vector<std::uint8_t> TestPictureBgr(int width, int height, int seed = 0);

// JPEG file bytes of a blue-green-red picture: 4:4:4 colour, or grey.
std::vector<std::uint8_t> EncodeColourJpeg(const std::vector<std::uint8_t>& bgr, int width, int height);
std::vector<std::uint8_t> EncodeGreyJpeg(const std::vector<std::uint8_t>& grey, int width, int height);
// A four-component (CMYK) JPEG of the given size.
std::vector<std::uint8_t> EncodeCmykJpeg(int width, int height);

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
// Writes a colour JPEG of TestPictureBgr(width, height, seed) to `path`.
void WriteTestJpeg(const std::string& path, int width, int height, int seed = 0);

// What TurboJPEG itself decodes from `jpeg`, as 0x00RRGGBB pixels; empty on failure.
std::vector<std::uint32_t> ReferenceDecode(const std::vector<std::uint8_t>& jpeg, int* width = nullptr,
                                           int* height = nullptr);
