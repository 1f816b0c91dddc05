// A structural check of an XM (FastTracker II) module held in memory, made before
// the module is handed to the player: the player itself loads cut-off files
// leniently and would play a truncated module with its missing samples silent.
#pragma once

#include <cstddef>

// True when `data` starts with the XM signature and every pattern, instrument
// and sample the headers announce lies wholly inside the `size` bytes.
bool XmModuleIsComplete(const unsigned char* data, std::size_t size);
