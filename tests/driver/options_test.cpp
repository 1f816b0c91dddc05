// The command line: every option alone and together, both ways of giving a
// value, and every fault with the one line that names it.
#include "driver/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One command line and what parsing it must give. Chosen is compared only by the good-lines test
// and error only by the fault test, so each table fills the other field with Defaults or an empty
// string.
struct Case {
  std::vector<const char*> arguments;  // after the program's name
  OptionsOutcome outcome;
  Options chosen;     // for Run
  std::string error;  // for Refused
};

// Builds the Options a case expects, field by field, in the order Windowed, BitsPerPixel, Scale,
// Display, NoSound. The tables expect Defaults to match With(false, 32, 1, -1, false):
// --fullscreen, --scale=1 and a final --depth 32 all expect Defaults.
Options With(bool windowed, int bits, int scale, int display, bool noSound) {
  Options o;
  o.Windowed = windowed;
  o.BitsPerPixel = bits;
  o.Scale = scale;
  o.Display = display;
  o.NoSound = noSound;
  return o;
}

const Options Defaults;

// Names a case in failure messages. Each argument is bracketed so an empty one stays visible:
// {"--depth", "15"} reads modi-demo [--depth] [15], and {""} reads modi-demo [].
std::string Describe(const std::vector<const char*>& arguments) {
  std::string text = "modi-demo";
  for (const char* a : arguments) text += std::string(" [") + a + "]";
  return text;
}

// Puts a full path in front as argv[0], so the parser must skip it; the expected errors start with
// modi-demo: and never with this path. The vector is taken by value, so the case's own list is
// unchanged.
ParsedOptions Parse(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "/usr/games/modi-demo");
  return ParseOptions(static_cast<int>(arguments.size()), arguments.data());
}

// A later option overrides an earlier one: --window then --fullscreen gives Defaults, and
// --depth=16 then --depth 32 gives 32. A value may follow as the next argument or after =.
// --display has no upper bound, --version then --help gives ShowHelp, and options read before
// --version stay in Chosen.
TEST(Options, GoodCommandLines) {
  const std::vector<Case> cases = {
      {{}, OptionsOutcome::Run, Defaults, ""},
      {{"--window"}, OptionsOutcome::Run, With(true, 32, 1, -1, false), ""},
      {{"--fullscreen"}, OptionsOutcome::Run, Defaults, ""},
      {{"--window", "--fullscreen"}, OptionsOutcome::Run, Defaults, ""},
      {{"--fullscreen", "--window"}, OptionsOutcome::Run, With(true, 32, 1, -1, false), ""},
      {{"--depth", "15"}, OptionsOutcome::Run, With(false, 15, 1, -1, false), ""},
      {{"--depth", "16"}, OptionsOutcome::Run, With(false, 16, 1, -1, false), ""},
      {{"--depth=24"}, OptionsOutcome::Run, With(false, 24, 1, -1, false), ""},
      {{"--depth=16", "--depth", "32"}, OptionsOutcome::Run, Defaults, ""},
      {{"--scale", "2"}, OptionsOutcome::Run, With(false, 32, 2, -1, false), ""},
      {{"--scale=1"}, OptionsOutcome::Run, Defaults, ""},
      {{"--display", "0"}, OptionsOutcome::Run, With(false, 32, 1, 0, false), ""},
      {{"--display=3"}, OptionsOutcome::Run, With(false, 32, 1, 3, false), ""},
      {{"--display", "999"}, OptionsOutcome::Run, With(false, 32, 1, 999, false), ""},
      {{"--no-sound"}, OptionsOutcome::Run, With(false, 32, 1, -1, true), ""},
      {{"--window", "--depth", "16", "--scale=2", "--display", "1", "--no-sound"},
       OptionsOutcome::Run,
       With(true, 16, 2, 1, true),
       ""},
      {{"--help"}, OptionsOutcome::ShowHelp, Defaults, ""},
      {{"--version"}, OptionsOutcome::ShowVersion, Defaults, ""},
      {{"--version", "--help"}, OptionsOutcome::ShowHelp, Defaults, ""},
      {{"--window", "--version"}, OptionsOutcome::ShowVersion, With(true, 32, 1, -1, false), ""},
  };
  // Each field is compared on its own, so Options needs no equality operator, and every good line
  // must leave Error empty.
  for (const Case& c : cases) {
    SCOPED_TRACE(Describe(c.arguments));
    const ParsedOptions parsed = Parse(c.arguments);
    EXPECT_EQ(parsed.Outcome, c.outcome);
    EXPECT_EQ(parsed.Error, "");
    EXPECT_EQ(parsed.Chosen.Windowed, c.chosen.Windowed);
    EXPECT_EQ(parsed.Chosen.BitsPerPixel, c.chosen.BitsPerPixel);
    EXPECT_EQ(parsed.Chosen.Scale, c.chosen.Scale);
    EXPECT_EQ(parsed.Chosen.Display, c.chosen.Display);
    EXPECT_EQ(parsed.Chosen.NoSound, c.chosen.NoSound);
  }
}

