// The instruments of the demo's music, synthesized from nothing but arithmetic.
// Only +, -, *, / and the tool's own sine, exponential and noise are used, so
// that every machine makes the same samples to the bit.
#pragma once

#include "xm_module.h"

// The instruments in the module's order (1-based numbers below).
enum MusicInstrument {
  KickDrum = 1,
  SnareDrum,
  ClosedHat,
  OpenHat,
  Crash,
  Riser,
  Bass,
  Pad,
  Keys,
  Lead,
  LeadDouble,  // the lead a little sharp, for the other side
  Bell,
  InstrumentCount = Bell
};

// Every instrument, tuned so that XM note 49 (C-4) sounds at 261.63 Hz and the
// drums play at their own speed on that note.
std::vector<XmInstrument> SynthesizeInstruments();
