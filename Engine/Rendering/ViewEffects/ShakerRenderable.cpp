/*
 * Shakes the camera by rewriting the parent view's placement. CollectRenderCommands returns a
 * command for a shaker that has started and is not culled; its Submit measures distance and
 * elapsed time, and renShakePlacement builds the new placement from them. No state is kept between
 * frames, so equal times and distances give equal shakes. Several shakers in one view add up, as
 * each starts from the placement the one before it left.
 */
#include "Engine/Rendering/ViewEffects/ShakerRenderable.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include <algorithm>
#include <cmath>

static constexpr FLOAT _fPi = 3.14159265358979f;

Box3f CShakerRenderable::GetBoundingBox(void) const {
  const FLOAT f = sr_spShakingParams.sp_fFallOff;
  return Box3f(Vector3f(-f, -f, -f), Vector3f(f, f, f));
}

static FLOAT SecondsSinceStart(const Time &tmStart) { return timToSeconds(tim_tmCurrentTime - tmStart); }

CObjRenCmd *CShakerRenderable::CollectRenderCommands(void) {
  if (SecondsSinceStart(sr_tmStartTime) < 0.0f) return nullptr;
  CShakerRenCmd *psrc = renNewRenCmd<CShakerRenCmd>();
  if (psrc == nullptr) return nullptr;
  psrc->Activate();
  const CShakingParams &sp = sr_spShakingParams;
  // The larger radius counts because a hot spot beyond the fall-off still shakes at full strength:
  // with a hot spot of 20 and a fall-off of 10, a viewer at 15 gets 1.
  if (!psrc->CullObject(this, std::max(sp.sp_fFallOff, sp.sp_fHotSpot), 0.0f, TRUE)) {
    psrc->Discard();
    return nullptr;
  }
  return psrc;
}

FLOAT renShakeIntensity(const CShakingParams &sp, FLOAT fDistance, FLOAT fSeconds) {
  // Before its start a shaker does not shake.
  if (!(fSeconds >= 0.0f)) return 0.0f;
  FLOAT fA;
  const FLOAT fSpan = sp.sp_fFallOff - sp.sp_fHotSpot;
  if (fSpan > 0.0f) {
    // With the default 10 and 50, a viewer at 30 gets (50 - 30) / 40 = 0.5, and one at 5 gets
    // 1.125, clamped to 1.
    fA = std::clamp((sp.sp_fFallOff - fDistance) / fSpan, 0.0f, 1.0f);
  } else {
    // Without a fall-off zone the shake is full up to the hot spot and ends
    // there: the quotient would be 0 / 0 for a viewer at that distance.
    fA = fDistance <= sp.sp_fHotSpot ? 1.0f : 0.0f;
  }
  if (!(fA == fA)) fA = 0.0f;
  if (fSeconds > sp.sp_fConstIntensityPeriod) {
    // A damping below 0 would make the shake grow without end: it keeps
    // the shake as it is instead.
    fA *= std::min(1.0f, std::exp(-(fSeconds - sp.sp_fConstIntensityPeriod) * sp.sp_fDamping));
  }
  return std::isfinite(fA) ? fA : 0.0f;
}

Matrix34f renShakePlacement(const CShakingParams &sp, const Matrix34f &mView, FLOAT fDistance, FLOAT fSeconds) {
  const FLOAT fA = renShakeIntensity(sp, fDistance, fSeconds);
  const FLOAT fW = 2.0f * _fPi * fSeconds;
  const FLOAT fY = std::sin(fW * sp.sp_fYFreq) * fA;
  const FLOAT fZ = std::sin(fW * sp.sp_fZFreq) * fA;
  // Degrees to radians: an intensity of 1 rolls by at most about 0.0175.
  const FLOAT fB = std::sin(fW * sp.sp_fBFreq) * fA * sp.sp_fBIntensity * _fPi / 180.0f;
  const Matrix33f mS = mthAnglesToMatrix(Vector3f(0.0f, 0.0f, fB));
  // The roll must turn the translation too, or it would swing the camera around the world's origin
  // instead of rolling it in place.
  const Vector3f vT = mS * mView.Translation() + Vector3f(0.0f, fY * sp.sp_fYIntensity, fZ * sp.sp_fZIntensity);
  return Matrix34f(mS * mView.Rotation(), vT);
}

void CShakerRenCmd::Submit(void) {
  CViewRenCmd *pvrc = rc_pvrcParent;
  CShakerRenderable *psr = static_cast<CShakerRenderable *>(GetRenderable());
  if (pvrc != nullptr && psr != nullptr) {
    // The placement maps world to view, so the viewer's position is the translation of its
    // inverse.
    const Vector3f vViewer = mthInvertRigidMatrix(pvrc->vrc_mPlacement).Translation();
    const FLOAT fDistance = Length(vViewer - psr->GetAbsolutePlacement().v);
    const FLOAT fSeconds = SecondsSinceStart(psr->sr_tmStartTime);
    pvrc->vrc_mPlacement = renShakePlacement(psr->sr_spShakingParams, pvrc->vrc_mPlacement, fDistance, fSeconds);
  }
  MarkSubmitted();
}
