/*
 * Turns the time or a named override into the number a curve or gradient is read at, and a
 * modifier's serial into its repeatable random number.
 */
#include "Engine/Graphics/Shader/Modifiers/ModifierInputs.h"
#include "Engine/Graphics/Shader/Args/ShaderArgValues.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Graphics/Shader/Render/ModifierStack.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Time/Time.h"
#include <cmath>

FLOAT shaReadModifierInput(const IDENT &idInput) {
  CShaderArgValFLOAT savf(0.0f);
  shaApplyArgumentOverride(idInput, savf);
  return savf.value;
}

FLOAT shaGetModifierParameter(const IDENT &idInput, FLOAT fLoopPeriod) {
  if (idInput.IsEmpty()) {
    // The phase is taken from the fixed-point time itself, so that late
    // times keep their precision.
    return timPhaseOfPeriod(tim_tmCurrentTime, fLoopPeriod);
  }
  const FLOAT fInput = shaReadModifierInput(idInput);
  // The negated test also catches a NaN period. With a period of 4, an input of 5 goes on to wrap
  // to 1 and give 0.25.
  if (!(fLoopPeriod > 0.0f)) return fInput;
  return std::fmod(fInput, fLoopPeriod) / fLoopPeriod;
}

FLOAT shaGetModifierRandom(const CShaderModifier &sm) {
  // The mask keeps the seed from turning negative as an INDEX.
  return mthGetRandomFloat((INDEX)(sm.sm_ulSerial & 0x7FFFFFFFUL));
}
