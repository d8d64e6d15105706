#pragma once
// Shaders whose look needs GPU programs draw on the software device with
// what it offers: one texture on its UV map times one colour, with the
// surface states the shader has set.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"

class CTexture;

// The texture (or the white default without it or its UV map) times the
// colour (four floats, 0..1). Returns the draws made.
INDEX shaDrawTexturedWithoutPrograms(CTexture *ptx, const IDENT &idUVMap, const FLOAT afColor[4]);
