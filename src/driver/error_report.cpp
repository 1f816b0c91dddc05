#include "driver/error_report.h"

#include "driver/music.h"
#include "platform/system_layer.h"

void ShowErrorAndExit(const char* text) {
  SystemShowCursor(true);
  SystemMessageBox(text, "Error");
  CloseMusic();
  SystemExitProcess(0);
}
