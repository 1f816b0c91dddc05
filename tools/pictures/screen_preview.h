// Previews of the screen as the demo shows it, made from the written JPEG
// files: the background sharp or smeared by the opening focus blur, the camera
// frame in its window, and stand-in text lines on the chat panel.
#pragma once

#include <string>

// Reads tausta.jpg and runkNNN.jpg from `dataDir` and writes PNG previews into
// `outDir`. Returns false if a file cannot be read or written.
bool WriteScreenPreviews(const std::string& dataDir, const std::string& outDir);
