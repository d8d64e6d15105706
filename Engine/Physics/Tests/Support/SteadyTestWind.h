#pragma once
// For soft-body tests: a wind that blows one vector everywhere in its box,
// and a wind hull that places it.

#include "Engine/Physics/Hulls/Fields/WindHull.h"
#include "Game/Environment/Wind/WindTypes.h"
#include "Engine/Reflection/Types/DataType.h"

class CSteadyTestWind : public CWindType {
public:
  Vector3f stw_vWind = Vector3f(0, 0, 0);
  Box3f stw_boxLocal = Box3f(Vector3f(-5, -5, -5), Vector3f(5, 5, 5));

  Box3f GetBox(void) const override { return stw_boxLocal; }
  Vector3f GetWindVelocity(const QuatVect &, const Vector3f &) const override { return stw_vWind; }
  // Nothing to show or size.
  CRenderable *CreateEditorRenderable(void) const override { return nullptr; }
  void SetStretch(const Vector3f &) override {}
  Vector3f GetStretch(void) const override { return Vector3f(0, 0, 0); }
  void RenderDebug(const QuatVect &) const override {}
};

// An active wind hull at the position blowing the test wind (kept by the
// caller, which deletes the hull before the wind).
inline CWindHull *phtNewWindHull(CSteadyTestWind &wind, const Vector3f &vPosition) {
  CWindHull *phu = new (mdTypeOf<CWindHull>()) CWindHull;
  phu->wh_pwtWind = &wind;
  phu->SetAbsolutePlacement(QuatVect(Quaternion::Identity(), vPosition));
  phu->Activate();
  return phu;
}
