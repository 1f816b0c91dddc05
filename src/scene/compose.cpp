// Placeholder until the scene lands: the frame stays as it is.
#include "scene/compose.h"

void ComposeFrame(std::uint32_t, Pixel32*) {}
