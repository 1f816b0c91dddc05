// The keys that act on the display while the demo runs: Alt+Enter switches
// between the whole screen and a window, F12 saves the frame on screen, and
// neither ends the demo nor disturbs its clock.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "display/display_device.h"
#include "driver/demo_window.h"
#include "driver/driver_state.h"
#include "driver/frame_save.h"
#include "fake_log.h"
#include "fake_platform.h"
#include "fake_screen.h"
#include "file_bytes.h"
#include "platform/png_writer.h"

namespace fs = std::filesystem;

namespace {

// Builds the event that DemoWndProc receives; leaving modifiers at 0 gives the bare key, as the
// "Enter alone" and F12 cases need.
WindowEvent Key(WindowEventKind kind, int key, int modifiers = 0) {
  WindowEvent e;
  e.kind = kind;
  e.key = key;
  e.modifiers = modifiers;
  return e;
}

// Each test starts with a display open at ScreenWidth by ScreenHeight, Driver pointing at its
// frame buffer filled with a pattern, DemoTime at 20125 and an empty fake log.
class DemoKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFakePlatform();
    ASSERT_EQ(InitDisplay(ScreenWidth, ScreenHeight, FakeMainWindow()), 0);
    Driver.FrameBuffer = GetFrameBuffer();
    // The product wraps in unsigned arithmetic and is shifted down by 8, so pixel 0 is 0 and later
    // pixels vary. A saved picture that drops or reorders pixels then differs from expected.png.
    for (int i = 0; i < FrameBufferPixels; ++i) Driver.FrameBuffer[i] = static_cast<Pixel32>(i * 2654435761u) >> 8;
    // This time names the saved file, modi-demo-20125.png (checked through SavedFrameName), and
    // the key tests check that it stays unchanged.
    Driver.DemoTime = 20125;
    // Clearing the log after setup lets Toggles count only the switches caused by the test's own
    // events.
    FakeLogReset();
  }
  void TearDown() override { CloseDisplay(FakeMainWindow()); }

  static int Toggles() {
    int count = 0;
    for (const std::string& line : FakeLogCalls()) count += line == "ToggleWindowed";
    return count;
  }
};

