#pragma once
// The voice read from a file in place of the microphone, for runs without
// one (the two-process test): `vo_strCaptureFile` names a file of raw 16-bit
// little-endian mono 16 kHz samples, played into the recording in real time
// and from the start again at its end. Set on the command line only: what
// it names is sent to the other players, so neither the console nor
// content may point it at a file.

#include "Engine/Base/Text/String.h"

extern CString vo_strCaptureFile;

// Feeds the named file through the store's capture hook when the variable
// is set (the voice's start calls it); an unreadable file logs one error
// line and leaves the recording as it was.
void voApplyCaptureFile(void);
