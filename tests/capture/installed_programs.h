// Other programs the capture tests use where they are installed: ffmpeg and
// ffprobe are not on every machine.
#pragma once

#include <string>

// The full path of `program` on PATH; empty when it is not there.
std::string FindOnPath(const std::string& program);

// What a shell command prints on its standard output.
std::string CommandOutput(const std::string& command);
