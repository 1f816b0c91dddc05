// Writes a PNG of one chat page, drawn with the built-in font and script over a
// light grey canvas, for a person to look at.
//
//   chat-page <page> <out.png> [zoom]
//   chat-page --sample <out.png> [zoom]    every glyph and some text in the three colours
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "chat/chat_page.h"
#include "chat/font.h"
#include "chat/text_draw.h"
#include "common/demo_types.h"
#include "platform/png_writer.h"

namespace {

constexpr Pixel32 CanvasGrey = 0xD4D4D4;

void DrawSample(Pixel32* canvas) {
  static const char* const lines[] = {
      "abcdefghijklmnopqrstuvwxyz\xe4\xf6",
      "ABCDEFGHIJKLMNOPQRSTUVXYZ\xc4\xd6",
      "0123456789 ,.;:?!()-_",
      "Hyv\xe4\xe4 y\xf6t\xe4 kaikille valvojille!",
      "Kettu77: moi, onko t\xe4\xe4ll\xe4 ket\xe4\xe4n?",
      " Viestin hinta 1,50 mk. \xc4l\xe4 unohda!",
  };
  const Pixel32 colours[] = {MessageColour, PageDefaultColour, ReplyColour};
  int y = 8;
  for (Pixel32 colour : colours) {
    for (const char* text : lines) {
      DrawTextLine(text, canvas, 8, y, colour);
      y += 20;
    }
    y += 8;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: %s <page>|--sample <out.png> [zoom]\n", argv[0]);
    return 2;
  }
  const int zoom = argc == 4 ? std::atoi(argv[3]) : 1;
  if (zoom < 1 || zoom > 8) {
    std::fprintf(stderr, "zoom must be 1 to 8\n");
    return 2;
  }
  BuildDemoFont();
  std::vector<Pixel32> canvas(FrameBufferPixels, CanvasGrey);
  if (std::strcmp(argv[1], "--sample") == 0) {
    DrawSample(canvas.data());
  } else {
    char* end = nullptr;
    const long page = std::strtol(argv[1], &end, 10);
    if (*end != '\0' || page < 0 || page > 0x7FFFFFFF) {
      std::fprintf(stderr, "the page must be a number from 0 to 2147483647\n");
      return 2;
    }
    DrawChatPage(static_cast<int>(page), canvas.data());
  }
  if (!WritePixel32Png(argv[2], canvas.data(), ScreenWidth, ScreenHeight, zoom)) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
