// The random launch of a tool thrown at no target.
#include "Game/Puppet/Tools/LaunchVelocities.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Engine/Base/Math/Constants.h"
#include "Engine/Base/Math/Euler.h"
#include "Engine/Base/Math/Random.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <cmath>

namespace {
FLOAT InRange(FLOAT fMin, FLOAT fMax, FLOAT fRandom) { return fMin + (fMax - fMin) * fRandom; }
constexpr FLOAT DEGREES = MTH_PI / 180.0f;
BOOL IsFinite(const Vector3f &v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

void CLaunchVelocities::GetLaunchVelocities(CPuppetEntity *penOwner, const IDENT &idAttachment, Vector3f &vLinear,
                                            Vector3f &vAngular) const {
  // The draws are taken in a fixed order so that a seed repeats a throw.
  const FLOAT fR1 = mthRndF(), fR2 = mthRndF(), fR3 = mthRndF();
  const FLOAT fR4 = mthRndF(), fR5 = mthRndF(), fR6 = mthRndF();
  const FLOAT fHeading = -InRange(lv_fMinHeading, lv_fMaxHeading, fR1) * DEGREES;
  const FLOAT fPitch = InRange(lv_fMinPitch, lv_fMaxPitch, fR2) * DEGREES;
  const FLOAT fSpeed = InRange(lv_fMinVelocity, lv_fMaxVelocity, fR3);
  vLinear = mthAnglesToMatrix(Vector3f(fHeading, fPitch, 0.0f)) * Vector3f(0, 0, -1) * fSpeed;
  vAngular = Vector3f(InRange(lv_fMinRotationH, lv_fMaxRotationH, fR4) * DEGREES,
                      InRange(lv_fMinRotationP, lv_fMaxRotationP, fR5) * DEGREES,
                      InRange(lv_fMinRotationB, lv_fMaxRotationB, fR6) * DEGREES);
  // Ranges that are not numbers give no launch rather than a broken body.
  if (!IsFinite(vLinear)) vLinear = Vector3f(0, 0, 0);
  if (!IsFinite(vAngular)) vAngular = Vector3f(0, 0, 0);
  CModelRenderable *pmr = penOwner != nullptr ? penOwner->GetModelRenderable() : nullptr;
  if (pmr == nullptr) return;
  Matrix34f mFrame = pmr->as_qvAbsPlacement.ToMatrix();
  if (lv_bRelativeToAttachment) pmr->GetAttachmentPlacement(idAttachment, mFrame, TRUE);
  vLinear = mFrame.Rotation() * vLinear;
}
