/*
 * Turns a chat script into numbered pages drawn into the frame buffer. UseChatScript, or
 * EnsureScript with the built-in script on first use, fills the shared ChatPage state with the
 * offsets where pages may begin. FindMessageStart picks one of them by page number, and
 * DrawChatPage reads from there, drawing a line at each newline and a rule at each "#1".
 */
#include "chat/chat_page.h"

#include "chat/text_draw.h"

ChatPageState ChatPage;

namespace {

// Reads `script` from `from` the way a page is found, up to the end code "#0" or
// the script's end, and lists the offset after every boundary code met. Returns
// the number listed; `hasEnd` tells whether "#0" was reached.
int GatherBoundaries(const char* script, int size, int from, std::int32_t* list, bool* hasEnd) {
  int count = 0;
  *hasEnd = false;
  int position = from;
  while (position < size) {
    if (script[position] != '#') {
      ++position;
      continue;
    }
    const char code = script[position + 1];
    // A code spans four bytes from its '#', the same span DrawChatPage skips, so each listed
    // offset is where drawing resumes.
    position += 4;
    if (code == '0') {
      *hasEnd = true;
      break;
    }
    if ((code == '1' || code == '5') && count < MaxPageStarts) list[count++] = position;
  }
  return count;
}

void EnsureScript() {
  if (ChatPage.Script == nullptr) UseChatScript(ChatScript, ChatScriptSize);
}

}  // namespace

void UseChatScript(const char* script, int size) {
  ChatPage.Script = script;
  ChatPage.ScriptSize = size;
  bool firstHasEnd = false;
  bool cycleHasEnd = false;
  ChatPage.FirstPassCount = GatherBoundaries(script, size, 0, ChatPage.FirstPass, &firstHasEnd);
  ChatPage.CycleCount = 0;
  // The cycle is gathered only when the first pass reached "#0", since only then does reading go
  // back to RestartOffset.
  if (firstHasEnd && RestartOffset < size)
    ChatPage.CycleCount = GatherBoundaries(script, size, RestartOffset, ChatPage.Cycle, &cycleHasEnd);
  ChatPage.HasEnd = firstHasEnd && cycleHasEnd;
}

int FindMessageStart(int page) {
  EnsureScript();
  if (page <= 0) return 0;
  if (page <= ChatPage.FirstPassCount) return ChatPage.FirstPass[page - 1];
  if (!ChatPage.HasEnd || ChatPage.CycleCount == 0) return ChatPage.ScriptSize;
  // Pages past the first pass wrap through the cycle: with FirstPassCount 3 and CycleCount 2, page
  // 4 gives Cycle[0], page 5 Cycle[1] and page 6 Cycle[0] again.
  const int intoCycle = (page - ChatPage.FirstPassCount - 1) % ChatPage.CycleCount;
  return ChatPage.Cycle[intoCycle];
}

void DrawChatPage(int page, Pixel32* frameBuffer) {
  EnsureScript();
  const char* script = ChatPage.Script;
  const int size = ChatPage.ScriptSize;
  // Reset for each page, because a page that starts mid-script does not replay the colour codes
  // before its start.
  ChatPage.TextColour = PageDefaultColour;
  int position = FindMessageStart(page);
  int y = PageTop;
  int length = 0;
  // With y starting at 63, rising by 20 and limited to 450, at most 20 lines fit.
  while (y <= PageLastLineTop && position < size) {
    const char c = script[position++];
    if (c == '#') {
      const char code = script[position];
      position += 3;
      switch (code) {
        case '0':
          position = RestartOffset;
          break;
        case '1':
          // With row y - 3, the rule covers rows y - 4 to y - 2, just above the current line's top
          // row.
          DrawRule(PageLeft, RuleEnd, y - 3, frameBuffer);
          break;
        case '2':
          ChatPage.TextColour = MessageColour;
          break;
        case '3':
          ChatPage.TextColour = ReplyColour;
          break;
        default:
          break;
      }
    } else if (c == '\n') {
      ChatPage.LineBuffer[length] = '\0';
      DrawTextLine(ChatPage.LineBuffer, frameBuffer, PageLeft, y, ChatPage.TextColour);
      length = 0;
      y += PageLineHeight;
    } else if (length < LineBufferBytes - 1) {
      // Bytes past the buffer's room are dropped: a line keeps its first 999.
      ChatPage.LineBuffer[length++] = c;
    }
  }
}

void DrawRule(int xFrom, int xTo, int row, Pixel32* frameBuffer) {
  if (xFrom >= xTo) return;
  const Pixel32 colours[3] = {RuleTopColour, RuleMiddleColour, RuleBottomColour};
  for (int band = 0; band < 3; ++band) {
    // Wide arithmetic lets a row above the buffer give a negative index, which the bounds check
    // skips instead of wrapping.
    const long long rowStart = static_cast<long long>(row - 1 + band) * ScreenWidth;
    for (int x = xFrom; x < xTo; ++x) {
      const long long index = rowStart + x;
      if (index >= 0 && index < FrameBufferPixels) frameBuffer[index] = colours[band];
    }
  }
}
