// The command line of the desktop program: what it accepts, and the text that
// tells the user so. Reading the arguments opens nothing and prints nothing;
// main acts on the result.
#pragma once

#include <string>

// The program's name in everything it prints about its command line. Always
// the installed name, however the program was started (from the build folder
// it is called "demo"), so that the messages match the manual.
constexpr char ProgramName[] = "modi-demo";

// How the demo is to run. The defaults are how it runs with no options.
struct Options {
  bool Windowed = false;  // a window on the desktop instead of the whole screen
  int BitsPerPixel = 32;  // 15, 16, 24 or 32: the pixel layout of the screen's picture
  int Scale = 1;          // 1, or 2 for every pixel doubled
  int Display = -1;       // the monitor, from 0; -1: the one the window opens on
  bool NoSound = false;   // no sound device, and no music read
};

enum class OptionsOutcome {
  Run,          // run the demo with `options`
  ShowHelp,     // print the usage on standard output and exit with 0
  ShowVersion,  // print the version line on standard output and exit with 0
  Refused,      // print `error`, then the usage, on standard error and exit with 2
};

struct ParsedOptions {
  OptionsOutcome Outcome = OptionsOutcome::Run;
  Options Chosen;
  std::string Error;  // one line naming the fault, without a line end
};

// Reads the arguments after argv[0]. An option's value follows as the next
// argument or after an equals sign (--depth 16, --depth=16). Where an option is
// given twice, the last one counts; --window and --fullscreen count as one. The
// first fault refuses the whole command line; without one, --help comes before
// --version.
ParsedOptions ParseOptions(int argc, const char* const* argv);

// The usage text, ending in a line end.
const char* UsageText();

// "modi-demo 1.0.0".
std::string VersionLine();
