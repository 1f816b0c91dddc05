// The ways the focus blur can run. They all give the same bytes; FocusBlur picks
// the fastest that the processor supports. Each takes a radius from 1 to
// MaxBlurRadius and two distinct ScreenWidth x ScreenHeight buffers.
#pragma once

#include <cstdint>

#include "common/demo_types.h"

// Past this radius the reciprocal 65536 / (2 x radius) is 0 and every pixel is 0.
constexpr int MaxBlurRadius = 32768;

inline std::int32_t BlurReciprocal(int radius) { return 65536 / (2 * radius); }

// Plain C++: one row at a time, the four byte lanes taken apart by shifts and masks.
void FocusBlurPlain(int radius, const Pixel32* source, Pixel32* destination);

#if defined(__x86_64__) || defined(__i386__)
#define DEMO_BLUR_X86 1
// SSE2 (every x86-64 processor): four rows at once.
void FocusBlurSse2(int radius, const Pixel32* source, Pixel32* destination);
// AVX2: eight rows at once. Only where CpuHasAvx2().
bool CpuHasAvx2();
void FocusBlurAvx2(int radius, const Pixel32* source, Pixel32* destination);
#endif
