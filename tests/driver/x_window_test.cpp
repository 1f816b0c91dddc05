// The real demo in a real window, on an X server of the test's own: the window
// it shows is the one it keeps, a key reaches it however busy the mouse was, a
// lost connection to the server ends it in order, an end request does not
// wait for an error box to be clicked; --window gives a window, Alt+Enter
// switches it to the whole screen and back, and F12 saves the frame on screen.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "demo_process.h"
#include "file_bytes.h"
#include "x_server.h"

namespace fs = std::filesystem;

namespace {

const char* const DemoPath = DEMO_RUN_DIR "/demo";

struct Ended {
  int code = -1;  // -1: still running when the time allowed was up (then killed)
  bool normal = false;
  std::string errors;
};

class XWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!XToolsInstalled()) GTEST_SKIP() << "needs Xvfb and xdotool";
    ASSERT_TRUE(StartXServer(server)) << "display '" << server.display << "': " << XServerLog(server);
  }
  void TearDown() override { StopXServer(server); }

  // Starts the demo in `folder` on the server, with `extra` variables in its
  // environment besides those the test sets. Leak checking stays with the
  // headless runs: the X11 driver's system libraries (D-Bus, GL) leave
  // allocations of their own at exit that no suppression can name.
  DemoChild StartDemo(const fs::path& folder = DEMO_RUN_DIR, const EnvironmentVariables& extra = {},
                      const std::vector<std::string>& arguments = {}) {
    DemoChild child;
    child.errorsFile =
        (fs::temp_directory_path() / ("demo_x_stderr_" + std::to_string(getpid()) + "_" + std::to_string(++started)))
            .string();
    child.outputFile = child.errorsFile + ".out";
    DemoLaunch launch{DemoPath,
                      folder.string(),
                      {"WAYLAND_DISPLAY", "SDL_RENDER_DRIVER"},
                      {{"DISPLAY", server.display},
                       {"SDL_VIDEODRIVER", "x11"},
                       {"SDL_AUDIODRIVER", "dummy"},
                       {"ASAN_OPTIONS", "detect_leaks=0"}},
                      child.errorsFile};
    launch.variables.insert(launch.variables.end(), extra.begin(), extra.end());  // a later one wins
    launch.arguments = arguments;
    launch.outputFile = child.outputFile;
    child.pid = StartDemoProcess(launch);
    return child;
  }

  // Ends the demo if it still runs; what it wrote to standard error.
  static std::string Stop(const DemoChild& child) {
    const int code = WaitForDemoExit(child.pid, 10, 0);
    const std::string errors = ReadTextFile(child.errorsFile);
    fs::remove(child.errorsFile);
    fs::remove(child.outputFile);
    return "exit " + std::to_string(code) + ", " + errors;
  }

  static Ended WaitForEnd(const DemoChild& child, int seconds) {
    Ended ended;
    ended.code = WaitForDemoExit(child.pid, seconds, -1, &ended.normal);
    ended.errors = ReadTextFile(child.errorsFile);
    fs::remove(child.errorsFile);
    fs::remove(child.outputFile);
    return ended;
  }

  // What the X server shows, for a failure message.
  std::string Windows() {
    return "visible: " + RunOnX(server, "xdotool search --onlyvisible --class ''").output +
           " focus: " + FocusedWindow(server) + " server log: " + XServerLog(server);
  }

  // Waits until the demo's window is on screen with the keyboard focus and
  // gives its id (empty after a minute without). Every window titled
  // "ikkunanimi" seen on the way, shown or not, is added to `seen`.
  std::string WaitForDemoWindow(std::set<std::string>* seen) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
      for (const std::string& id : WindowsTitled(server, "ikkunanimi", WindowFilter::All)) seen->insert(id);
      for (const std::string& id : WindowsTitled(server, "ikkunanimi", WindowFilter::VisibleOnly)) {
        if (FocusedWindow(server) == id) return id;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return "";
  }

  XServer server;
  int started = 0;
};

