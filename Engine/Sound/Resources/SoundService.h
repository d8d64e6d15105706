#pragma once
// The service "Sound": while it runs, the WAV file type is registered, the
// sound resources are offered for editing ("Sound", "*.wav;*.mp3;*.ogg")
// and "CBaseSound" and "CStaticSound" have the built-in default sound. The
// voice definitions' file type and class come and go with it.

void svcStartSound(void);
void svcStopSound(void);
