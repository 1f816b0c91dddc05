// The built-in chat script: Latin-1 text in CR LF lines with "#" codes.
#pragma once

// The script's bytes, NUL-terminated, and their number without the NUL.
extern const char ChatScript[];
extern const int ChatScriptSize;

// The script may hold at most this many bytes (checked when it is compiled in).
constexpr int ChatScriptCapacity = 65536;
