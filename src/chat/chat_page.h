// The scrolling page of the mock TV chat.
#pragma once

#include "common/demo_types.h"

// Draws chat page `page` (0 or more) over the 640 x 480 canvas.
void DrawChatPage(int page, Pixel32* canvas);
