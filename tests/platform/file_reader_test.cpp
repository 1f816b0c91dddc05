// The shared whole-file reader on regular files: the exact bytes, the size
// bound at its edge, and the look at the first bytes before the rest is read.
#include "platform/file_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "file_bytes.h"
#include "jpeg_fixtures.h"

namespace {

std::vector<std::uint8_t> Counting(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
  return bytes;
}

std::vector<std::uint8_t> Held(const FileBytes& bytes) { return {bytes.Data.get(), bytes.Data.get() + bytes.Size}; }

TEST(FileReader, GivesTheExactBytesUpToTheBoundAndRefusesOneByteMore) {
  ScratchFolder folder;
  const std::string path = folder.File("f");
  struct Case {
    std::size_t size, bound;
    bool read;
  };
  const Case cases[] = {
      {0, 0, true},         {0, 100, true},        {1, 1, true},
      {1, 0, false},        {100, 100, true},      {101, 100, false},
      {70000, 70000, true}, {70001, 70000, false}, {1 << 20, 1 << 20, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << " bytes, bound " << c.bound);
    const std::vector<std::uint8_t> content = Counting(c.size);
    ASSERT_TRUE(WriteFileBytes(path, content));
    FileReadRules rules;
    rules.MaxSize = c.bound;
    FileBytes bytes;
    EXPECT_EQ(ReadRegularFile(path.c_str(), rules, &bytes), c.read);
    if (c.read) {
      EXPECT_NE(bytes.Data, nullptr);
      EXPECT_EQ(Held(bytes), content);
    } else {
      EXPECT_EQ(bytes.Data, nullptr);
      EXPECT_EQ(bytes.Size, 0u);
    }
    FreeFileBytes(&bytes);
  }
}

// What the prefix check was shown, and what it answers.
std::vector<std::uint8_t> Shown;
bool Answer = true;
bool RecordPrefix(const unsigned char* prefix, std::size_t size) {
  Shown.assign(prefix, prefix + size);
  return Answer;
}

TEST(FileReader, ThePrefixCheckSeesTheFirstBytesAndDecidesBeforeTheRestIsRead) {
  ScratchFolder folder;
  const std::string path = folder.File("f");
  struct Case {
    std::size_t size, prefix;
    bool answer;
  };
  const Case cases[] = {
      {1000, 17, true}, {1000, 17, false}, {10, 17, true}, {0, 17, true}, {1000, FilePrefixLimit, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << " bytes, prefix " << c.prefix << ", answer " << c.answer);
    const std::vector<std::uint8_t> content = Counting(c.size);
    ASSERT_TRUE(WriteFileBytes(path, content));
    FileReadRules rules;
    rules.MaxSize = 1 << 20;
    rules.PrefixAccepted = RecordPrefix;
    rules.PrefixSize = c.prefix;
    Answer = c.answer;
    Shown.clear();
    FileBytes bytes;
    EXPECT_EQ(ReadRegularFile(path.c_str(), rules, &bytes), c.answer);
    EXPECT_EQ(Shown, std::vector<std::uint8_t>(content.begin(), content.begin() + std::min(c.size, c.prefix)));
    // The bytes looked at first are the start of what is held, not read twice or lost.
    if (c.answer) {
      EXPECT_EQ(Held(bytes), content);
    } else {
      EXPECT_EQ(bytes.Data, nullptr);
    }
    FreeFileBytes(&bytes);
  }
}

TEST(FileReader, APrefixLongerThanTheReaderLooksAtIsRefused) {
  ScratchFolder folder;
  const std::string path = folder.File("f");
  ASSERT_TRUE(WriteFileBytes(path, Counting(1000)));
  FileReadRules rules;
  rules.MaxSize = 1 << 20;
  rules.PrefixAccepted = RecordPrefix;
  rules.PrefixSize = FilePrefixLimit + 1;
  Answer = true;
  FileBytes bytes;
  EXPECT_FALSE(ReadRegularFile(path.c_str(), rules, &bytes));
  EXPECT_EQ(bytes.Data, nullptr);
}

// The file is cut short after its size was taken and before its body is read
// (the prefix check runs in between): the reader finds fewer bytes than the
// size said and refuses the file instead of handing on a buffer whose end was
// never filled.
std::string FileToCut;
bool CutTheFile(const unsigned char*, std::size_t) { return truncate(FileToCut.c_str(), 500) == 0; }

TEST(FileReader, AFileThatShrinksWhileReadIsRefused) {
  ScratchFolder folder;
  FileToCut = folder.File("f");
  ASSERT_TRUE(WriteFileBytes(FileToCut, Counting(100000)));
  FileReadRules rules;
  rules.MaxSize = 1 << 20;
  rules.PrefixAccepted = CutTheFile;
  rules.PrefixSize = 4;
  FileBytes bytes;
  EXPECT_FALSE(ReadRegularFile(FileToCut.c_str(), rules, &bytes));
  EXPECT_EQ(bytes.Data, nullptr);
}

TEST(FileReader, ReadingAgainReleasesWhatWasHeldAndFreeIsSafeTwice) {
  ScratchFolder folder;
  const std::string path = folder.File("f");
  ASSERT_TRUE(WriteFileBytes(path, Counting(300)));
  FileReadRules rules;
  rules.MaxSize = 1000;
  FileBytes bytes;
  ASSERT_TRUE(ReadRegularFile(path.c_str(), rules, &bytes));
  // The leak checker of the sanitizer build finds the first buffer if it is lost.
  ASSERT_TRUE(ReadRegularFile(path.c_str(), rules, &bytes));
  EXPECT_FALSE(ReadRegularFile(folder.File("missing").c_str(), rules, &bytes));
  EXPECT_EQ(bytes.Data, nullptr);
  FreeFileBytes(&bytes);
  FreeFileBytes(&bytes);
}

}  // namespace
