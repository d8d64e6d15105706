#pragma once
// Range rules that arguments classes apply in Validate, and the conversions
// of their upgrades. Values come from content: a NaN never passes a range
// rule.

#include "Engine/Graphics/Shader/Args/ShaderArgValues.h"

// Clamps to fMin..fMax; a NaN becomes fMin.
FLOAT shaClampFloat(FLOAT f, FLOAT fMin, FLOAT fMax);
void shaClampArg(CShaderArgValFLOAT &sav, FLOAT fMin, FLOAT fMax);
void shaClampArg(CShaderArgValSLONG &sav, SLONG slMin, SLONG slMax);
// Reduces an angle in degrees modulo 360, keeping its sign (-370 gives -10);
// a NaN or an infinity becomes 0.
void shaReduceRotation(CShaderArgValFLOAT &sav);
// Halves red, green and blue (each byte shifted right by one), keeping
// alpha: older formats stored colours at twice their strength.
constexpr COLOR shaHalveColor(COLOR col) { return (col & 0xFF000000UL) | ((col >> 1) & 0x007F7F7FUL); }
