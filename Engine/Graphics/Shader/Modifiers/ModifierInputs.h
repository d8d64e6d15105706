#pragma once
// What the modifier kinds share: the parameter a gradient or curve is read
// at (a looping phase of the current time, or a named input another
// modifier wrote into the current layer), and the stable random number of
// one modifier.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"

class CShaderModifier;

// The FLOAT override of that name in the current modifier layer; 0 when
// the layer holds none.
FLOAT shaReadModifierInput(const IDENT &idInput);
// Without an input name: the phase of the current time in a loop of
// fLoopPeriod seconds (0 without a loop). With one: the input, wrapped into
// the loop and divided by it when the loop is positive.
FLOAT shaGetModifierParameter(const IDENT &idInput, FLOAT fLoopPeriod);
// The modifier's reproducible random number in [0, 1), by its serial so
// that animations repeat from run to run.
FLOAT shaGetModifierRandom(const CShaderModifier &sm);