TEST_F(DemoKeysTest, AltEnterSwitchesBetweenScreenAndWindowAndNothingElseDoes) {
  struct Case {
    const char* name;
    std::vector<WindowEvent> events;
    int toggles;
    // SetUp leaves the display on the whole screen, so false here means it was switched back or
    // never switched.
    bool windowed;  // afterwards
  };
  const int alt = WindowModifierAlt;
  const Case cases[] = {
      {"Alt+Enter", {Key(WindowEventKind::KeyDown, WindowKeyEnter, alt)}, 1, true},
      {"Alt+Enter twice",
       {Key(WindowEventKind::KeyDown, WindowKeyEnter, alt), Key(WindowEventKind::KeyDown, WindowKeyEnter, alt)},
       2,
       false},
      {"Enter alone", {Key(WindowEventKind::KeyDown, WindowKeyEnter)}, 0, false},
      {"Alt with another key", {Key(WindowEventKind::KeyDown, 'a', alt)}, 0, false},
      {"Alt+Enter released", {Key(WindowEventKind::KeyUp, WindowKeyEnter, alt)}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Tearing down and setting up again gives every case a fresh full-screen display and an empty
    // log, so toggles from one case cannot carry into the next.
    TearDown();
    SetUp();
    for (const WindowEvent& e : c.events) DemoWndProc(e);
    EXPECT_EQ(Toggles(), c.toggles);
    EXPECT_EQ(FakeScreenWindowed(), c.windowed);
    EXPECT_EQ(Driver.QuitFlag, 0);
    EXPECT_EQ(Driver.DemoTime, 20125u);
    // Switching must keep the same frame buffer, or the pointer that Driver holds would no longer
    // be the one the display shows.
    EXPECT_EQ(GetFrameBuffer(), Driver.FrameBuffer);  // the display stays as it is
  }
}

// When the screen refuses to switch, it stays on the whole screen and the demo does not quit.
TEST_F(DemoKeysTest, AScreenThatRefusesToSwitchStaysAsItWas) {
  FakeFailCall("ToggleWindowed");
  DemoWndProc(Key(WindowEventKind::KeyDown, WindowKeyEnter, WindowModifierAlt));
  EXPECT_FALSE(FakeScreenWindowed());
  EXPECT_EQ(Driver.QuitFlag, 0);
}

// F12 saves into the working folder, or into $XDG_PICTURES_DIR when the working
// folder cannot be written (here: it was removed), and says where; when neither
// takes the file, it says why on standard error. The demo goes on either way.
TEST_F(DemoKeysTest, F12SavesTheFrameOnScreenWhereItCan) {
  // Usable: named by $XDG_PICTURES_DIR; UserDirs: named only by the desktop's
  // user-dirs.dirs (in $XDG_CONFIG_HOME, below $HOME).
  // UserDirsFifo: a FIFO in place of user-dirs.dirs, which must not hold F12 up.
  enum class Pictures { Unset, Empty, Usable, UserDirs, UserDirsFifo, Missing };
  enum class Saved { Here, InPictures, Nowhere };
  struct Case {
    const char* name;
    bool workingFolderWritable;
    Pictures pictures;
    Saved saved;
  };
  const Case cases[] = {
      {"working folder", true, Pictures::Usable, Saved::Here},
      {"working folder, no pictures folder", true, Pictures::Unset, Saved::Here},
      {"pictures folder", false, Pictures::Usable, Saved::InPictures},
      {"pictures folder of user-dirs.dirs", false, Pictures::UserDirs, Saved::InPictures},
      {"user-dirs.dirs a FIFO", false, Pictures::UserDirsFifo, Saved::Nowhere},
      {"pictures folder not set", false, Pictures::Unset, Saved::Nowhere},
      {"pictures folder empty", false, Pictures::Empty, Saved::Nowhere},
      {"pictures folder missing", false, Pictures::Missing, Saved::Nowhere},
  };
  // The test changes folder for each case, so it keeps the starting folder to return to.
  const fs::path home = fs::current_path();
  const fs::path root = fs::temp_directory_path() / ("demo_keys_" + std::to_string(getpid()));
  const std::string name = "modi-demo-20125.png";
  fs::remove_all(root);
  fs::create_directories(root);
  const fs::path expected = root / "expected.png";
  // Written by the same PNG writer from the same pixels, so a correct save must match it byte for
  // byte.
  ASSERT_TRUE(WritePixel32Png(expected.string(), Driver.FrameBuffer, ScreenWidth, ScreenHeight));
  EXPECT_EQ(SavedFrameName(Driver.DemoTime), name);

  // The desktop's record names the pictures folder only where the case says.
  const fs::path config = root / "config";
  fs::create_directories(config);
  const std::string savedHome = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
  // Pointing HOME and XDG_CONFIG_HOME into root makes the desktop's record config/user-dirs.dirs,
  // and makes "$HOME/pictures" in it name the same pictures folder the checks look in. HOME is
  // restored after the loop.
  setenv("HOME", root.c_str(), 1);
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path work = root / "work";
    const fs::path pictures = root / "pictures";
    fs::create_directories(work);
    fs::create_directories(pictures);
    ASSERT_EQ(chdir(work.c_str()), 0);
    // The process keeps a working folder that no longer exists, so any save there fails and the
    // fallback is tried.
    if (!c.workingFolderWritable) fs::remove(work);  // the process stays in a folder that is gone
    switch (c.pictures) {
      case Pictures::Unset:
        unsetenv("XDG_PICTURES_DIR");
        break;
      case Pictures::Empty:
        setenv("XDG_PICTURES_DIR", "", 1);
        break;
      case Pictures::Usable:
        setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
        break;
      case Pictures::UserDirs:
        unsetenv("XDG_PICTURES_DIR");
        {
          // This record names only $HOME/pictures. With HOME set to root, that is the pictures
          // folder created above.
          const std::string text =
              "# written by "
              "xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/pictures\"\n";
          ASSERT_TRUE(WriteFileBytes((config / "user-dirs.dirs").string(), {text.begin(), text.end()}));
        }
        break;
      case Pictures::UserDirsFifo:
        unsetenv("XDG_PICTURES_DIR");
        // With no writer ever opening the FIFO, the save has to give up on the record and not
        // wait. The case expects nothing to be saved.
        ASSERT_EQ(mkfifo((config / "user-dirs.dirs").c_str(), 0600), 0);
        break;
      case Pictures::Missing:
        setenv("XDG_PICTURES_DIR", (root / "no_such_folder").c_str(), 1);
        break;
    }

    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    DemoWndProc(Key(WindowEventKind::KeyDown, WindowKeyF12));
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string errors = ::testing::internal::GetCapturedStderr();
    // The test returns to the starting folder before checking, so the removals below and the next
    // case's chdir start from a folder that exists.
    ASSERT_EQ(chdir(home.c_str()), 0);
    // The variable is cleared so the next case sets it only as that case says.
    unsetenv("XDG_PICTURES_DIR");

    EXPECT_EQ(Driver.QuitFlag, 0);
    const fs::path savedHere = work / name;
    const fs::path savedThere = pictures / name;
    switch (c.saved) {
      case Saved::Here:
        EXPECT_EQ(out, "Saved " + savedHere.string() + "\n");
        EXPECT_EQ(errors, "");
        EXPECT_EQ(ReadFileBytes(savedHere.string()), ReadFileBytes(expected.string()));
        EXPECT_FALSE(fs::exists(savedThere));
        break;
      case Saved::InPictures:
        EXPECT_EQ(out, "Saved " + savedThere.string() + "\n");
        EXPECT_EQ(errors, "");
        EXPECT_EQ(ReadFileBytes(savedThere.string()), ReadFileBytes(expected.string()));
        break;
      case Saved::Nowhere:
        EXPECT_EQ(out, "");
        // rfind at position 0 returns 0 only when the error text starts with this prefix. The
        // reason that follows may vary.
        EXPECT_EQ(errors.rfind("modi-demo: could not save the frame as " + name + " in the working folder (", 0), 0u)
            << errors;
        // The only newline is the last character, so the failure is told on one line.
        EXPECT_EQ(errors.find('\n'), errors.size() - 1) << errors;
        EXPECT_FALSE(fs::exists(savedThere));
        break;
    }
    // Clearing both folders and the record after each case keeps a file saved in one case from
    // passing a later one.
    fs::remove_all(work);
    fs::remove_all(pictures);
    fs::remove(config / "user-dirs.dirs");
  }
  setenv("HOME", savedHome.c_str(), 1);
  // XDG_CONFIG_HOME is unset rather than restored, since the test never read its earlier value.
  unsetenv("XDG_CONFIG_HOME");
  fs::remove_all(root);
}

