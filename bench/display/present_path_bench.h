// The present path over the real screen layer, for convert-frame-bench.
#pragma once

#include <string>

// Registers the benchmarks of locking the back buffer, converting the frame
// into it and unlocking it at `bits` and `scale`, with their ratios to
// `memcpyBaseline` (a copy of as many bytes as the conversion moves).
void RegisterPresentPath(int bits, int scale, const std::string& memcpyBaseline);
