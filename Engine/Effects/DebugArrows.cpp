/*
 * Draws arrows from a cylinder and a cone by moving the device's object placement for each shape
 * and putting it back afterwards. The axes of a frame are three such arrows.
 */
#include "Engine/Effects/DebugArrows.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include "Engine/Graphics/GfxDevice.h"
#include <algorithm>
#include <cmath>
#include <numbers>

void dbgDrawArrow(const Vector3f &vFrom, const Vector3f &vTo, FLOAT fShaftWidth, FLOAT fHeadSize, FLOAT fScale,
                  COLOR col, BOOL bDoubleSided) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  const Vector3f vDelta = vTo - vFrom;
  const FLOAT fLength = Length(vDelta);
  // Not a number either: no direction to draw along.
  if (!(fLength >= 1.2e-7f) || fScale == 0.0f || !std::isfinite(fLength)) return;
  FLOAT fHead = fHeadSize / fScale;
  if (!std::isfinite(fHead)) return;
  // A head longer than the arrow takes its whole length, and a negative one becomes 0, leaving
  // just the shaft.
  fHead = std::clamp(fHead, 0.0f, fLength);
  const FLOAT fShaft = fLength - fHead;
  const Vector3f vDirection = vDelta * (1.0f / fLength);

  // The shapes stand along +y: a pitch of -90 degrees lays them along the
  // forward axis, which the heading and pitch then turn onto the arrow.
  static const Quaternion qLayDown = mthAnglesToQuaternion(Vector3f(0.0f, -std::numbers::pi_v<FLOAT> / 2, 0.0f));
  const Quaternion qArrow = mthFacingQuaternion(vDirection) * qLayDown;
  // Both shapes are placed relative to this saved placement, which is restored at the end so that
  // later drawing is unaffected.
  const Matrix34f mModel = pgd->gd_mObject;
  auto DrawAt = [&](FLOAT fAlong, const SGfxShape &sh) {
    pgd->SetObjectPlacement(mModel * QuatVect(qArrow, vFrom + vDirection * fAlong).ToMatrix());
    gfxDrawShape(sh, col, bDoubleSided);
  };
  // Shapes are placed by their centres: length 1 with head 0.03 puts the shaft, 0.97 long, at
  // 0.485 and the head at 0.985.
  if (fShaft > 0.0f) DrawAt(fShaft * 0.5f, SGfxShape{GFX_SHAPE_CYLINDER, Vector3f(fShaftWidth, fShaft, 0.0f)});
  if (fHead > 0.0f) DrawAt(fShaft + fHead * 0.5f, SGfxShape{GFX_SHAPE_CONE, Vector3f(fHeadSize, fHead, 0.0f)});
  pgd->SetObjectPlacement(mModel);
}

void dbgDrawAxes(const Matrix34f &mFrame) {
  static const COLOR acolAxes[3] = {0xFFFF0000UL, 0xFF00FF00UL, 0xFF0000FFUL};
  const Vector3f vOrigin = mFrame.Translation();
  const Matrix33f mRotation = mFrame.Rotation();
  for (INDEX iAxis = 0; iAxis < 3; iAxis++) {
    // The arrow ends one column away from the origin, so a scaled frame gives longer or shorter
    // arrows.
    dbgDrawArrow(vOrigin, vOrigin + mRotation.Column(iAxis), 0.015f, 0.03f, 1.0f, acolAxes[iAxis], FALSE);
  }
}
