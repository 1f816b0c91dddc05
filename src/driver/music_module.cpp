#include "driver/music_module.h"

namespace {

// Playing starts from the module's first order, with a clean player state.
constexpr int FirstOrder = 0;
constexpr bool ResetPlayer = true;

}  // namespace

bool LoadMusic() { return SoundLoadModule(MusicFile, MusicPlayback); }

bool PlayMusic() { return SoundPlay(FirstOrder, ResetPlayer); }
