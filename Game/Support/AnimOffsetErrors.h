#pragma once
// A client that follows a playing time of the server (an animation, a
// growth) corrects its error e = own time - server time a little each step:
// nothing below the network parameters' ignored error (the error is then
// dropped), all of it from the teleported error on, and otherwise the share
// 1 - exp(-dt x melting factor) of the simulation step dt.
//
//   const FLOAT fCorrection = gmCorrectAnimOffsetError(en_fClientOffsetError);
//   // ... move the own time by fCorrection

#include "Engine/Base/Types.h"

// The seconds to add to the own time now; the error takes them too (and is
// 0 when ignored or not a number). The parameters of the global game
// parameters, else their defaults.
FLOAT gmCorrectAnimOffsetError(FLOAT &fError);
