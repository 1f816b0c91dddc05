/*
 * Finds an executable by walking the colon-separated entries of PATH, and reads what a shell
 * command prints through a pipe, so tests can look for tools that may be absent and query them.
 */
#include "installed_programs.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

std::string FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  const std::string dirs = path ? path : "";
  // Using <= lets a trailing colon give one last empty entry, and an empty entry stands for the
  // current directory, so a PATH of "/bin:" also tries "./program".
  for (std::size_t start = 0; start <= dirs.size();) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const std::string candidate = (end > start ? dirs.substr(start, end - start) : ".") + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return "";
}

std::string CommandOutput(const std::string& command) {
  std::string out;
  if (std::FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
  }
  return out;
}
