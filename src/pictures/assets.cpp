#include "pictures/assets.h"

#include <cstring>

#include "chat/font.h"
#include "common/owned_array.h"
#include "pictures/jpeg_picture.h"

PictureSet Pictures;

namespace {

// The pictures' memory, owned here; Pictures points into it.
struct PictureStore {
  OwnedArray<Pixel32> AnimBank[AnimFrameCount];
  OwnedArray<Pixel32> Background;
};
PictureStore Store;

// The buffer of `pixels` Pixel32 held in `owned`, allocated on the first call; a
// second LoadAssets reuses it. Null when memory runs out.
Pixel32* PictureBuffer(OwnedArray<Pixel32>& owned, int pixels) {
  if (owned == nullptr) owned = AllocateArray<Pixel32>(static_cast<std::size_t>(pixels));
  return owned.get();
}

// Reads one picture file into its buffer, telling whether it did. A file that
// gives no picture leaves the buffer black, never whatever the memory held: a
// missing frame shows black.
bool LoadPicture(const char* fileName, Pixel32* picture, int width, int height) {
  if (LoadJpegPicture(fileName, picture, width, height)) return true;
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

bool LoadAssets() {
  BuildDemoFont();
  for (int n = 1; n <= AnimFrameCount; ++n) {
    Pixel32* frame = PictureBuffer(Store.AnimBank[n - 1], AnimFramePixels);
    if (frame == nullptr) return false;
    char name[AnimFrameFileNameSize];
    AnimFrameFileName(n, name);
    Pictures.AnimLoaded[n - 1] = LoadPicture(name, frame, AnimFrameWidth, AnimFrameHeight);
    Pictures.AnimBank[n - 1] = frame;
  }
  Pixel32* background = PictureBuffer(Store.Background, FrameBufferPixels);
  if (background == nullptr) return false;
  Pictures.BackgroundLoaded = LoadPicture(BackgroundFileName, background, ScreenWidth, ScreenHeight);
  Pictures.Background = background;
  return true;
}
