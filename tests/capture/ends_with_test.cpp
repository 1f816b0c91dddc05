// How the capture's commands tell a file name's extension: the one edge rule.
#include "ends_with.h"

#include <gtest/gtest.h>

namespace {

TEST(EndsWith, TheLastCharactersAreTheSuffixWhateverComesBefore) {
  struct Case {
    const char* text;
    const char* suffix;
    bool ends;
  };
  // An empty suffix matches any text, even empty text; a suffix longer than the text, one found
  // only in the middle, or one that differs only in letter case does not match.
  const Case cases[] = {
      {"shot.png", ".png", true},
      {"clip.y4m", ".y4m", true},
      {"dir/.png", ".png", true},
      {".png", ".png", true},
      {"", "", true},
      {"shot.png", "", true},
      {"png", ".png", false},
      {"", ".png", false},
      {"shot.png.raw", ".png", false},
      {"shot.PNG", ".png", false},
      {"shot.pn", ".png", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EndsWith(c.text, c.suffix), c.ends) << '"' << c.text << "\" ending in \"" << c.suffix << '"';
  }
}

}  // namespace