TEST_F(XWindowTest, TheWindowCoversTheScreenStaysTheOneShownAndEscapeEndsIt) {
  const DemoChild child = StartDemo();
  ASSERT_GT(child.pid, 0);
  std::set<std::string> seen;
  const std::string window = WaitForDemoWindow(&seen);
  ASSERT_FALSE(window.empty()) << "no demo window with the focus: " << Windows() << " demo: " << Stop(child);
  const std::string geometry = RunOnX(server, "xdotool getwindowgeometry " + window).output;
  EXPECT_NE(geometry.find("Position: 0,0"), std::string::npos) << geometry;
  EXPECT_NE(geometry.find("Geometry: 800x600"), std::string::npos) << geometry;

  // A window made anew once the display draws into it would show up here.
  const auto watchUntil = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (std::chrono::steady_clock::now() < watchUntil) {
    for (const std::string& id : WindowsTitled(server, "ikkunanimi", WindowFilter::All)) seen.insert(id);
  }
  EXPECT_EQ(seen, std::set<std::string>{window}) << "the demo's window was replaced";

  EXPECT_TRUE(RunOnX(server, "xdotool key Escape").ok);
  const Ended ended = WaitForEnd(child, 60);
  EXPECT_TRUE(ended.normal);
  EXPECT_EQ(ended.code, 0) << ended.errors;
  EXPECT_EQ(ended.errors.find("Error"), std::string::npos) << ended.errors;
}

// A thousand mouse moves come before the Escape key; the demo passes them over
// and ends at once instead of handling one of them a frame for many seconds.
TEST_F(XWindowTest, EscapeIsNotHeldUpBehindAFloodOfMouseMoves) {
  const DemoChild child = StartDemo();
  ASSERT_GT(child.pid, 0);
  std::set<std::string> seen;
  ASSERT_FALSE(WaitForDemoWindow(&seen).empty())
      << "no demo window with the focus: " << Windows() << " demo: " << Stop(child);

  std::string moves = "xdotool";
  for (int i = 0; i < 1000; ++i) {
    moves += " mousemove " + std::to_string(10 + i % 700) + " " + std::to_string(10 + (7 * i) % 500);
  }
  ASSERT_TRUE(RunOnX(server, moves).ok);
  ASSERT_TRUE(RunOnX(server, "xdotool key Escape").ok);
  const auto pressed = std::chrono::steady_clock::now();
  const Ended ended = WaitForEnd(child, 60);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - pressed).count();
  EXPECT_EQ(ended.code, 0) << ended.errors;
  // One mouse move a frame would take over 16 s at 60 frames a second.
  EXPECT_LT(seconds, 5.0) << "Escape waited behind the mouse moves";
}

// Xlib's own answer to a lost connection is exit code 1 on the spot.
struct LossCase {
  const char* name;
  bool killServer;  // false: the server closes the demo's connection (its window is killed)
};

void PrintTo(const LossCase& loss, std::ostream* out) { *out << loss.name; }

class LostDisplayTest : public XWindowTest, public ::testing::WithParamInterface<LossCase> {};

TEST_P(LostDisplayTest, EndsTheDemoInOrderWithExitCodeZero) {
  const DemoChild child = StartDemo();
  ASSERT_GT(child.pid, 0);
  std::set<std::string> seen;
  const std::string window = WaitForDemoWindow(&seen);
  ASSERT_FALSE(window.empty()) << "no demo window with the focus: " << Windows() << " demo: " << Stop(child);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // frames are running

  if (GetParam().killServer) {
    StopXServer(server);
  } else {
    EXPECT_TRUE(RunOnX(server, "xdotool windowkill " + window).ok);
  }
  const Ended ended = WaitForEnd(child, 60);
  EXPECT_TRUE(ended.normal) << ended.errors;
  EXPECT_EQ(ended.code, 0) << ended.errors;
  EXPECT_EQ(ended.errors.find("XIO"), std::string::npos) << ended.errors;
  EXPECT_EQ(ended.errors.find("Error"), std::string::npos) << ended.errors;
}

INSTANTIATE_TEST_SUITE_P(Ways, LostDisplayTest,
                         ::testing::Values(LossCase{"WindowKilled", false}, LossCase{"ServerEnded", true}),
                         [](const ::testing::TestParamInfo<LossCase>& loss) { return std::string(loss.param.name); });

