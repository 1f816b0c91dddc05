// Where the program's files (the music module and data/) are read from. The
// working folder comes first, as it always has; a copy that was installed, or
// is run from another folder, is found in the folders that come after it.
#pragma once

#include <string>
#include <vector>

// The folders looked in after the working folder, in order, for a program whose
// executable lies in `programFolder` (empty when unknown):
//   - `programFolder` itself (a build folder, an unpacked copy);
//   - `programFolder`/../share/modi-demo (an installed tree, even one that was
//     moved or staged under another prefix since);
//   - `installedFolder`, the data folder of the prefix the program was built for.
// Every folder ends in '/'.
std::vector<std::string> FoldersAfterTheWorkingOne(const std::string& programFolder,
                                                   const std::string& installedFolder);

// The index of the first of `folders` that has an entry named `marker` (of any
// kind, as long as it resolves); -1 when none has.
int FirstFolderWith(const std::vector<std::string>& folders, const char* marker);

// When the working folder has no entry named `marker`, the first of the folders
// after it that has one becomes the folder that relative file names are read
// from (ReadFilesFrom). When none has, nothing changes: the working folder stays,
// and reading `marker` fails there as it would have. Returns the folder taken,
// empty for the working folder. Called at start-up, before any file is read.
std::string UseFolderWith(const char* marker);
