/*
 * Ends the program after a start-up failure, telling the user before releasing sound.
 */
#include "driver/error_report.h"

#include "driver/music.h"
#include "platform/system_layer.h"

void ShowErrorAndExit(const char* text) {
  SystemShowCursor(CursorRequest::Show);
  SystemMessageBox(text, "Error");
  CloseMusic();
  SystemExitProcess(0);
}
