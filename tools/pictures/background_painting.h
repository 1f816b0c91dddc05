// The screen of the late-night chat channel "Kuutamo": the header, the channel's
// column with its logo above the live camera, and the light panel that the chat
// page is written on.
#pragma once

#include "chat/chat_page.h"
#include "common/demo_types.h"
#include "paint_canvas.h"
#include "scene/anim_overlay.h"

constexpr int BackgroundWidth = ScreenWidth;
constexpr int BackgroundHeight = ScreenHeight;

// Where the demo puts the camera's frames and the chat page on the screen: the
// page's first rule lies 4 rows above its first line, its last line's glyph cells
// end 18 rows below the last line's top.
constexpr int CameraLeft = AnimWindowLeft;
constexpr int CameraTop = AnimWindowTop;
constexpr int ChatLeft = PageLeft;
constexpr int ChatTop = PageTop - 4;
constexpr int ChatBottom = PageTop + 19 * PageLineHeight + 18;
constexpr int ChatRuleRight = RuleEnd - 1;
static_assert(ChatTop == 59 && ChatBottom == 461, "the chat panel's rows");

// Paints the background; `camera` (the camera's first frame) is shown in the
// camera window until the animation starts, so that its start is seamless.
RgbImage PaintBackground(const RgbImage& camera);

// The channel's logo, centred on (cx, cy) with the sun's radius r: a striped
// setting sun with the crescent moon before it, three sparkles around them and a
// soft glow reaching 1.55 r from the centre. The background's header and column
// show it, and the program's icon is painted around it.
void PaintChannelLogo(Canvas& c, double cx, double cy, double r);
