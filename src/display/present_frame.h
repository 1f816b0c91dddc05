// Showing the finished FrameBuffer: once a frame, after the scene has drawn it.
#pragma once

// Locks the back buffer, converts the FrameBuffer into it, unlocks it and flips
// it to the screen. Failures go to the debugger output and never stop the demo.
void PresentFrame();
