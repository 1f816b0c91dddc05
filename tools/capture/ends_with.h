// Whether a file name ends in a given extension, for the capture's commands that
// choose what to write by the name they are given.
#pragma once

#include <cstring>

// True when the last characters of `text` are `suffix`: every text ends with the
// empty suffix, and a text that is the suffix alone ends with it too.
inline bool EndsWith(const char* text, const char* suffix) {
  const std::size_t length = std::strlen(text), suffixLength = std::strlen(suffix);
  return length >= suffixLength && std::memcmp(text + length - suffixLength, suffix, suffixLength) == 0;
}
