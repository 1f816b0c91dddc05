// The demo's music rendered offline, sample for sample from the module's start,
// looping as the demo loops it.
#pragma once

#include <cstddef>
#include <cstdint>

struct openmpt_module;

struct ModuleRender {
  openmpt_module* module = nullptr;
};

constexpr int RenderRate = 44100;

// Loads the module file at `path` with volume ramping on and endless looping.
// False (with nothing held) when the file is missing or is not a module.
bool ModuleRenderOpen(ModuleRender& render, const char* path);
// Renders `frames` interleaved 16-bit stereo frames at 44100 Hz into `samples`.
void ModuleRenderRead(ModuleRender& render, std::int16_t* samples, std::size_t frames);
// Renders and drops `frames` frames (to start at a later time).
void ModuleRenderSkip(ModuleRender& render, std::uint64_t frames);
void ModuleRenderClose(ModuleRender& render);
