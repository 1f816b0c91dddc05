// The JPEG decoder layer over TurboJPEG. The file is read into memory whole by
// JpegReadInfo and kept until JpegDecoderClose, so that the header and the
// picture come from one read of the disk.
#include <turbojpeg.h>

#include <cstddef>

#include "platform/file_reader.h"
#include "platform/jpeg_layer.h"

namespace {

// The largest JPEG file read. The demo's largest picture is its full-screen
// background; TurboJPEG's own worst case for such a picture, incompressible
// noise without chroma subsampling, is about 6 bytes a pixel (1.8 MB), and the
// metadata an editor may add (comments, colour profiles, thumbnails) comes to a
// few hundred KB more. 16 MB is far above any of that, and a file larger than
// any picture of the demo can be is refused before it is read.
constexpr std::size_t JpegFileSizeLimit = std::size_t{16} << 20;

struct TurboJpegState {
  tjhandle Decoder = nullptr;
  FileBytes File;  // the file read by JpegReadInfo, held until JpegDecoderClose
};
TurboJpegState Jpeg;

int ComponentsOf(int colourspace) {
  switch (colourspace) {
    case TJCS_GRAY:
      return 1;
    case TJCS_CMYK:
    case TJCS_YCCK:
      return 4;
    default:
      return 3;
  }
}

}  // namespace

bool JpegDecoderOpen() {
  if (Jpeg.Decoder == nullptr) Jpeg.Decoder = tjInitDecompress();
  return Jpeg.Decoder != nullptr;
}

bool JpegReadInfo(const char* fileName, JpegFileInfo* info) {
  if (Jpeg.Decoder == nullptr || Jpeg.File.Data != nullptr) return false;
  FileReadRules rules;
  rules.MaxSize = JpegFileSizeLimit;
  if (!ReadRegularFile(fileName, rules, &Jpeg.File) || Jpeg.File.Size == 0) return false;
  int width = 0, height = 0, subsampling = 0, colourspace = 0;
  if (tjDecompressHeader3(Jpeg.Decoder, Jpeg.File.Data.get(), Jpeg.File.Size, &width, &height, &subsampling,
                          &colourspace) != 0) {
    return false;
  }
  info->Width = width;
  info->Height = height;
  info->Components = ComponentsOf(colourspace);
  return true;
}

bool JpegReadPixels(std::uint8_t* bgr, int width, int height) {
  if (Jpeg.Decoder == nullptr || Jpeg.File.Data == nullptr) return false;
  // Any complaint of the decoder, a warning about a cut-off file included,
  // counts as a failure: the picture is not complete.
  return tjDecompress2(Jpeg.Decoder, Jpeg.File.Data.get(), Jpeg.File.Size, bgr, width, 3 * width, height, TJPF_BGR,
                       0) == 0;
}

void JpegDecoderClose() {
  FreeFileBytes(&Jpeg.File);
  if (Jpeg.Decoder != nullptr) tjDestroy(Jpeg.Decoder);
  Jpeg.Decoder = nullptr;
}
