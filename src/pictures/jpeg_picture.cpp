#include "pictures/jpeg_picture.h"

#include <cstdint>
#include <cstring>

#include "common/owned_array.h"
#include "pictures/bgr_pixels.h"
#include "platform/jpeg_layer.h"

namespace {

struct DecodedPicture {
  bool Ok = false;
  int Width = 0;  // 0 when the header could not be read
  int Height = 0;
  OwnedArray<std::uint8_t> Pixels;  // blue, green, red; only on success
};

// Decodes `fileName` into a fresh buffer of 3-byte blue-green-red pixels. A
// picture that is not `wantWidth` x `wantHeight` is refused before anything is
// allocated, so a wrong file can never be laid out into a buffer of another size.
DecodedPicture DecodeJpegFile(const char* fileName, int wantWidth, int wantHeight) {
  DecodedPicture picture;
  JpegFileInfo info;
  if (JpegDecoderOpen() && JpegReadInfo(fileName, &info)) {
    picture.Width = info.Width;
    picture.Height = info.Height;
    // Grey and three-component colour files decode to blue-green-red; CMYK and
    // anything else does not.
    const bool usable =
        info.Width == wantWidth && info.Height == wantHeight && (info.Components == 1 || info.Components == 3);
    if (usable) {
      const std::size_t bytes = static_cast<std::size_t>(info.Width) * static_cast<std::size_t>(info.Height) * 3;
      picture.Pixels = AllocateArray<std::uint8_t>(bytes);
      picture.Ok = picture.Pixels != nullptr && JpegReadPixels(picture.Pixels.get(), info.Width, info.Height);
    }
  }
  if (!picture.Ok) picture.Pixels.reset();
  JpegDecoderClose();
  return picture;
}

}  // namespace

bool LoadJpegPicture(const char* fileName, Pixel32* destination, int width, int height) {
  if (width <= 0 || height <= 0) return false;
  const DecodedPicture picture = DecodeJpegFile(fileName, width, height);
  if (!picture.Ok) return false;
  ConvertBgrToPixel32(picture.Pixels.get(), destination,
                      static_cast<std::size_t>(picture.Width) * static_cast<std::size_t>(picture.Height));
  return true;
}
