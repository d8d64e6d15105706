// The random launch of a tool thrown at no target.
#include "Game/Puppet/Tools/LaunchVelocities.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Tools/Throwing/LaunchDebug.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <cmath>

namespace {
// A random value of 0 gives fMin and 1 gives fMax; for a range of 10 to 20, 0.25 gives 12.5.
FLOAT InRange(FLOAT fMin, FLOAT fMax, FLOAT fRandom) { return fMin + (fMax - fMin) * fRandom; }
constexpr FLOAT LAUNCH_DEGREES = MTH_PI / 180.0f;
BOOL IsFiniteLaunch(const Vector3f &v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

void CLaunchVelocities::GetLaunchVelocities(CPuppetEntity *penOwner, const IDENT &idAttachment, Vector3f &vLinear,
                                            Vector3f &vAngular) const {
  // The draws are taken in a fixed order so that a seed repeats a throw.
  const FLOAT fR1 = mthRndF(), fR2 = mthRndF(), fR3 = mthRndF();
  // Each initialiser finishes before the next one starts. Draws written directly as arguments of
  // one Vector3f call could be evaluated in another order.
  const FLOAT fR4 = mthRndF(), fR5 = mthRndF(), fR6 = mthRndF();
  // The heading is negated on its way into the rotation: a drawn heading of 30 degrees becomes
  // about -0.524 radians. The pitch keeps its sign.
  const FLOAT fHeading = -InRange(lv_fMinHeading, lv_fMaxHeading, fR1) * LAUNCH_DEGREES;
  const FLOAT fPitch = InRange(lv_fMinPitch, lv_fMaxPitch, fR2) * LAUNCH_DEGREES;
  const FLOAT fSpeed = InRange(lv_fMinVelocity, lv_fMaxVelocity, fR3);
  // The unit vector along -Z is turned by heading and pitch and then scaled, so the drawn speed is
  // the length of the result.
  vLinear = mthAnglesToMatrix(Vector3f(fHeading, fPitch, 0.0f)) * Vector3f(0, 0, -1) * fSpeed;
  vAngular = Vector3f(InRange(lv_fMinRotationH, lv_fMaxRotationH, fR4) * LAUNCH_DEGREES,
                      InRange(lv_fMinRotationP, lv_fMaxRotationP, fR5) * LAUNCH_DEGREES,
                      InRange(lv_fMinRotationB, lv_fMaxRotationB, fR6) * LAUNCH_DEGREES);
  // Ranges that are not numbers give no launch rather than a broken body.
  if (!IsFiniteLaunch(vLinear)) vLinear = Vector3f(0, 0, 0);
  // Spin is checked apart from the linear velocity, so a bad spin range does not cancel the
  // flight.
  if (!IsFiniteLaunch(vAngular)) vAngular = Vector3f(0, 0, 0);
  CModelRenderable *pmr = penOwner != nullptr ? penOwner->GetModelRenderable() : nullptr;
  // Without a renderable there is no frame to turn by, and the velocity goes back as drawn.
  if (pmr == nullptr) return;
  // The model's placement is the starting frame; the attachment's placement is asked for only when
  // the ranges are relative to it.
  Matrix34f mFrame = pmr->as_qvAbsPlacement.ToMatrix();
  if (lv_bRelativeToAttachment) pmr->GetAttachmentPlacement(idAttachment, mFrame, TRUE);
  // Only the linear velocity is turned by the frame; vAngular is returned as drawn.
  vLinear = mFrame.Rotation() * vLinear;
  ptlShowLaunchRanges(penOwner, *this, mFrame);
}
