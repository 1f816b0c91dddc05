// The libopenmpt player the sound layer makes for a module file's bytes. The music
// tool and the module's tests make theirs the same way, so that what they measure
// is the module as the demo plays it.
#pragma once

#include <libopenmpt/libopenmpt.h>

#include <cstddef>

#include "platform/sound_layer.h"

// Sets how `module` plays: its volume ramping, and whether it loops forever.
inline void SetModulePlayback(openmpt_module* module, SoundModuleOptions options) {
  // -1: the player's own ramping; 0: none.
  openmpt_module_set_render_param(module, OPENMPT_MODULE_RENDER_VOLUMERAMPING_STRENGTH, options.Ramping ? -1 : 0);
  // -1: start again from the beginning each time the module ends, forever.
  openmpt_module_set_repeat_count(module, options.Loop ? -1 : 0);
}

// A player for the `size` bytes of a module file at `data`, playing as `options`
// say, its log and error reports dropped; null when the player refuses the bytes.
inline openmpt_module* CreateModulePlayer(const void* data, std::size_t size, SoundModuleOptions options) {
  openmpt_module* module = openmpt_module_create_from_memory2(
      data, size, openmpt_log_func_silent, nullptr, openmpt_error_func_ignore, nullptr, nullptr, nullptr, nullptr);
  if (module != nullptr) SetModulePlayback(module, options);
  return module;
}
