// The WAV files of the video command: the plain header while the sizes fit 32
// bits, RF64 once they do not, and files written through the writer.
#include "wav_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "file_bytes.h"
#include "installed_programs.h"
#include "wav_layout.h"

namespace {

// The most frames whose plain header still fits: 36 + 4 x frames <= 2^32 - 1,
// a little over 24,347 s of sound.
constexpr std::uint64_t MostPlainFrames = 1073741814;

TEST(VideoCaptureWav, HeaderGivesEveryReaderTheSizesThePlainOrRf64LayoutCanHold) {
  const struct {
    const char* what;
    std::uint64_t frames;
    bool wide;
    std::string form;
    std::uint32_t riffSize32, dataSize32;
    std::uint64_t riffSize, dataBytes, dataOffset;
  } cases[] = {
      {"empty", 0, false, "RIFF", 36, 0, 36, 0, 44},
      {"ten seconds", 441000, false, "RIFF", 1764036, 1764000, 1764036, 1764000, 44},
      {"the longest plain", MostPlainFrames, false, "RIFF", 4294967292u, 4294967256u, 4294967292u, 4294967256u, 44},
      {"wide, short so far", 1000, true, "RIFF", 4072, 4000, 4072, 4000, 80},
      {"wide, the longest RIFF", 1073741805, true, "RIFF", 4294967292u, 4294967220u, 4294967292u, 4294967220u, 80},
      {"wide, one frame more", 1073741806, true, "RF64", 0xFFFFFFFFu, 0xFFFFFFFFu, 4294967296u, 4294967224u, 80},
      {"24,348 s", 24348ull * 44100, true, "RF64", 0xFFFFFFFFu, 0xFFFFFFFFu, 4294987272u, 4294987200u, 80},
      {"a day", 86400ull * 44100, true, "RF64", 0xFFFFFFFFu, 0xFFFFFFFFu, 15240960072u, 15240960000u, 80},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::uint8_t> header = WavHeader(c.frames, c.wide);
    ASSERT_EQ(header.size(), c.dataOffset);
    const WavLayout w = ReadWavLayout(header);
    EXPECT_EQ(w.form, c.form);
    EXPECT_EQ(w.riffSize32, c.riffSize32);
    EXPECT_EQ(w.dataSize32, c.dataSize32);
    EXPECT_EQ(w.riffSize, c.riffSize);
    EXPECT_EQ(w.dataBytes, c.dataBytes);
    EXPECT_EQ(w.dataOffset, c.dataOffset);
    EXPECT_EQ(w.sampleCount, c.form == "RF64" ? c.frames : 0u);
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.channels, 2);
    EXPECT_EQ(w.rate, 44100);
    EXPECT_EQ(w.bits, 16);
  }
}

TEST(VideoCaptureWav, HeaderPlainOnlyWhileTheSizesFit32Bits) {
  EXPECT_TRUE(WavFitsPlainHeader(0));
  EXPECT_TRUE(WavFitsPlainHeader(MostPlainFrames));
  EXPECT_FALSE(WavFitsPlainHeader(MostPlainFrames + 1));
  EXPECT_FALSE(WavFitsPlainHeader(1ull << 40));
}

// Written through the writer, the file is its header and the samples as given;
// a file opened for more sound than the plain header can give keeps the room
// for RF64 sizes, and says RIFF while what it holds fits.
TEST(VideoCaptureWav, FileHoldsTheHeaderAndTheSamplesWritten) {
  const std::string path = testing::TempDir() + "wav_writer_" + std::to_string(getpid()) + ".wav";
  std::vector<std::int16_t> samples(2 * 3000);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(i * 37 - 30000);
  for (std::uint64_t planned : {std::uint64_t{3000}, MostPlainFrames + 1}) {
    SCOPED_TRACE(planned);
    WavWriter wav;
    ASSERT_TRUE(WavOpen(wav, path.c_str(), planned));
    ASSERT_TRUE(WavWrite(wav, samples.data(), 1000));
    ASSERT_TRUE(WavWrite(wav, samples.data() + 2000, 2000));
    const WavEnd end = WavClose(wav);
    EXPECT_TRUE(end.complete);

    const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
    const WavLayout w = ReadWavLayout(bytes);
    EXPECT_EQ(w.form, "RIFF");
    EXPECT_EQ(w.dataOffset, planned == 3000 ? 44u : 80u);
    EXPECT_EQ(w.dataBytes, 12000u);
    ASSERT_EQ(bytes.size(), w.dataOffset + 12000);
    for (std::size_t i = 0; i < samples.size(); ++i) {
      const std::size_t at = w.dataOffset + 2 * i;
      ASSERT_EQ(static_cast<std::int16_t>(bytes[at] | bytes[at + 1] << 8), samples[i]) << i;
    }
  }
  std::remove(path.c_str());
}

// ffprobe, where it is installed, takes the length of a long clip's sound from
// the RF64 header: the header alone and a file as long as the sizes say, which
// holds nothing but the header on disk.
TEST(VideoCaptureWav, FfprobeReadsTheLengthOfAnRf64File) {
  const std::string ffprobe = FindOnPath("ffprobe");
  if (ffprobe.empty()) GTEST_SKIP() << "ffprobe is not installed";
  const std::string path = testing::TempDir() + "wav_rf64_" + std::to_string(getpid()) + ".wav";
  for (std::uint64_t seconds : {24348u, 86400u}) {
    SCOPED_TRACE(seconds);
    const std::uint64_t frames = seconds * 44100;
    const std::vector<std::uint8_t> header = WavHeader(frames, true);
    ASSERT_TRUE(WriteFileBytes(path, header));
    ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(header.size() + frames * 4)), 0);
    const std::string probe = "'" + ffprobe +
                              "' -v error -show_entries stream=codec_name,channels,sample_rate,duration -of csv=p=0 '" +
                              path + "'";
    EXPECT_EQ(CommandOutput(probe), "pcm_s16le,44100,2," + std::to_string(seconds) + ".000000\n");
  }
  std::remove(path.c_str());
}

}  // namespace
