// The name the capture tool goes by in its messages and usage: the name it was
// started as (demo-capture in a build folder, modi-demo-capture where installed).
#pragma once

// Takes the name from the program's argv[0] (its last path part). Called first
// thing in main; until then, and for an empty argv[0], it is "demo-capture".
void SetToolName(const char* argv0);
const char* ToolName();
