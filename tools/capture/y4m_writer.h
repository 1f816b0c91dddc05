// Y4M (YUV4MPEG2) video output: 4:2:0 frames, BT.601 studio range.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "common/demo_types.h"

// Bytes of one frame in 4:2:0: the luma plane and two quarter planes.
constexpr int Y4mFrameBytes = FrameBufferPixels + 2 * (FrameBufferPixels / 4);

// One frame in the stream: its "FRAME\n" marker and its planes.
constexpr int Y4mFrameRecordBytes = 6 + Y4mFrameBytes;

// The stream header for a ScreenWidth x ScreenHeight stream at `fps` frames a
// second.
std::string Y4mHeader(int fps);
// Writes that header.
bool Y4mWriteHeader(std::FILE* out, int fps);

// Converts a FrameBuffer to the 4:2:0 planes in `planes`
// (Y4mFrameBytes bytes): luma from each pixel, chroma from each 2 x 2 block.
void Y4mConvertFrame(const Pixel32* frame, std::uint8_t* planes);

// Writes one converted frame with its frame marker.
bool Y4mWriteFrame(std::FILE* out, const std::uint8_t* planes);
