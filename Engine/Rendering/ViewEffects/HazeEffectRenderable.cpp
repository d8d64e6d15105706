/*
 * Turns the viewer's position and viewing direction into one fog record for the view.
 * CollectRenderCommands makes a command, culls it and submits it on the spot; Submit moves the
 * viewer into the renderable's own space and asks MakeFogRecord for the values. The strength comes
 * from the influence box, the colour and distances from the two directions around the camera's
 * heading. Submit reads the parent view's position and placement, so both must be set before the
 * view collects its renderables.
 */
#include "Engine/Rendering/ViewEffects/HazeEffectRenderable.h"
#include "Engine/Model/Animators/GenericAnimator.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include <algorithm>
#include <cmath>

CHazeEffectRenderable::CHazeEffectRenderable() {
  as_ulFlags |= ASF_HIGH_PRIORITY;
  re_mlMirrorLevel = ML_ARCHITECTURE;
}

CHazeEffectRenderable::~CHazeEffectRenderable() {
  re_pgaGenericAnimator = nullptr;
  re_ahdDirections.Clear();
}

CObjRenCmd *CHazeEffectRenderable::CollectRenderCommands(void) {
  if (!renSwitchHaze) return nullptr;
  CHazeEffectRenCmd *phrc = renNewRenCmd<CHazeEffectRenCmd>();
  if (phrc == nullptr) return nullptr;
  phrc->Activate();
  if (!phrc->CullEffect(this)) {
    phrc->Discard();
    return nullptr;
  }
  phrc->rc_ulSortKey = HAZE_SORT_KEY;
  // Not an object command: it gives its record to the view at once.
  phrc->Submit();
  return nullptr;
}

FLOAT renHazeHeading(const Matrix33f &mViewRotation) {
  // The viewing direction is the negated third row of the world-to-view rotation.
  const Vector3f vDir = mViewRotation.Row(2) * -1.0f;
  // The negated test also turns NaN away. Straight up or down, x and z are both 0 and there is no
  // heading to measure.
  if (!(vDir.y > -1.0f && vDir.y < 1.0f)) return 0.0f;
  // Looking along +x gives atan2(-1, 0) = -90 degrees, which the next step lifts to 270.
  FLOAT fHeading = std::atan2(-vDir.x, -vDir.z) * (180.0f / 3.14159265358979f);
  if (fHeading < 0.0f) fHeading += 360.0f;
  return std::isfinite(fHeading) ? fHeading : 0.0f;
}

static FLOAT Mix(FLOAT fLower, FLOAT fUpper, FLOAT fT) { return fLower + (fUpper - fLower) * fT; }

BOOL renInterpolateHaze(const HazeDirection *ahd, INDEX ctDirections, FLOAT fHeading, HazeDirection &hdOut,
                        FLOAT &fT) {
  fT = 0.0f;
  if (ahd == nullptr || ctDirections <= 0) return FALSE;
  if (ctDirections == 1) {
    hdOut = ahd[0];
    return TRUE;
  }
  // i becomes the first direction with an angle above the heading. With directions at 90 and 270
  // and a heading of 45, i is 0: the lower angle is 270 - 360 = -90, the upper 90, and fT = 135 /
  // 180 = 0.75.
  INDEX i = 0;
  while (i < ctDirections && !((FLOAT)ahd[i].hd_iAngle > fHeading)) i++;
  // The pair around the heading wraps at 360 on either end; both indices
  // stay inside the array whatever order the angles come in.
  const HazeDirection &hdLower = ahd[i == 0 ? ctDirections - 1 : i - 1];
  const HazeDirection &hdUpper = ahd[i == ctDirections ? 0 : i];
  FLOAT fLowerAngle = (FLOAT)hdLower.hd_iAngle;
  FLOAT fUpperAngle = (FLOAT)hdUpper.hd_iAngle;
  if (i == 0) fLowerAngle -= 360.0f;
  if (i == ctDirections) fUpperAngle += 360.0f;
  // Two directions at the same angle take the lower one.
  const FLOAT fSpan = fUpperAngle - fLowerAngle;
  fT = fSpan != 0.0f ? std::clamp((fHeading - fLowerAngle) / fSpan, 0.0f, 1.0f) : 0.0f;
  if (!std::isfinite(fT)) fT = 0.0f;
  // The angle is the lower direction's own, not the heading; only the colour and distances are
  // blended.
  hdOut.hd_iAngle = hdLower.hd_iAngle;
  hdOut.hd_vcolHaze = Color4f(Mix(hdLower.hd_vcolHaze.r, hdUpper.hd_vcolHaze.r, fT),
                              Mix(hdLower.hd_vcolHaze.g, hdUpper.hd_vcolHaze.g, fT),
                              Mix(hdLower.hd_vcolHaze.b, hdUpper.hd_vcolHaze.b, fT),
                              Mix(hdLower.hd_vcolHaze.a, hdUpper.hd_vcolHaze.a, fT));
  hdOut.hd_fNear = Mix(hdLower.hd_fNear, hdUpper.hd_fNear, fT);
  hdOut.hd_fFar = Mix(hdLower.hd_fFar, hdUpper.hd_fFar, fT);
  hdOut.hd_fFarClip = Mix(hdLower.hd_fFarClip, hdUpper.hd_fFarClip, fT);
  return TRUE;
}

