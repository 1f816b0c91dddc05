/*
 * Builds each frame in layers: the background, copied or blurred, then the animation and chat page
 * when the timeline shows them.
 */
#include "scene/compose.h"

#include <cstring>

#include "chat/chat_page.h"
#include "pictures/assets.h"
#include "scene/anim_overlay.h"
#include "scene/focus_blur.h"
#include "scene/timeline.h"

void ComposeFrame(std::uint32_t demoTime, Pixel32* frameBuffer) {
  const int animFrame = AnimFrameAt(demoTime);
  const int chatPage = ChatPageAt(demoTime);
  const int radius = BlurRadiusAt(demoTime);

  if (radius == 0) {
    std::memcpy(frameBuffer, Pictures.Background, FrameBufferBytes);
  } else {
    FocusBlur(radius, Pictures.Background, frameBuffer);
  }
  // The overlays are drawn after the background, so the blur never touches them.
  if (animFrame != NoAnimFrame) DrawAnimFrame(animFrame, frameBuffer);
  if (chatPage != NoChatPage) DrawChatPage(chatPage, frameBuffer);
}
