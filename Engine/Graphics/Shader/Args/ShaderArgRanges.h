#pragma once
// Range rules that arguments classes apply in Validate. Values come from
// content: a NaN or an infinity never survives into a draw.

#include "Engine/Graphics/Shader/Args/ShaderArgValues.h"

// Clamps to fMin..fMax; a NaN becomes fMin.
void shaClampArg(CShaderArgValFLOAT &sav, FLOAT fMin, FLOAT fMax);
void shaClampArg(CShaderArgValSLONG &sav, SLONG slMin, SLONG slMax);
// Reduces an angle in degrees modulo 360, keeping its sign (-370 gives -10);
// a NaN or an infinity becomes 0.
void shaReduceRotation(CShaderArgValFLOAT &sav);