// Without a sound output the demo shows "Can't initialize device" in a box and
// waits for the click; SIGTERM ends it, and takes the box away, without one.
//
// The box is shown by a child process. Under AddressSanitizer a child forked
// while another thread is inside the sanitizer's allocator can hang on its lock
// (ordinary builds have no such lock to inherit), so the demo runs here with
// no thread besides its own: no sound output, and a software renderer, which
// needs no OpenGL window and so starts no OpenGL driver threads.
TEST_F(XWindowTest, SigtermWhileTheErrorBoxIsUpEndsItWithoutAClick) {
  const DemoChild child =
      StartDemo(DEMO_RUN_DIR, {{"SDL_AUDIODRIVER", "no_such_audio_driver"}, {"SDL_RENDER_DRIVER", "software"}});
  ASSERT_GT(child.pid, 0);

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (WindowsTitled(server, "Error", WindowFilter::VisibleOnly).empty() &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_FALSE(WindowsTitled(server, "Error", WindowFilter::VisibleOnly).empty())
      << "no error box: " << Windows() << " demo: " << Stop(child);

  kill(child.pid, SIGTERM);
  const Ended ended = WaitForEnd(child, 20);
  EXPECT_TRUE(ended.normal);
  EXPECT_EQ(ended.code, 0) << ended.errors;
  EXPECT_NE(ended.errors.find("Error: Can't initialize device\n"), std::string::npos) << ended.errors;
  const auto gone = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!WindowsTitled(server, "Error", WindowFilter::All).empty() && std::chrono::steady_clock::now() < gone) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(WindowsTitled(server, "Error", WindowFilter::All).empty()) << "the box outlived the demo";
}

// The options and keys that choose between a window and the whole screen, and
// the key that saves the frame on screen. The server is 1400 x 1000, so the
// window is 640 x 480 twice over, centred: 1280 x 960 at 60, 20. The demo runs
// without sound: its output threads are not needed here.
class XOptionsTest : public XWindowTest {
 protected:
  void SetUp() override {
    if (!XToolsInstalled()) GTEST_SKIP() << "needs Xvfb and xdotool";
    ASSERT_TRUE(StartXServer(server, 1400, 1000)) << "display '" << server.display << "': " << XServerLog(server);
  }

