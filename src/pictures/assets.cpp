#include "pictures/assets.h"

#include <cstdlib>
#include <cstring>

#include "chat/font.h"
#include "driver/error_report.h"
#include "pictures/jpeg_picture.h"

PictureSet Pictures;

namespace {

// A picture buffer of `pixels` Pixel32; a second LoadAssets reuses the buffer it
// already has. Running out of memory here ends the program: the demo cannot run
// without its pictures.
Pixel32* PictureBuffer(Pixel32* existing, int pixels) {
  if (existing != nullptr) return existing;
  auto* picture = static_cast<Pixel32*>(std::malloc(static_cast<std::size_t>(pixels) * sizeof(Pixel32)));
  if (picture == nullptr) ShowErrorAndExit("Not enough memory for the pictures");
  return picture;
}

// Reads one picture file into its buffer, telling whether it did. A file that
// gives no picture leaves the buffer black, never whatever the memory held: a
// missing frame shows black.
bool LoadPicture(const char* fileName, Pixel32* picture, int width, int height) {
  if (ReadJpegPicture(fileName, picture, width, height)) return true;
  std::memset(picture, 0, static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * sizeof(Pixel32));
  return false;
}

}  // namespace

void AnimFrameFileName(int number, char (&name)[AnimFrameFileNameSize]) {
  char digits[12];
  int count = 0;
  for (unsigned n = static_cast<unsigned>(number); count == 0 || n != 0; n /= 10) {
    digits[count++] = static_cast<char>('0' + n % 10);
  }
  char* out = name;
  for (const char* p = "data/runk"; *p != '\0'; ++p) *out++ = *p;
  for (int pad = count; pad < 3; ++pad) *out++ = '0';
  while (count > 0) *out++ = digits[--count];
  std::memcpy(out, ".jpg", 5);
}

void LoadAssets() {
  BuildDemoFont();
  for (int n = 1; n <= AnimFrameCount; ++n) {
    Pixel32*& frame = Pictures.AnimBank[n - 1];
    frame = PictureBuffer(frame, AnimFramePixels);
    char name[AnimFrameFileNameSize];
    AnimFrameFileName(n, name);
    Pictures.AnimLoaded[n - 1] = LoadPicture(name, frame, AnimFrameWidth, AnimFrameHeight);
  }
  Pictures.Background = PictureBuffer(Pictures.Background, FrameBufferPixels);
  Pictures.BackgroundLoaded = LoadPicture(BackgroundFileName, Pictures.Background, ScreenWidth, ScreenHeight);
}