// Each refused line has an exact one-line message. Names are matched case-sensitively, and an =
// value is cut off before the name is looked up (--foo=1 is named --foo). A bare word, -, -- and
// the empty string count as arguments. The word after a value option is its value even if it looks
// like an option. 016, +1 and a number beyond int range are refused.
TEST(Options, FaultsAreRefusedWithALineNamingThem) {
  const std::vector<Case> cases = {
      {{"--foo"}, OptionsOutcome::Refused, Defaults, "modi-demo: unknown option \"--foo\""},
      {{"--foo=1"}, OptionsOutcome::Refused, Defaults, "modi-demo: unknown option \"--foo\""},
      {{"-h"}, OptionsOutcome::Refused, Defaults, "modi-demo: unknown option \"-h\""},
      {{"--Window"}, OptionsOutcome::Refused, Defaults, "modi-demo: unknown option \"--Window\""},
      {{"play"}, OptionsOutcome::Refused, Defaults, "modi-demo: unexpected argument \"play\""},
      {{"-"}, OptionsOutcome::Refused, Defaults, "modi-demo: unexpected argument \"-\""},
      {{"--"}, OptionsOutcome::Refused, Defaults, "modi-demo: unexpected argument \"--\""},
      {{""}, OptionsOutcome::Refused, Defaults, "modi-demo: unexpected argument \"\""},
      {{"--window", "16"}, OptionsOutcome::Refused, Defaults, "modi-demo: unexpected argument \"16\""},
      {{"--depth"}, OptionsOutcome::Refused, Defaults, "modi-demo: --depth needs a value"},
      {{"--scale"}, OptionsOutcome::Refused, Defaults, "modi-demo: --scale needs a value"},
      {{"--display"}, OptionsOutcome::Refused, Defaults, "modi-demo: --display needs a value"},
      {{"--depth", "8"}, OptionsOutcome::Refused, Defaults, "modi-demo: --depth must be 15, 16, 24 or 32, not \"8\""},
      {{"--depth="}, OptionsOutcome::Refused, Defaults, "modi-demo: --depth must be 15, 16, 24 or 32, not \"\""},
      {{"--depth", "016"},
       OptionsOutcome::Refused,
       Defaults,
       "modi-demo: --depth must be 15, 16, 24 or 32, not \"016\""},
      {{"--depth", "--window"},
       OptionsOutcome::Refused,
       Defaults,
       "modi-demo: --depth must be 15, 16, 24 or 32, not \"--window\""},
      {{"--scale=3"}, OptionsOutcome::Refused, Defaults, "modi-demo: --scale must be 1 or 2, not \"3\""},
      {{"--scale", "0"}, OptionsOutcome::Refused, Defaults, "modi-demo: --scale must be 1 or 2, not \"0\""},
      {{"--display", "-1"},
       OptionsOutcome::Refused,
       Defaults,
       "modi-demo: --display must be a monitor number from 0, not \"-1\""},
      {{"--display=one"},
       OptionsOutcome::Refused,
       Defaults,
       "modi-demo: --display must be a monitor number from 0, not \"one\""},
      {{"--display", "+1"},
       OptionsOutcome::Refused,
       Defaults,
       "modi-demo: --display must be a monitor number from 0, not \"+1\""},
      {{"--display", "99999999999"},
       OptionsOutcome::Refused,
       Defaults,
       "modi-demo: --display must be a monitor number from 0, not \"99999999999\""},
      {{"--window=yes"},
       OptionsOutcome::Refused,
       Defaults,
       "modi-demo: --window takes no value, but was given \"yes\""},
      {{"--help="}, OptionsOutcome::Refused, Defaults, "modi-demo: --help takes no value, but was given \"\""},
      // A fault anywhere refuses the line, --help and --version included.
      {{"--help", "--foo"}, OptionsOutcome::Refused, Defaults, "modi-demo: unknown option \"--foo\""},
      {{"--depth", "8", "--version"},
       OptionsOutcome::Refused,
       Defaults,
       "modi-demo: --depth must be 15, 16, 24 or 32, not \"8\""},
      // The first fault is the one named.
      {{"--bar", "--depth", "8"}, OptionsOutcome::Refused, Defaults, "modi-demo: unknown option \"--bar\""},
  };
  // Only the outcome and the message are checked; Chosen is not looked at for refused lines.
  for (const Case& c : cases) {
    SCOPED_TRACE(Describe(c.arguments));
    const ParsedOptions parsed = Parse(c.arguments);
    EXPECT_EQ(parsed.Outcome, OptionsOutcome::Refused);
    EXPECT_EQ(parsed.Error, c.error);
  }
}

// The usage names every option the parser takes, and the keys.
TEST(Options, UsageNamesEveryOptionAndTheKeys) {
  // The usage must contain each option with its value form and the three keys, and must end in a
  // newline. The version line is modi-demo and the build's DEMO_VERSION joined by one space.
  const std::string usage = UsageText();
  for (const char* word : {"--window", "--fullscreen", "--depth 15|16|24|32", "--scale 1|2", "--display N",
                           "--no-sound", "--help", "--version", "Escape", "Alt+Enter", "F12"}) {
    EXPECT_NE(usage.find(word), std::string::npos) << word;
  }
  EXPECT_EQ(usage.back(), '\n');
  EXPECT_EQ(VersionLine(), std::string("modi-demo ") + DEMO_VERSION);
}

}  // namespace
