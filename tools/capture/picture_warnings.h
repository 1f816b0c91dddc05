// The demo's pictures for a capture, loaded as the demo loads them.
#pragma once

// Runs LoadAssets from the working folder, then writes a warning to standard
// error for each picture that could not be loaded and so shows black in what is
// captured. The demo itself stays silent about them. False, after saying so on
// standard error, when there is not enough memory for the pictures.
bool LoadPicturesWithWarnings();
