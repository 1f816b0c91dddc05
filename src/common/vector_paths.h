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
// wrapped in `#if DEMO_VECTOR_X86`, so that a build for another processor (for
// instance WebAssembly) compiles it out and runs the plain paths without any
// change to the sources. A WebAssembly SIMD path would add its enumerator,
// its file under `#if DEMO_VECTOR_WASM`, and its rule in VectorPathAvailable.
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
// instruction set and the ones before it; none on other processors.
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
