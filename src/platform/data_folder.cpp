#include "platform/data_folder.h"

#include <SDL.h>
#include <sys/stat.h>

#include "platform/file_reader.h"

namespace {

// Where `make install` put the files, when the build did not say.
#ifndef DEMO_INSTALLED_DATA_DIR
#define DEMO_INSTALLED_DATA_DIR "/usr/local/share/modi-demo"
#endif

std::string EndingInSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

bool HasEntry(const std::string& folder, const char* name) {
  struct stat status;
  return stat((folder + name).c_str(), &status) == 0;
}

// The executable's folder, ending in '/'; empty when SDL cannot tell.
std::string ProgramFolder() {
  char* base = SDL_GetBasePath();
  if (base == nullptr) return {};
  std::string folder = EndingInSlash(base);
  SDL_free(base);
  return folder;
}

}  // namespace

std::vector<std::string> FoldersAfterTheWorkingOne(const std::string& programFolder,
                                                   const std::string& installedFolder) {
  std::vector<std::string> folders;
  if (!programFolder.empty()) {
    const std::string program = EndingInSlash(programFolder);
    folders.push_back(program);
    folders.push_back(program + "../share/modi-demo/");
  }
  if (!installedFolder.empty()) folders.push_back(EndingInSlash(installedFolder));
  return folders;
}

int FirstFolderWith(const std::vector<std::string>& folders, const char* marker) {
  for (std::size_t i = 0; i < folders.size(); ++i) {
    if (HasEntry(folders[i], marker)) return static_cast<int>(i);
  }
  return -1;
}

std::string UseFolderWith(const char* marker) {
  // An entry of any kind in the working folder keeps it: whatever it is, it is
  // the one the viewer put there, and reading it tells whether it will do.
  if (HasEntry("", marker)) return {};
  const std::vector<std::string> folders = FoldersAfterTheWorkingOne(ProgramFolder(), DEMO_INSTALLED_DATA_DIR);
  const int found = FirstFolderWith(folders, marker);
  if (found < 0 || !ReadFilesFrom(folders[static_cast<std::size_t>(found)].c_str())) return {};
  return folders[static_cast<std::size_t>(found)];
}
