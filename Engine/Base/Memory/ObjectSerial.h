#pragma once
// Per-object serial numbers. Keys and identities that name an object across
// frames (renderables, lights, canvases, textures, rendering domains) fold
// its serial rather than its address: a serial is never reused in a run, so
// a new object at a freed address cannot inherit an old key, and a run draws
// the same keys on every run.

#include "Engine/Base/Types.h"

// The next serial of the program: 1, 2, 3, ... (never 0). Any thread.
ULONG memNewObjectSerial(void);

// The standard CRC-32 (reflected polynomial 0xEDB88320): begin with
// CRC32_INITIAL, fold values in, and finish with crcFinish (one's complement).
#define CRC32_INITIAL 0xFFFFFFFFUL
ULONG crcFoldBytes(ULONG ulCRC, const UBYTE *pub, INDEX ctBytes);
// Folds the four bytes of a 32-bit value, most significant first.
ULONG crcFoldULONG(ULONG ulCRC, ULONG ulValue);
inline ULONG crcFinish(ULONG ulCRC) { return ~ulCRC; }
