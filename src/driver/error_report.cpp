#include "driver/error_report.h"

#include <cstdio>
#include <cstdlib>

#include "driver/music.h"

// Placeholder until the system layer lands.
void ShowErrorAndExit(const char* text) {
  std::fprintf(stderr, "Error: %s\n", text);
  CloseMusic();
  std::exit(0);
}
