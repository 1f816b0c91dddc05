// A renderer that does not hand out its textures' memory, for the real screen
// layer's tests: a program linked with texture_lock_refusal.cpp has its own
// SDL_LockTexture, which is SDL's until it is told to refuse. SDL's calls among
// its own functions do not come here, only the program's.
#pragma once

// From now on SDL_LockTexture refuses (true) or is SDL's own again (false).
void RefuseTextureLocks(bool refuse);
// How many times SDL_LockTexture handed a texture's memory out so far.
int TextureLocksGranted();
