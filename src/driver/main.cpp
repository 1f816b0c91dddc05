// The program entry: reads the command line, then runs the demo as it asks. The
// demo itself always ends with code 0; help and version end with 0 too, and a
// command line it cannot follow with 2, before anything is opened.
#include <cstdio>

#include "common/demo_types.h"
#include "display/display_device.h"
#include "driver/driver_state.h"
#include "driver/music.h"
#include "driver/music_module.h"
#include "driver/options.h"
#include "driver/run_demo.h"
#include "platform/data_folder.h"
#include "platform/program_entry.h"
#include "platform/screen_layer.h"
#include "platform/system_layer.h"

namespace {

// The exit code for a command line that is refused.
constexpr int CommandLineRefused = 2;

void UseOptions(const Options& options) {
  Driver.DisplaySetting = DisplayConfig{options.BitsPerPixel, options.Scale};
  ScreenPlacement placement;
  placement.Windowed = options.Windowed;
  placement.Display = options.Display;
  placement.Width = ScreenWidth;
  placement.Height = ScreenHeight;
  ScreenChoosePlacement(placement);
  Music.SoundOff = options.NoSound;
}

}  // namespace

int main(int argc, char* argv[]) {
  const ParsedOptions parsed = ParseOptions(argc, argv);
  switch (parsed.Outcome) {
    case OptionsOutcome::ShowHelp:
      std::fputs(UsageText(), stdout);
      return 0;
    case OptionsOutcome::ShowVersion:
      std::printf("%s\n", VersionLine().c_str());
      return 0;
    case OptionsOutcome::Refused:
      std::fprintf(stderr, "%s\n%s", parsed.Error.c_str(), UsageText());
      return CommandLineRefused;
    case OptionsOutcome::Run:
      break;
  }
  // Before anything is opened, so that Ctrl+C or a kill at any moment ends the
  // demo in order.
  SystemCatchEndSignals();
  UseOptions(parsed.Chosen);
  // The music and the pictures come from the working folder, or else from where
  // an installed copy keeps them.
  UseFolderWith(MusicFile);
  SystemExitProcess(RunDemo());
}
