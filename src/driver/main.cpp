// The program entry. It reads no arguments; the process always ends with code 0.
#include "driver/music_module.h"
#include "driver/run_demo.h"
#include "platform/data_folder.h"
#include "platform/program_entry.h"
#include "platform/system_layer.h"

int main(int, char*[]) {
  // First of all, so that Ctrl+C or a kill at any moment ends the demo in order.
  SystemCatchEndSignals();
  // The music and the pictures come from the working folder, or else from where
  // an installed copy keeps them.
  UseFolderWith(MusicFile);
  SystemExitProcess(RunDemo());
}