  // Waits up to 20 s for `window` to have the position and size `wanted`
  // ("Position: X,Y" and "Geometry: WxH" as xdotool says them); what it has last.
  std::string WaitForGeometry(const std::string& window, const std::string& position, const std::string& size) {
    std::string geometry;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      geometry = RunOnX(server, "xdotool getwindowgeometry " + window).output;
      if (geometry.find("Position: " + position + " ") != std::string::npos &&
          geometry.find("Geometry: " + size + "\n") != std::string::npos) {
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return geometry;
  }
};

bool Has(const std::string& geometry, const std::string& position, const std::string& size) {
  return geometry.find("Position: " + position + " ") != std::string::npos &&
         geometry.find("Geometry: " + size + "\n") != std::string::npos;
}

TEST_F(XOptionsTest, WindowOptionGivesAWholeTimesWindowAndAltEnterSwitchesToTheScreenAndBack) {
  const DemoChild child = StartDemo(DEMO_RUN_DIR, {}, {"--window", "--no-sound"});
  ASSERT_GT(child.pid, 0);
  std::set<std::string> seen;
  const std::string window = WaitForDemoWindow(&seen);
  ASSERT_FALSE(window.empty()) << "no demo window with the focus: " << Windows() << " demo: " << Stop(child);

  std::string geometry = WaitForGeometry(window, "60,20", "1280x960");
  EXPECT_TRUE(Has(geometry, "60,20", "1280x960")) << geometry;
  ASSERT_TRUE(RunOnX(server, "xdotool key --window " + window + " alt+Return").ok);
  geometry = WaitForGeometry(window, "0,0", "1400x1000");
  EXPECT_TRUE(Has(geometry, "0,0", "1400x1000")) << "not on the whole screen: " << geometry;
  ASSERT_TRUE(RunOnX(server, "xdotool key --window " + window + " alt+Return").ok);
  geometry = WaitForGeometry(window, "60,20", "1280x960");
  EXPECT_TRUE(Has(geometry, "60,20", "1280x960")) << "not back in a window: " << geometry;
  EXPECT_EQ(WindowsTitled(server, "ikkunanimi", WindowFilter::All), std::vector<std::string>{window});

  EXPECT_TRUE(RunOnX(server, "xdotool key --window " + window + " Escape").ok);
  const Ended ended = WaitForEnd(child, 60);
  EXPECT_TRUE(ended.normal);
  EXPECT_EQ(ended.code, 0) << ended.errors;
  EXPECT_EQ(ended.errors, "");
}

// F12 saves modi-demo-<T>.png, the very frame that demo-capture makes for
// DemoTime T, in the working folder; once that cannot be written any more, in
// $XDG_PICTURES_DIR. (The tests run as root too, whom a read-only folder does
// not stop; a working folder that was removed cannot be written by anyone. It
// is removed only after the first save: by then the pictures are loaded.)
TEST_F(XOptionsTest, F12SavesTheFrameOnScreenAsDemoCaptureMakesIt) {
  const fs::path root = fs::temp_directory_path() / ("demo_x_f12_" + std::to_string(getpid()));
  const fs::path work = root / "work";
  const fs::path pictures = root / "pictures";
  fs::remove_all(root);
  fs::create_directories(work);
  fs::create_directories(pictures);
  fs::create_directory_symlink(fs::path(DEMO_RUN_DIR) / "data", work / "data");

  const DemoChild child = StartDemo(work, {{"XDG_PICTURES_DIR", pictures.string()}}, {"--window", "--no-sound"});
  ASSERT_GT(child.pid, 0);
  std::set<std::string> seen;
  const std::string window = WaitForDemoWindow(&seen);
  ASSERT_FALSE(window.empty()) << "no demo window with the focus: " << Windows() << " demo: " << Stop(child);

  struct Saved {
    std::string time;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<Saved> saves;
  for (const fs::path& folder : {work, pictures}) {
    SCOPED_TRACE(folder.string());
    if (folder == pictures) fs::remove_all(work);
    ASSERT_TRUE(RunOnX(server, "xdotool key --window " + window + " F12").ok);
    const std::size_t linesBefore = saves.size();
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (line.empty() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      std::istringstream out(ReadTextFile(child.outputFile));
      std::size_t complete = 0;
      for (std::string l; std::getline(out, l) && out.good();) {
        if (complete++ == linesBefore) line = l;
      }
    }
    const std::string prefix = "Saved " + (folder / "modi-demo-").string();
    ASSERT_EQ(line.rfind(prefix, 0), 0u) << line << " demo: " << Stop(child);
    const std::string path = line.substr(6);
    const std::string name = fs::path(path).filename().string();  // modi-demo-<T>.png
    const std::string time = name.substr(10, name.size() - 14);
    ASSERT_FALSE(time.empty());
    ASSERT_EQ(time.find_first_not_of("0123456789"), std::string::npos) << path;
    saves.push_back({time, ReadFileBytes(path)});
  }

  EXPECT_TRUE(RunOnX(server, "xdotool key --window " + window + " Escape").ok);
  const Ended ended = WaitForEnd(child, 60);
  EXPECT_EQ(ended.code, 0) << ended.errors;
  EXPECT_EQ(ended.errors, "");

  for (const Saved& saved : saves) {
    SCOPED_TRACE("DemoTime " + saved.time);
    const fs::path captured = root / "captured.png";
    const pid_t capture = StartDemoProcess({DEMO_RUN_DIR "/demo-capture",
                                            DEMO_RUN_DIR,
                                            {},
                                            {{"ASAN_OPTIONS", "detect_leaks=0"}},
                                            (root / "capture.err").string(),
                                            {"frame", saved.time, captured.string()}});
    ASSERT_GT(capture, 0);
    ASSERT_EQ(WaitForDemoExit(capture, 60), 0) << ReadTextFile((root / "capture.err").string());
    EXPECT_FALSE(saved.bytes.empty());
    EXPECT_TRUE(saved.bytes == ReadFileBytes(captured.string())) << "differs from demo-capture frame " << saved.time;
  }
  fs::remove_all(root);
}

}  // namespace
