/*
 * Keeps the tool's name for messages: argv[0] after its last slash, unless that part is empty.
 */
#include "tool_name.h"

#include <cstring>

namespace {

const char* Name = "demo-capture";

}  // namespace

void SetToolName(const char* argv0) {
  if (argv0 == nullptr) return;
  const char* slash = std::strrchr(argv0, '/');
  const char* name = slash != nullptr ? slash + 1 : argv0;
  if (*name != '\0') Name = name;
}

const char* ToolName() { return Name; }
