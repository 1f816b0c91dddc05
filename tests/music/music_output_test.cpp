// The music through the real sound layer on SDL's headless audio drivers, with
// the recording fake of the system layer: the sound written by the disk driver,
// and the failure texts for a bad modi.xm and for no usable audio driver.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "driver/music.h"
#include "fake_log.h"
#include "fake_system.h"
#include "file_bytes.h"
#include "level_meter.h"

namespace {

constexpr int Rate = SoundMixRate;

// A folder of its own holding "modi.xm" with the given bytes (none: no file).
std::string FolderWithModule(const std::string& name, const std::vector<unsigned char>* bytes) {
  const std::string folder = ::testing::TempDir() + "music-" + std::to_string(getpid()) + "-" + name;
  mkdir(folder.c_str(), 0755);
  std::remove((folder + "/modi.xm").c_str());
  if (bytes != nullptr) WriteFileBytes(folder + "/modi.xm", *bytes);
  return folder;
}

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

class MusicOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeLogReset();
    FakeSystemReset();
  }
};

// What the disk driver wrote: interleaved stereo floats, as the device was opened.
std::vector<float> ReadSound(const std::string& path) {
  const std::vector<unsigned char> bytes = ReadFileBytes(path);
  std::vector<float> sound(bytes.size() / sizeof(float));
  if (!sound.empty()) std::memcpy(sound.data(), bytes.data(), sound.size() * sizeof(float));
  return sound;
}

TEST_F(MusicOutput, TheModulePlaysToTheDiskDriverSilentUntilPlayed) {
  const std::string out = ::testing::TempDir() + "music-disk-" + std::to_string(getpid()) + ".raw";
  std::remove(out.c_str());
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);

  OpenMusic();  // from the runnable folder, beside the committed modi.xm
  Pause(400);
  PlayMusic();
  Pause(2500);
  FadeOutMusic();
  CloseMusic();
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");

  const std::vector<float> sound = ReadSound(out);
  const std::size_t frames = sound.size() / 2;
  ASSERT_GT(frames, static_cast<std::size_t>(Rate)) << "the disk driver wrote too little";
  // The output ran before the music was played: it starts with silence.
  std::size_t silent = 0;
  while (silent < frames && sound[2 * silent] == 0.0f && sound[2 * silent + 1] == 0.0f) ++silent;
  EXPECT_GT(silent, static_cast<std::size_t>(Rate / 10));
  EXPECT_LT(silent, frames);
  const Levels music = MeasureLevels(sound.data() + 2 * silent, frames - silent);
  EXPECT_GT(Decibels(music.Rms), -35.0) << "silent music";
  EXPECT_LT(music.Peak, 1.0) << "clipping";
  EXPECT_EQ(FakeLogText().find("MessageBox"), std::string::npos) << FakeLogText();
  std::remove(out.c_str());
}

struct BadModule {
  const char* what;
  int keep;  // bytes of the committed module kept; -1: no file, -2: garbage
};

class MusicBadModule : public MusicOutput, public ::testing::WithParamInterface<BadModule> {};

void PrintTo(const BadModule& b, std::ostream* out) { *out << b.what; }

TEST_P(MusicBadModule, SaysItCannotPlayTheFile) {
  const std::vector<unsigned char> committed = ReadFileBytes("modi.xm");
  ASSERT_FALSE(committed.empty()) << "run from the runnable folder";
  std::vector<unsigned char> bytes;
  if (GetParam().keep >= 0) bytes.assign(committed.begin(), committed.begin() + GetParam().keep);
  if (GetParam().keep == -2) bytes.assign(committed.size(), 0x5A);
  const std::string folder = FolderWithModule(GetParam().what, GetParam().keep == -1 ? nullptr : &bytes);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_EXIT(
      {
        if (chdir(folder.c_str()) != 0) std::_Exit(3);
        OpenMusic();
      },
      ::testing::ExitedWithCode(0), "^ShowCursor 1\nMessageBox Error: Can't play the file\nExitProcess 0\n$");
  unsetenv("SDL_AUDIODRIVER");
  std::remove((folder + "/modi.xm").c_str());
  rmdir(folder.c_str());
}

INSTANTIATE_TEST_SUITE_P(Files, MusicBadModule,
                         ::testing::Values(BadModule{"missing", -1}, BadModule{"empty", 0},
                                           BadModule{"header-only", 336}, BadModule{"truncated", 200000},
                                           BadModule{"garbage", -2}),
                         [](const ::testing::TestParamInfo<BadModule>& p) {
                           std::string name = p.param.what;
                           for (char& c : name) c = c == '-' ? '_' : c;
                           return name;
                         });

TEST_F(MusicOutput, NoUsableAudioDriverCannotInitializeTheDevice) {
  setenv("SDL_AUDIODRIVER", "nonexistent", 1);
  EXPECT_EXIT(OpenMusic(), ::testing::ExitedWithCode(0),
              "^ShowCursor 1\nMessageBox Error: Can't initialize device\nExitProcess 0\n$");
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
