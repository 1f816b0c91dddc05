// Vector paths: how the pixel loops (frame conversion, focus blur, glyph blend,
// JPEG pixels) use the processor's vector instructions.
//
// Each of them follows one pattern:
//   - an array <X>Paths of the VectorPaths it has, Plain (portable C++) first
//     and slowest first (tests and benchmarks loop over it);
//   - a table of its functions per path, and the plain twin always built;
//   - an entry <X>With(path, ...) that tests and benchmarks name;
//   - the default entry taking <X>BestPath(), the fastest of its paths that
//     VectorPathAvailable accepts, chosen once.
// Each path's vector code lives in its own file, named for its instruction set,
// wrapped in `#if DEMO_VECTOR_SSE` or `#if DEMO_VECTOR_AVX2`, so that a build
// for another processor compiles it out and runs the plain paths without any
// change to the sources.
#pragma once

#include <cstddef>

// Which vector code this build has:
//   DEMO_VECTOR_SSE   the SSE2 and SSSE3 paths (128-bit words);
//   DEMO_VECTOR_AVX2  the AVX2 paths (256-bit words).
// On x86 SSE2 is in the compiler's baseline (every x86-64), and the faster
// instruction sets are taken at run time through target attributes on the
// functions that use them. In WebAssembly built with SIMD (-msimd128 -mssse3),
// emscripten turns the SSE2 and SSSE3 intrinsics into wasm SIMD instructions,
// which every browser that runs the module has: those paths are always there.
#if defined(__x86_64__) || (defined(__i386__) && defined(__SSE2__))
#define DEMO_VECTOR_SSE 1
#define DEMO_VECTOR_AVX2 1
#define DEMO_VECTOR_X86 1
#define DEMO_TARGET_SSSE3 __attribute__((target("ssse3")))
#define DEMO_TARGET_AVX2 __attribute__((target("avx2")))
#elif defined(__wasm_simd128__) && defined(__SSSE3__)
#define DEMO_VECTOR_SSE 1
#define DEMO_VECTOR_AVX2 0
#define DEMO_VECTOR_X86 0
#define DEMO_TARGET_SSSE3
#else
#define DEMO_VECTOR_SSE 0
#define DEMO_VECTOR_AVX2 0
#define DEMO_VECTOR_X86 0
#endif

// The ways of doing an effect's pixel loop, by the instruction set each needs.
// Every effect has Plain; each has the others that pay for it.
enum class VectorPath {
  Plain,  // portable C++
  Sse2,   // the x86-64 baseline
  Ssse3,  // byte shuffles
  Avx2,   // 256-bit words
};

// Whether the processor running the program can take `path` and this build has
// code for it: Plain always; each x86 path on an x86 processor with its
// instruction set and the ones before it; the SSE2 and SSSE3 paths in a
// WebAssembly build with SIMD; none on other processors.
inline bool VectorPathAvailable(VectorPath path) {
#if DEMO_VECTOR_X86
  __builtin_cpu_init();  // so that the answer holds also in static constructors
  switch (path) {
    case VectorPath::Plain:
      return true;
    case VectorPath::Sse2:
      return __builtin_cpu_supports("sse2");
    case VectorPath::Ssse3:
      return VectorPathAvailable(VectorPath::Sse2) && __builtin_cpu_supports("ssse3");
    case VectorPath::Avx2:
      return VectorPathAvailable(VectorPath::Ssse3) && __builtin_cpu_supports("avx2");
  }
#elif DEMO_VECTOR_SSE
  if (path == VectorPath::Sse2 || path == VectorPath::Ssse3) return true;
#endif
  return path == VectorPath::Plain;
}

// The path's name, as tests and benchmarks print it.
inline const char* VectorPathName(VectorPath path) {
  switch (path) {
    case VectorPath::Plain:
      return "Plain";
    case VectorPath::Sse2:
      return "Sse2";
    case VectorPath::Ssse3:
      return "Ssse3";
    case VectorPath::Avx2:
      return "Avx2";
  }
  return "?";
}

// The last of `paths` (one effect's paths, slowest first, Plain first) that
// VectorPathAvailable accepts.
template <std::size_t Count>
VectorPath FastestAvailablePath(const VectorPath (&paths)[Count]) {
  for (std::size_t i = Count; i-- > 1;) {
    if (VectorPathAvailable(paths[i])) return paths[i];
  }
  return paths[0];
}
