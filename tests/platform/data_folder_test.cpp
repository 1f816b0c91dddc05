// Where the files are read from: the folders looked in after the working one,
// which of them is taken, and relative names read from the folder taken.
#include "platform/data_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "jpeg_fixtures.h"
#include "platform/file_reader.h"

namespace {

TEST(DataFolder, AfterTheWorkingFolderComeTheProgramsFolderItsShareAndTheInstalledOne) {
  using Folders = std::vector<std::string>;
  EXPECT_EQ(FoldersAfterTheWorkingOne("/opt/demo/bin", "/usr/share/modi-demo"),
            (Folders{"/opt/demo/bin/", "/opt/demo/bin/../share/modi-demo/", "/usr/share/modi-demo/"}));
  EXPECT_EQ(FoldersAfterTheWorkingOne("/opt/demo/bin/", "/usr/share/modi-demo/"),
            (Folders{"/opt/demo/bin/", "/opt/demo/bin/../share/modi-demo/", "/usr/share/modi-demo/"}));
  // A program that cannot tell where it lies still finds an installed copy.
  EXPECT_EQ(FoldersAfterTheWorkingOne("", "/usr/share/modi-demo"), (Folders{"/usr/share/modi-demo/"}));
}

TEST(DataFolder, TheFirstFolderWithAnEntryOfThatNameIsTaken) {
  ScratchFolder scratch;
  for (const char* name : {"none", "file", "directory", "dangling", "second"}) mkdir(scratch.File(name).c_str(), 0700);
  WriteFile(scratch.File("file/modi.xm"), {1, 2, 3});
  mkdir(scratch.File("directory/modi.xm").c_str(), 0700);
  ASSERT_EQ(symlink("nothing-here", scratch.File("dangling/modi.xm").c_str()), 0);
  WriteFile(scratch.File("second/modi.xm"), {});
  const auto folder = [&](const char* name) { return scratch.File(name) + "/"; };
  const struct {
    std::vector<std::string> folders;
    int taken;
  } cases[] = {
      {{}, -1},
      {{folder("none")}, -1},
      {{folder("none"), folder("file"), folder("second")}, 1},
      {{folder("second"), folder("file")}, 0},
      // Whatever the entry is, the folder that has it is taken; reading it then
      // tells whether it will do, as it would in the working folder.
      {{folder("directory"), folder("file")}, 0},
      // A link to nothing is no entry to read.
      {{folder("dangling"), folder("none"), folder("second")}, 2},
      {{scratch.File("not-there/"), folder("file")}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.folders));
    EXPECT_EQ(FirstFolderWith(c.folders, "modi.xm"), c.taken);
  }
}

TEST(DataFolder, RelativeNamesAreReadFromTheFolderTakenAndAbsoluteOnesAsTheyAre) {
  ScratchFolder working, files;
  WorkingFolder inside(working.Path);
  WriteFile(working.File("f"), {'w'});
  WriteFile(files.File("f"), {'d', 'd'});
  FileReadRules rules;
  rules.MaxSize = 16;
  FileBytes bytes;
  ASSERT_TRUE(ReadRegularFile("f", rules, &bytes));
  EXPECT_EQ(bytes.Size, 1u);

  EXPECT_FALSE(ReadFilesFrom(files.File("not-there").c_str()));
  EXPECT_FALSE(ReadFilesFrom(files.File("f").c_str()));  // a file is no folder
  ASSERT_TRUE(ReadRegularFile("f", rules, &bytes));
  EXPECT_EQ(bytes.Size, 1u) << "a folder that cannot be opened changes nothing";

  ASSERT_TRUE(ReadFilesFrom(files.Path.c_str()));
  ASSERT_TRUE(ReadRegularFile("f", rules, &bytes));
  EXPECT_EQ(bytes.Size, 2u);
  ASSERT_TRUE(ReadRegularFile(working.File("f").c_str(), rules, &bytes));
  EXPECT_EQ(bytes.Size, 1u);
  ASSERT_TRUE(ReadFilesFrom(working.Path.c_str()));
}

}  // namespace
