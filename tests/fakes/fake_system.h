// Controls of the fake system layer.
#pragma once

#include <cstdint>

// The tick count the next SystemGetTicks returns, and how far each call moves it on.
void FakeSetTicks(std::uint32_t ticks, std::uint32_t stepPerCall = 0);
// The cursor's display count as the fake keeps it (0 at start).
int FakeCursorCount();
// Forgets the ticks and the cursor count (the call log has FakeLogReset).
void FakeSystemReset();
