/*
 * Turns the argument list into a ParsedOptions for main. ParseOptions walks the arguments once,
 * passing each valued option to TakeValue and setting flags for the rest. The first fault goes
 * through Refuse, which fills Outcome and Error, and parsing stops there. --help and --version are
 * only noted during the walk and settled after it, so a fault anywhere still refuses the command
 * line, even after --help.
 */
#include "driver/options.h"

namespace {

constexpr char Usage[] =
    "Usage: modi-demo [OPTION]...\n"
    "Plays the modi demo: a picture comes into focus, an animation loops in its\n"
    "corner and a chat scrolls by, to a tracker module playing in a loop.\n"
    "\n"
    "  --window             play in a window of 640 x 480 pixels, times the largest\n"
    "                       whole number that fits the desktop; it can be resized\n"
    "  --fullscreen         play on the whole screen (the default)\n"
    "  --depth 15|16|24|32  bits per pixel of the picture sent to the screen\n"
    "                       (default 32)\n"
    "  --scale 1|2          2 sends every pixel doubled (default 1)\n"
    "  --display N          play on monitor N, counted from 0 (default: the one at\n"
    "                       the top left corner of the desktop)\n"
    "  --no-sound           play without sound; the music is not even read\n"
    "  --help               print this help and exit\n"
    "  --version            print the version and exit\n"
    "\n"
    "A value may also follow an equals sign: --depth=16.\n"
    "\n"
    "Keys: Escape ends the demo, Alt+Enter switches between a window and the\n"
    "whole screen, F12 saves the picture on screen as modi-demo-<time>.png.\n";

// The largest monitor number accepted; no machine has this many.
constexpr int MostDisplays = 999;

// Returns false so that TakeValue can hand its failure straight back; ParseOptions drops the
// result and returns parsed itself.
bool Refuse(ParsedOptions& parsed, const std::string& why) {
  parsed.Outcome = OptionsOutcome::Refused;
  parsed.Error = std::string(ProgramName) + ": " + why;
  return false;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// `text` as a whole number from 0 to MostDisplays; false for anything else
// (signs, spaces, other characters, nothing at all).
bool ReadDisplayNumber(const std::string& text, int* number) {
  // At most three digits keeps the sum from overflowing; leading zeros pass, so "007" reads as 7.
  if (text.empty() || text.size() > 3) return false;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value > MostDisplays) return false;
  *number = value;
  return true;
}

// Applies option `name` with `value` (the option takes one). False, with the
// fault in `parsed`, when the value is not one of those it accepts.
bool TakeValue(ParsedOptions& parsed, const std::string& name, const std::string& value) {
  Options& o = parsed.Chosen;
  if (name == "--depth") {
    // Compared as text, so "016" or "+16" is refused even though it names 16.
    for (int depth : {15, 16, 24, 32}) {
      if (value == std::to_string(depth)) {
        o.BitsPerPixel = depth;
        return true;
      }
    }
    return Refuse(parsed, "--depth must be 15, 16, 24 or 32, not " + Quoted(value));
  }
  if (name == "--scale") {
    if (value == "1" || value == "2") {
      o.Scale = value[0] - '0';
      return true;
    }
    return Refuse(parsed, "--scale must be 1 or 2, not " + Quoted(value));
  }
  // --display
  if (ReadDisplayNumber(value, &o.Display)) return true;
  // Only --display gets here: TakesValue admits three names, and the other two returned above.
  return Refuse(parsed, "--display must be a monitor number from 0, not " + Quoted(value));
}

// The one list of valued options; a name added here needs its own branch in TakeValue, or its
// value is read as a monitor number.
bool TakesValue(const std::string& name) { return name == "--depth" || name == "--scale" || name == "--display"; }

}  // namespace

ParsedOptions ParseOptions(int argc, const char* const* argv) {
  ParsedOptions parsed;
  bool help = false;
  bool version = false;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    // Refuses anything that is not "--" plus a name: "-x" is an unknown option, while "-", "--"
    // and "file" are unexpected arguments.
    if (argument.size() < 3 || argument.compare(0, 2, "--") != 0) {
      const bool dashed = argument.size() > 1 && argument[0] == '-' && argument != "--";
      Refuse(parsed, (dashed ? "unknown option " : "unexpected argument ") + Quoted(argument));
      return parsed;
    }
    // The name ends at the first '=': "--depth=16" gives "--depth" and "16", and "--depth=" gives
    // an empty value, which TakeValue refuses.
    const std::size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    const bool valueAttached = equals != std::string::npos;
    if (TakesValue(name)) {
      std::string value;
      if (valueAttached) {
        value = argument.substr(equals + 1);
      } else if (i + 1 < argc) {
        // The next argument is taken as the value whatever it is, so "--depth --window" refuses
        // "--window" as a depth.
        value = argv[++i];
      } else {
        Refuse(parsed, name + " needs a value");
        return parsed;
      }
      if (!TakeValue(parsed, name, value)) return parsed;
      continue;
    }
    const bool known =
        name == "--window" || name == "--fullscreen" || name == "--no-sound" || name == "--help" || name == "--version";
    if (!known) {
      Refuse(parsed, "unknown option " + Quoted(name));
      return parsed;
    }
    // A flag with '=' is refused even when the value is empty: "--help=" fails here.
    if (valueAttached) {
      Refuse(parsed, name + " takes no value, but was given " + Quoted(argument.substr(equals + 1)));
      return parsed;
    }
    // Later flags overwrite earlier ones, so "--window --fullscreen" ends up fullscreen.
    if (name == "--window") parsed.Chosen.Windowed = true;
    if (name == "--fullscreen") parsed.Chosen.Windowed = false;
    if (name == "--no-sound") parsed.Chosen.NoSound = true;
    if (name == "--help") help = true;
    if (name == "--version") version = true;
  }
  // Help wins whatever the order; a refusal has already returned, so the outcome stays Run unless
  // one of these was asked for.
  if (help) {
    parsed.Outcome = OptionsOutcome::ShowHelp;
  } else if (version) {
    parsed.Outcome = OptionsOutcome::ShowVersion;
  }
  return parsed;
}

const char* UsageText() { return Usage; }

std::string VersionLine() { return std::string(ProgramName) + " " + DEMO_VERSION; }
