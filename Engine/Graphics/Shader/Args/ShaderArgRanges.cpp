/*
 * Brings numeric argument values into range, with a defined result for NaN.
 */
#include "Engine/Graphics/Shader/Args/ShaderArgRanges.h"
#include <cmath>

FLOAT shaClampFloat(FLOAT f, FLOAT fMin, FLOAT fMax) {
  // The negated test also catches NaN, which fails every comparison.
  if (!(f >= fMin)) return fMin;
  return f > fMax ? fMax : f;
}

void shaClampArg(CShaderArgValFLOAT &sav, FLOAT fMin, FLOAT fMax) { sav.value = shaClampFloat(sav.value, fMin, fMax); }

void shaClampArg(CShaderArgValSLONG &sav, SLONG slMin, SLONG slMax) {
  SLONG &sl = sav.value;
  if (sl < slMin) sl = slMin;
  else if (sl > slMax) sl = slMax;
}

void shaReduceRotation(CShaderArgValFLOAT &sav) {
  FLOAT &f = sav.value;
  // Tested first because fmod of an infinity is NaN.
  f = std::isfinite(f) ? std::fmod(f, 360.0f) : 0.0f;
}
