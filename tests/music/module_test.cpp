// The committed modi.xm: made by the music tool, a sound module both players
// read alike, of the intended length, neither silent nor clipping, looping on.
// libopenmpt plays it as the demo does (MusicPlayback).
#include <gtest/gtest.h>
#include <libopenmpt/libopenmpt.h>
#include <xmp.h>

#include <string>
#include <vector>

#include "driver/music_module.h"
#include "file_bytes.h"
#include "level_meter.h"
#include "openmpt_render.h"
#include "platform/sound_layer_module.h"
#include "sample_synth.h"
#include "song.h"
#include "sound_measures.h"

namespace {

constexpr int Rate = SoundMixRate;
// 15 orders of 64 rows, 6 ticks a row at 100 beats a minute (25 ms a tick).
constexpr double RowSeconds = 6 * 0.025;
constexpr double ExpectedSeconds = 15 * 64 * RowSeconds;
constexpr int ExpectedChannels = 18;

const std::string CommittedModule = std::string(DEMO_SOURCE_DIR) + "/assets/modi.xm";

struct Player {
  openmpt_module* Module = nullptr;
  explicit Player(const std::vector<unsigned char>& bytes) {
    Module = CreateModulePlayer(bytes.data(), bytes.size(), MusicPlayback);
  }
  ~Player() { openmpt_module_destroy(Module); }
  // Renders `seconds` of interleaved stereo; stops early if the module ends.
  std::vector<float> Render(double seconds) { return RenderStereo(Module, Rate, seconds); }
};

TEST(MusicModule, TheToolMakesTheCommittedFileByteForByte) {
  const std::vector<unsigned char> committed = ReadFileBytes(CommittedModule);
  const std::vector<std::uint8_t> made = BuildModiXm();
  ASSERT_FALSE(committed.empty()) << CommittedModule;
  EXPECT_LT(committed.size(), 600u * 1024u);
  ASSERT_EQ(made.size(), committed.size());
  EXPECT_TRUE(std::equal(made.begin(), made.end(), committed.begin()));
}

TEST(MusicModule, LoadsAsAnXmOfTheExpectedLengthAndChannels) {
  Player player(ReadFileBytes(CommittedModule));
  ASSERT_NE(player.Module, nullptr);
  const char* type = openmpt_module_get_metadata(player.Module, "type");
  EXPECT_STREQ(type, "xm");
  openmpt_free_string(type);
  EXPECT_EQ(openmpt_module_get_num_channels(player.Module), ExpectedChannels);
  EXPECT_NEAR(openmpt_module_get_duration_seconds(player.Module), ExpectedSeconds, 0.05);
  EXPECT_GE(ExpectedSeconds, 120.0);
  EXPECT_LE(ExpectedSeconds, 240.0);
}

TEST(MusicModule, ARenderedMinuteIsNeitherSilentNorClippingAndIsStereo) {
  Player player(ReadFileBytes(CommittedModule));
  ASSERT_NE(player.Module, nullptr);
  const std::vector<float> minute = player.Render(60.0);
  ASSERT_EQ(minute.size(), 60u * Rate * 2);
  const Levels all = MeasureLevels(minute.data(), minute.size() / 2);
  EXPECT_LT(Decibels(all.Peak), -1.0) << "peak " << Decibels(all.Peak) << " dBFS";
  EXPECT_GT(Decibels(all.Rms), -24.0) << "rms " << Decibels(all.Rms) << " dBFS";
  EXPECT_LT(Decibels(all.Rms), -12.0) << "rms " << Decibels(all.Rms) << " dBFS";
  EXPECT_GT(Decibels(all.SideRms), Decibels(all.Rms) - 20.0) << "left and right are nearly the same";
  // No silent stretch: every second has sound from the very start.
  for (int second = 0; second < 60; ++second) {
    const Levels s = MeasureLevels(minute.data() + 2 * second * Rate, Rate);
    EXPECT_GT(Decibels(s.Rms), -40.0) << "second " << second;
  }
}

TEST(MusicModule, LoopsBackToItsStartWithoutAGapOrAJump) {
  Player player(ReadFileBytes(CommittedModule));
  ASSERT_NE(player.Module, nullptr);
  const std::vector<float> all = player.Render(ExpectedSeconds + 10.0);
  ASSERT_EQ(all.size() / 2, static_cast<std::size_t>((ExpectedSeconds + 10.0) * Rate)) << "stopped at the end";
  // The largest step between neighbouring samples during the song, and around the loop.
  const std::size_t loop = static_cast<std::size_t>(ExpectedSeconds * Rate);
  float songStep = 0.0f, loopStep = 0.0f;
  for (std::size_t i = 2; i < all.size(); ++i) {
    const float step = std::fabs(all[i] - all[i - 2]);
    const std::size_t frame = i / 2;
    if (frame + Rate / 20 > loop && frame < loop + Rate / 20) {
      loopStep = std::fmax(loopStep, step);
    } else if (frame < loop) {
      songStep = std::fmax(songStep, step);
    }
  }
  EXPECT_LE(loopStep, songStep);
  for (std::size_t from = loop - Rate; from < loop + Rate; from += Rate / 10) {
    EXPECT_GT(Decibels(MeasureLevels(all.data() + 2 * from, Rate / 10).Rms), -40.0)
        << "quiet at " << static_cast<double>(from) / Rate << " s";
  }
}

// The other common XM player reads the module alike: the same length, and the
// first minute at a comparable level without clipping.
TEST(MusicModule, PlaysAlikeInLibxmp) {
  Player player(ReadFileBytes(CommittedModule));
  ASSERT_NE(player.Module, nullptr);
  const Levels reference = MeasureLevels(player.Render(60.0).data(), 60 * Rate);

  xmp_context xmp = xmp_create_context();
  ASSERT_EQ(xmp_load_module(xmp, const_cast<char*>(CommittedModule.c_str())), 0);
  ASSERT_EQ(xmp_start_player(xmp, Rate, 0), 0);
  xmp_frame_info info{};
  xmp_get_frame_info(xmp, &info);
  EXPECT_NEAR(info.total_time / 1000.0, ExpectedSeconds, 0.2);
  std::vector<std::int16_t> pcm(60 * Rate * 2);
  ASSERT_EQ(xmp_play_buffer(xmp, pcm.data(), static_cast<int>(pcm.size() * 2), 1), 0);
  xmp_end_player(xmp);
  xmp_release_module(xmp);
  xmp_free_context(xmp);

  std::vector<float> other(pcm.size());
  for (std::size_t i = 0; i < pcm.size(); ++i) other[i] = pcm[i] / 32768.0f;
  const Levels levels = MeasureLevels(other.data(), 60 * Rate);
  EXPECT_NEAR(Decibels(levels.Rms), Decibels(reference.Rms), 4.0);
  EXPECT_LT(levels.Peak, 32767.0 / 32768.0) << "libxmp clips";
}

// What the mix is meant to sound like, measured on the whole rendered loop as the
// demo plays it: full but with headroom (libxmp plays the same module louder and
// must not clip either), a stereo image that uses both sides, and enough in the
// upper middle to sound bright rather than muffled.
TEST(MusicModule, TheWholeLoopIsLoudWideAndBright) {
  Player player(ReadFileBytes(CommittedModule));
  ASSERT_NE(player.Module, nullptr);
  const std::vector<float> loop = player.Render(ExpectedSeconds);
  const SoundMeasures m = MeasureSound(loop.data(), loop.size() / 2, Rate);
  EXPECT_GT(ToDecibels(m.Rms), -16.0) << "rms " << ToDecibels(m.Rms) << " dBFS";
  EXPECT_LT(ToDecibels(m.Rms), -13.5) << "rms " << ToDecibels(m.Rms) << " dBFS";
  EXPECT_LE(ToDecibels(m.Peak), -1.0) << "peak " << ToDecibels(m.Peak) << " dBFS";
  EXPECT_GE(ToDecibels(m.SideToMid), -9.0) << "side/mid " << ToDecibels(m.SideToMid) << " dB";
  EXPECT_GT(m.Centroid, 600.0) << "spectral centroid " << m.Centroid << " Hz";
  EXPECT_GT(PowerToDecibels(m.PresenceShare), -13.0) << "1-4 kHz " << PowerToDecibels(m.PresenceShare) << " dB";
}

// The low end stays in the middle: the bass and the kick play without panning.
TEST(MusicModule, TheBassAndTheKickStayCentred) {
  const XmModule song = ComposeModiSong();
  for (const XmPattern& pattern : song.Patterns) {
    for (const XmCell& cell : pattern.Cells) {
      if (cell.Instrument != Bass && cell.Instrument != KickDrum) continue;
      EXPECT_NE(cell.Effect, 0x8) << "instrument " << int{cell.Instrument} << " panned";
    }
  }
  EXPECT_EQ(song.Instruments[Bass - 1].Panning, 128);
  EXPECT_EQ(song.Instruments[KickDrum - 1].Panning, 128);
}

// When each instrument first plays, counted in rows through the order list: the
// tune's hook comes in early, the drums under it, and the bells only later, as
// something new.
TEST(MusicModule, InstrumentsEnterInTime) {
  const XmModule song = ComposeModiSong();
  auto firstSeconds = [&](int instrument) {
    for (std::size_t order = 0; order < song.Orders.size(); ++order) {
      const XmPattern& pattern = song.Patterns[static_cast<std::size_t>(song.Orders[order])];
      const std::size_t channels = pattern.Cells.size() / static_cast<std::size_t>(pattern.Rows);
      for (std::size_t i = 0; i < pattern.Cells.size(); ++i) {
        const XmCell& cell = pattern.Cells[i];
        if (cell.Instrument == instrument && cell.Note != 0 && cell.Note != XmKeyOff) {
          return (static_cast<double>(order) * pattern.Rows + static_cast<double>(i / channels)) * RowSeconds;
        }
      }
    }
    return -1.0;
  };
  const struct {
    int Instrument;
    double From, To;  // seconds
  } cases[] = {
      {Pad, 0.0, 0.0},
      {Keys, 0.0, 1.0},
      {Lead, 0.0, 20.0},
      {LeadDouble, 0.0, 20.0},
      {KickDrum, 0.0, 20.0},
      {SnareDrum, 0.0, 30.0},
      {Bell, 40.0, ExpectedSeconds},
  };
  for (const auto& c : cases) {
    const double at = firstSeconds(c.Instrument);
    EXPECT_GE(at, c.From) << "instrument " << c.Instrument;
    EXPECT_LE(at, c.To) << "instrument " << c.Instrument;
  }
}

}  // namespace