BOOL CHazeEffectRenderable::MakeFogRecord(const Vector3f &vViewerLocal, const Matrix33f &mViewRotation,
                                          SViewFogRecord &fr) {
  // Zero, negative and NaN distances become 0.001, and the renderable itself keeps the new value.
  if (!(re_fFadeDistance >= 0.001f)) re_fFadeDistance = 0.001f;
  const FLOAT fStrength = renEffectVolumeStrength(re_boxInfluence, re_fFadeDistance, vViewerLocal);
  if (fStrength == 0.0f || re_ahdDirections.Count() == 0) return FALSE;
  const INDEX ctDirections = re_ahdDirections.Count();
  const FLOAT fHeading = ctDirections > 1 ? renHazeHeading(mViewRotation) : 0.0f;
  HazeDirection hd;
  FLOAT fT = 0.0f;
  if (!renInterpolateHaze(&re_ahdDirections[0], ctDirections, fHeading, hd, fT)) return FALSE;
  fr.vfr_afColor[0] = hd.hd_vcolHaze.r;
  fr.vfr_afColor[1] = hd.hd_vcolHaze.g;
  fr.vfr_afColor[2] = hd.hd_vcolHaze.b;
  fr.vfr_afColor[3] = hd.hd_vcolHaze.a;
  fr.vfr_fNear = hd.hd_fNear;
  fr.vfr_fFar = hd.hd_fFar;
  fr.vfr_fFarClip = hd.hd_fFarClip;
  CGenericAnimator *pga = re_pgaGenericAnimator.Get();
  // The animator is applied after the test for zero strength, so a value of 0 still yields a
  // record, with strength 0.
  fr.vfr_fStrength = fStrength * (pga != nullptr ? pga->GetValue() : 1.0f);
  fr.vfr_fSize = Length(re_boxInfluence.Size());
  return TRUE;
}

void CHazeEffectRenCmd::Submit(void) {
  CHazeEffectRenderable *phr = static_cast<CHazeEffectRenderable *>(GetRenderable());
  CViewRenCmd *pvrc = rc_pvrcParent;
  if (phr != nullptr && pvrc != nullptr) {
    // The inverse placement: subtract the position, then turn back. The conjugate is the inverse
    // only for a unit quaternion.
    const Vector3f vLocal = erc_qvPlacement.q.Conjugate().Rotate(pvrc->vrc_vViewerPosition - erc_qvPlacement.v);
    SViewFogRecord fr;
    if (phr->MakeFogRecord(vLocal, pvrc->vrc_mPlacement.Rotation(), fr)) pvrc->vrc_afrFogRecords.Push(fr);
  }
  MarkSubmitted();
}
