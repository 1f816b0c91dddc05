// The demo's music: a mellow late-night groove in A minor at 100 beats a minute,
// composed here note by note and put together with the synthesized instruments.
#pragma once

#include <cstdint>
#include <vector>

#include "xm_module.h"

// The whole module: instruments, patterns and the order list.
XmModule ComposeModiSong();

// The module as the bytes of modi.xm.
std::vector<std::uint8_t> BuildModiXm();
