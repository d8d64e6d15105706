#pragma once
// A model's animation remap set: a name maps to one or more variants with
// integer weights, with an optional parent set for names it lacks.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"

class CModelConfiguration;

// The animation the configuration's remap set gives for the name (a variant
// picked at random by weight), or the name itself when no set maps it.
IDENT mdlRemapAnimName(const CModelConfiguration *pmc, const IDENT &idName);
