// The picture on screen saved as a PNG file, when the viewer asks for it (F12).
#pragma once

#include <cstdint>
#include <string>

// The file's name for the frame at `demoTime`: modi-demo-<demoTime>.png.
std::string SavedFrameName(std::uint32_t demoTime);

// The viewer's pictures folder as the line XDG_PICTURES_DIR="..." of a
// user-dirs.dirs file (`text`) gives it: "$HOME/..." below `home`, or an absolute
// path. Empty when the file names none.
std::string PicturesFolderOfUserDirs(const std::string& text, const std::string& home);

// Saves the FrameBuffer, the frame at Driver.DemoTime that was shown last, as
// SavedFrameName in the working folder or, when that cannot be written, in the
// viewer's pictures folder: the one $XDG_PICTURES_DIR names, or else the one
// that ${XDG_CONFIG_HOME:-~/.config}/user-dirs.dirs names (the desktop's own
// record, which is seldom in the environment). Prints "Saved <path>" on standard output, or
// on standard error why neither place would take it; the demo goes on either
// way. False when nothing was saved.
bool SaveShownFrame();
