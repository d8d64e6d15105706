#include "Engine/Graphics/Shader/Args/ShaderArgRanges.h"
#include <cmath>

void shaClampArg(CShaderArgValFLOAT &sav, FLOAT fMin, FLOAT fMax) {
  FLOAT &f = sav.value;
  if (!(f >= fMin)) f = fMin;
  else if (f > fMax) f = fMax;
}

void shaClampArg(CShaderArgValSLONG &sav, SLONG slMin, SLONG slMax) {
  SLONG &sl = sav.value;
  if (sl < slMin) sl = slMin;
  else if (sl > slMax) sl = slMax;
}

void shaReduceRotation(CShaderArgValFLOAT &sav) {
  FLOAT &f = sav.value;
  f = std::isfinite(f) ? std::fmod(f, 360.0f) : 0.0f;
}
