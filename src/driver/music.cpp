// Placeholder until the sound layer lands: the demo runs silent.
#include "driver/music.h"

void OpenMusic() {}
void PlayMusic() {}
void FadeOutMusic() {}
void CloseMusic() {}
