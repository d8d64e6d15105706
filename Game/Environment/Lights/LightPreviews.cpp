/*
 * Draws a light's cone, sphere or box as a translucent shape straight through the global graphics
 * device. Each draw function first gets the device from one helper, which sets the blend type on
 * the way, then sets the object placement and draws. Without a device nothing is drawn.
 */
#include "Game/Environment/Lights/LightPreviews.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include "Engine/Graphics/GfxDevice.h"
#include <cmath>

// The shapes stand along +Y; a quarter turn about X lays them along -Z.
static const Quaternion _qShapeOntoMinusZ(-0.70710678f, 0.0f, 0.0f, 0.70710678f);

static CGfxDevice *LgtTranslucentDevice(void) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd != nullptr) pgd->SetBlendType(GFU_BT_TRANSLUCENT);
  return pgd;
}

void lgtDrawDebugCone(const QuatVect &qv, FLOAT fRange, FLOAT fAngle, COLOR col) {
  CGfxDevice *pgd = LgtTranslucentDevice();
  if (pgd == nullptr) return;
  // Half the full angle, turned from degrees to radians: 90 degrees at range 10 gives tan(45
  // degrees) x 10, a radius of 10.
  const FLOAT fRadius = std::tan(fAngle * 0.5f * 0.017453292f) * fRange;
  // The cone stands on its base at the origin: its middle goes half the range out.
  const Vector3f vMiddle = qv.v + qv.q.Rotate(Vector3f(0.0f, 0.0f, -fRange * 0.5f));
  pgd->SetObjectPlacement(QuatVect(qv.q * _qShapeOntoMinusZ, vMiddle).ToMatrix());
  gfxDrawShape(SGfxShape{GFX_SHAPE_CONE, Vector3f(2.0f * fRadius, fRange, 2.0f * fRadius)}, col, TRUE);
}

void lgtDrawDebugSphere(const QuatVect &qv, FLOAT fRadius, COLOR col) {
  CGfxDevice *pgd = LgtTranslucentDevice();
  if (pgd == nullptr) return;
  pgd->SetObjectPlacement(qv.ToMatrix());
  gfxDrawShape(SGfxShape{GFX_SHAPE_SPHERE, Vector3f(2.0f * fRadius, 2.0f * fRadius, 2.0f * fRadius)}, col, TRUE);
}

void lgtDrawDebugBox(const QuatVect &qv, const Box3f &box, COLOR col) {
  CGfxDevice *pgd = LgtTranslucentDevice();
  if (pgd == nullptr || box.IsEmpty()) return;
  const Vector3f vCentre((box.x0 + box.x1) * 0.5f, (box.y0 + box.y1) * 0.5f, (box.z0 + box.z1) * 0.5f);
  // The box need not be centred on the light, so its middle is turned with the light before it is
  // added to the position.
  pgd->SetObjectPlacement(QuatVect(qv.q, qv.v + qv.q.Rotate(vCentre)).ToMatrix());
  gfxDrawShape(SGfxShape{GFX_SHAPE_BOX, Vector3f(box.x1 - box.x0, box.y1 - box.y0, box.z1 - box.z0)}, col, TRUE);
}