// The cases show the rules: "$HOME/" and a bare "$HOME" expand to the given home, and an absolute
// path is kept. Commented lines are skipped and the last assignment wins. A relative path,
// "$HOMEWORK", an unclosed quote or empty text give "".
TEST(PicturesFolder, TheDesktopsRecordNamesItBelowHomeOrWhole) {
  const struct {
    const char* text;
    const char* folder;
  } cases[] = {
      {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/v/Pictures"},
      {"XDG_PICTURES_DIR=\"$HOME/Kuvat\"", "/home/v/Kuvat"},
      {"XDG_PICTURES_DIR=\"/srv/shots\"\n", "/srv/shots"},
      {"XDG_PICTURES_DIR=\"$HOME\"\n", "/home/v"},
      {"# XDG_PICTURES_DIR=\"$HOME/Pictures\"\nXDG_MUSIC_DIR=\"$HOME/Music\"\n", ""},
      {"XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"\n", "/home/v/b"},
      {"XDG_PICTURES_DIR=\"relative\"\n", ""},
      {"XDG_PICTURES_DIR=\"$HOMEWORK/x\"\n", ""},
      {"XDG_PICTURES_DIR=\"$HOME/unclosed\n", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(PicturesFolderOfUserDirs(c.text, "/home/v"), c.folder);
  }
  // An empty home gives "", even when the record names a folder below $HOME.
  EXPECT_EQ(PicturesFolderOfUserDirs("XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", ""), "") << "no home to put it below";
}

// Before the display has a frame there is nothing to save, and nothing is said.
TEST_F(DemoKeysTest, F12BeforeAnyFrameSavesNothing) {
  // A null frame buffer stands for "no frame yet": SaveShownFrame returns false and prints nothing
  // on standard output.
  Driver.FrameBuffer = nullptr;
  ::testing::internal::CaptureStdout();
  EXPECT_FALSE(SaveShownFrame());
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

}  // namespace
