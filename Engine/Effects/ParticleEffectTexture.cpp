/*
 * Picks which frame of an animated texture a particle shows, from its age, a random value and the
 * frame period. UpdateFrameRate stores the reciprocal of the period and GetFrame multiplies by it,
 * so the rate has to be refreshed after a period change before frames are asked for.
 */
#include "Engine/Effects/ParticleEffectTexture.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>

// x - 0.5 taken to the nearest integer.
static INDEX FloorOf(FLOAT f) { return (INDEX)std::lrintf(f - 0.5f); }

void CParticleEffectTexture::UpdateFrameRate(void) {
  pet_fFrameRate = pet_fFramePeriod > 0.0f ? 1.0f / pet_fFramePeriod : 1.0f;
}

INDEX CParticleEffectTexture::GetFrame(FLOAT fAge, FLOAT fRandom) const {
  fAge = std::max(fAge, 0.0f);
  // Products beyond the index range count as no animation.
  const SQUAD sqFrames = (SQUAD)pet_ctXFrames * (SQUAD)pet_ctYFrames;
  if (sqFrames < 2 || sqFrames > 0x7FFFFFFF) return 0;
  const INDEX ct = (INDEX)sqFrames;
  if (pet_fFramePeriod == 0.0f) return pet_bRndStartFrame ? std::clamp(FloorOf((FLOAT)ct * fRandom), 0, ct - 1) : 0;
  // A random start moves the age on by whole periods. With 4 frames, fRandom 0.6 and a period of
  // 0.1, FloorOf(2.4) is 2 and the age grows by 0.2, so age 0.35 gives FloorOf(5.5) = 5 and frame
  // 1.
  if (pet_bRndStartFrame) fAge += (FLOAT)FloorOf((FLOAT)ct * fRandom) * pet_fFramePeriod;
  const DOUBLE dFrame = (DOUBLE)FloorOf(fAge * pet_fFrameRate);
  const INDEX i = (INDEX)std::fmod(dFrame, (DOUBLE)ct);
  // A negative period has rate 1 and can push the age below zero; fmod keeps the sign, so -1 of 4
  // frames becomes 3.
  return i < 0 ? i + ct : i;
}

namespace {
constexpr SDeclMember _admParticleEffectTexture[] = {
  MD_MEMBER(CParticleEffectTexture, pet_ptxTexture, mdByIndex(0)).Display("Texture"),
  MD_MEMBER(CParticleEffectTexture, pet_ctXFrames, "INDEX").Display("Frames X"),
  MD_MEMBER(CParticleEffectTexture, pet_ctYFrames, "INDEX").Display("Frames Y"),
  MD_MEMBER(CParticleEffectTexture, pet_fFramePeriod, "FLOAT").Display("Frame period"),
  MD_MEMBER(CParticleEffectTexture, pet_bRndStartFrame, "BOOL").Display("Random start frame"),
};
constexpr SDeclRecord _adrParticleEffectTexture[] = {
  mdSmartPointerType(0, "Ptr<CTexture>", "CTexture"),
  mdStruct<CParticleEffectTexture>("CParticleEffectTexture").Members(_admParticleEffectTexture),
};
}  // namespace
MD_DECLARE_BLOCK("Engine", "Effects/ParticleEffectTexture", _adrParticleEffectTexture);
