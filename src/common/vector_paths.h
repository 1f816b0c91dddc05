// Vector paths: how the pixel loops (frame conversion, focus blur, glyph blend,
// JPEG pixels) use the processor's vector instructions.
//
// Each of them follows one pattern:
//   - an enum of its paths, Plain (portable C++) first, and an array listing
//     every path slowest first (tests and benchmarks loop over it);
//   - a table of its functions per path, and the plain twin always built;
//   - <X>PathAvailable(path), from CpuHas() below, <X>PathName(path), and an
//     entry <X>With(path, ...) that tests and benchmarks name;
//   - the default entry taking <X>BestPath(), the fastest available path,
//     chosen once.
// Each path's vector code lives in its own file, named for its instruction set,
// wrapped in `#if DEMO_VECTOR_X86`, so that a build for another processor (for
// instance WebAssembly) compiles it out and runs the plain paths without any
// change to the sources. A WebAssembly SIMD path would add its enumerator,
// its file under `#if DEMO_VECTOR_WASM`, and a CpuFeature here.
#pragma once

#include <cstddef>

// x86 vector paths: SSE2 is in the compiler's baseline (every x86-64), and the
// faster instruction sets are taken at run time through target attributes on
// the functions that use them.
#if defined(__x86_64__) || (defined(__i386__) && defined(__SSE2__))
#define DEMO_VECTOR_X86 1
#define DEMO_TARGET_SSSE3 __attribute__((target("ssse3")))
#define DEMO_TARGET_AVX2 __attribute__((target("avx2")))
#else
#define DEMO_VECTOR_X86 0
#endif

// The instruction sets that vector paths use.
enum class CpuFeature {
  Sse2,
  Ssse3,
  Avx2,
};

// Whether the processor running the program has `feature` and this build has
// vector paths for it: always false on other processors.
inline bool CpuHas(CpuFeature feature) {
#if DEMO_VECTOR_X86
  __builtin_cpu_init();  // so that the answer holds also in static constructors
  switch (feature) {
    case CpuFeature::Sse2:
      return __builtin_cpu_supports("sse2");
    case CpuFeature::Ssse3:
      return __builtin_cpu_supports("ssse3");
    case CpuFeature::Avx2:
      return __builtin_cpu_supports("avx2");
  }
#endif
  (void)feature;
  return false;
}

// The last of `paths` (every path of one effect, slowest first, Plain first)
// that `available` accepts.
template <typename Path, std::size_t Count>
Path FastestAvailablePath(const Path (&paths)[Count], bool (*available)(Path)) {
  for (std::size_t i = Count; i-- > 1;) {
    if (available(paths[i])) return paths[i];
  }
  return paths[0];
}
