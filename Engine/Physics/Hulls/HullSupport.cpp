/*
 * Gives the hull kinds their shared box arithmetic and the device state for translucent debug
 * shapes.
 */
#include "Engine/Physics/Hulls/HullSupport.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include <cmath>

Box3f phyBoxAroundPlacedBox(const QuatVect &qv, const Box3f &boxLocal) {
  const Matrix33f m = mthQuaternionToMatrix(qv.q);
  const Vector3f vCenter = qv.TransformPoint((boxLocal.Min() + boxLocal.Max()) * 0.5f);
  const Vector3f vHalf = (boxLocal.Max() - boxLocal.Min()) * 0.5f;
  // Each world extent sums the half sizes weighted by the absolute entries of one matrix row,
  // which covers all eight corners without visiting them. Half sizes (2, 1, 1) turned 90 degrees
  // about z give (1, 2, 1).
  const Vector3f vExtent(std::fabs(m.m00) * vHalf.x + std::fabs(m.m01) * vHalf.y + std::fabs(m.m02) * vHalf.z,
                         std::fabs(m.m10) * vHalf.x + std::fabs(m.m11) * vHalf.y + std::fabs(m.m12) * vHalf.z,
                         std::fabs(m.m20) * vHalf.x + std::fabs(m.m21) * vHalf.y + std::fabs(m.m22) * vHalf.z);
  return Box3f(vCenter - vExtent, vCenter + vExtent);
}

BOOL phyIsSoundBox(const Box3f &box) {
  const FLOAT afBounds[6] = {box.x0, box.y0, box.z0, box.x1, box.y1, box.z1};
  for (FLOAT f : afBounds) {
    // Needed besides the order test below, which a box reaching from minus to plus infinity would
    // pass.
    if (!std::isfinite(f)) return FALSE;
  }
  return box.x0 <= box.x1 && box.y0 <= box.y1 && box.z0 <= box.z1;
}

CGfxDevice *phyBeginHullDebugDraw(const QuatVect &qv) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return nullptr;
  pgd->SetObjectPlacement(qv.ToMatrix());
  pgd->SetBlendType(GFU_BT_TRANSLUCENT);
  pgd->EnableDepthTest();
  // Depth is tested but not written, so the translucent shape does not hide what is drawn after
  // it.
  pgd->DisableDepthWrite();
  return pgd;
}

void phyDrawFieldBox(const QuatVect &qv, const Box3f &box, COLOR col) {
  if (phyBeginHullDebugDraw(qv) == nullptr) return;
  gfxDrawShape(SGfxShape{GFX_SHAPE_BOX, box.Max() - box.Min()}, col, FALSE);
}
