// Placeholder until the JPEG decoder layer lands: nothing is read.
#include "pictures/jpeg_picture.h"

void LoadJpegPicture(const char*, Pixel32*, int, int) {}
