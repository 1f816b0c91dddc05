// Placeholder until the chat page lands: nothing is drawn.
#include "chat/chat_page.h"

void DrawChatPage(int, Pixel32*) {}
