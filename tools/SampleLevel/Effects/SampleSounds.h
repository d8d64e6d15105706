#pragma once
// The sample level's placed sounds, built in code: the sample content's hum,
// which plays by itself beside the crate from the level's start.

#include "Engine/Base/Types.h"

class CResourceFile;
class CStaticSoundEntity;
class CWorld;

// Where the sample archive keeps the hum (a one-second loop).
#define SMP_HUM_FILE "Content/BrovikVimo/Sounds/Sample/Hum.wav"

// A stand-in of the hum's file, so that the level names the sound by that
// file; the caller deletes it after the level is written.
CResourceFile *smpNewHumFile(void);
// The hum beside the crate, looping under Autoplay, with that entity ID.
CStaticSoundEntity *smpAddHum(CWorld *pwo, CResourceFile *prfHum, ULONG ulEntityID);
