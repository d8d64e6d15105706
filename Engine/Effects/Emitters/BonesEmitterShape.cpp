#include "Engine/Effects/Emitters/BonesEmitterShape.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <algorithm>
#include <cmath>

static SEmitterBoneFrames _ebfBoneFrames;

SEmitterBoneFrames &pfxGetEmitterBoneFrames(void) { return _ebfBoneFrames; }

CDataType *CBonesEmitterShape::mdGetDataType(void) const { return mdTypeOf<CBonesEmitterShape>(); }

void CBonesEmitterShape::Prepare(CModelRenderable *pmr, INDEX ctParticles) {
  if (pmr == nullptr || ctParticles <= 0) return;
  CStaticStackArray<Matrix34f> amBones;
  CStaticStackArray<FLOAT> afLengths;
  pmr->GetBonesRelAndLen(amBones, afLengths);
  SEmitterBoneFrames &ebf = _ebfBoneFrames;
  ebf.ebf_amFrames.PopAll();
  ebf.ebf_ctParticles = ctParticles;
  const INDEX ctBones = std::min(amBones.Count(), afLengths.Count());
  const Matrix34f mRenderable = pmr->GetAbsolutePlacement().ToMatrix();
  FLOAT fTotal = 0.0f;
  for (INDEX i = 0; i < ctBones; i++) {
    amBones[i] = mRenderable * amBones[i];
    fTotal += afLengths[i];
  }
  // Lengths of a broken skeleton that give no positive finite total have
  // nothing to lay frames along.
  if (!(fTotal > 0.0f) || !std::isfinite(fTotal)) return;

  const FLOAT fStep = fTotal / (FLOAT)ctParticles;
  // A randomization read as no number spaces the frames evenly.
  const FLOAT fRandomization = std::isfinite(bes_fRandomization) ? bes_fRandomization : 0.0f;
  INDEX iBone = std::min((INDEX)(mthRndF() * (FLOAT)ctBones), ctBones - 1);
  FLOAT fCursor = 0.0f, fBoneStart = 0.0f;
  // Two rounds over the skeleton cover it whatever the rounding of the sums;
  // lengths that cancel out cannot keep the walk going for ever.
  INDEX ctMovesLeft = 2 * ctBones + 1;
  while (ebf.ebf_amFrames.Count() < ctParticles && fBoneStart < fTotal && ctMovesLeft > 0) {
    const Matrix34f &mBone = amBones[iBone];
    if (fCursor < fBoneStart + afLengths[iBone]) {
      const FLOAT fAlong = (fCursor - fBoneStart) + fStep * (mthRndF() - 0.5f) * fRandomization;
      ebf.ebf_amFrames.Push() = Matrix34f(mBone.Rotation(), mBone.TransformPoint(Vector3f(0, 0, -fAlong)));
      fCursor += fStep;
    } else {
      fBoneStart += afLengths[iBone];
      iBone = (iBone + 1) % ctBones;
      ctMovesLeft--;
    }
  }
}

void CBonesEmitterShape::GetEmitPlacement(FLOAT, FLOAT fSpawnFraction, const Matrix34f &mEmitter, FLOAT,
                                          Vector3f &vPosition, Matrix33f &mLaunch, BOOL) {
  const SEmitterBoneFrames &ebf = _ebfBoneFrames;
  // The fraction i / n, rounded to a float, can fall just short of i when
  // multiplied back: a millionth more keeps the i-th particle on the i-th
  // frame.
  const DOUBLE dIndex = (DOUBLE)ebf.ebf_ctParticles * (DOUBLE)fSpawnFraction * (1.0 + 1.0 / 1048576.0);
  // A fraction that is not a number, or far out, is no index.
  const INDEX iFrame = dIndex >= 0.0 && dIndex < (DOUBLE)ebf.ebf_amFrames.Count() ? (INDEX)dIndex : -1;
  const Matrix34f &m = iFrame >= 0 ? ebf.ebf_amFrames[iFrame] : mEmitter;
  vPosition = m.Translation();
  mLaunch = m.Rotation();
}
