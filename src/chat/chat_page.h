// The scrolling page of the mock TV chat.
#pragma once

#include <cstdint>

#include "chat/chat_script.h"
#include "common/demo_types.h"

// Reading goes on here after the end code "#0": the first byte after the header.
constexpr int RestartOffset = 56;

constexpr Pixel32 PageDefaultColour = 0x235274;
constexpr Pixel32 MessageColour = 0x000000;
constexpr Pixel32 ReplyColour = 0x3355CC;
constexpr Pixel32 RuleTopColour = 0xDDDDDD;
constexpr Pixel32 RuleMiddleColour = 0x000000;
constexpr Pixel32 RuleBottomColour = 0xBBBBBB;

constexpr int PageLeft = 180;
constexpr int PageTop = 63;
constexpr int PageLineHeight = 20;
constexpr int PageLastLineTop = 450;  // a page ends once y has grown past this
constexpr int RuleEnd = 635;          // the rule spans columns PageLeft to RuleEnd - 1
constexpr int LineBufferBytes = 1000;

// Boundary codes ("#1", "#5") a page can begin after; a script of
// ChatScriptCapacity bytes cannot hold more, as every code takes four bytes.
constexpr int MaxPageStarts = ChatScriptCapacity / 4;

// The script the pages are read from, and where its pages begin, gathered once
// when the script is chosen: FirstPass lists the offset after each boundary code
// met reading from the first byte up to the end code "#0"; Cycle lists those met
// reading from RestartOffset up to "#0", which repeat for ever after.
struct ChatPageState {
  const char* Script;
  int ScriptSize;
  bool HasEnd;
  int FirstPassCount;
  int CycleCount;
  std::int32_t FirstPass[MaxPageStarts];
  std::int32_t Cycle[MaxPageStarts];

  Pixel32 TextColour;
  char LineBuffer[LineBufferBytes];
};

extern ChatPageState ChatPage;

// Chooses the script the pages are read from (`size` bytes, followed by a NUL)
// and gathers its page starts. The built-in ChatScript is chosen on first use.
void UseChatScript(const char* script, int size);

// The byte offset at which page `page` begins: 0 for page 0 or less, otherwise
// right after the page-th boundary code met when reading from the first byte,
// the end code "#0" sending the reading back to RestartOffset. Takes the same
// time for every page index. A page past a script without an end code, or past
// one with no boundary after RestartOffset, begins at the script's end (and so
// shows nothing).
int FindMessageStart(int page);

// Draws chat page `page` (0 or more) over the frame buffer: 20 lines, the first with
// its top row at PageTop, all from column PageLeft, with separator rules and the
// script's colours.
void DrawChatPage(int page, Pixel32* frameBuffer);

// The separator rule: rows row - 1, row and row + 1 over columns xFrom to xTo - 1,
// written as they are. Nothing when xFrom >= xTo; pixels outside the frame buffer are
// left out.
void DrawRule(int xFrom, int xTo, int row, Pixel32* frameBuffer);
