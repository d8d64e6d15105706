#pragma once
// CFluidHull: a box of liquid. It blocks nothing: primitive hulls that
// reach into it float (the fluid pair handler), and only ray casters that
// ask for fluids (crc_bTestFluids) stop at its surface. Its owner sets the
// box and the material, whose buoyancy density is the liquid's density.
//
//   CFluidHull *phu = new (mdTypeOf<CFluidHull>()) CFluidHull;
//   phu->hu_boxFluid = Box3f(Vector3f(-10, -5, -10), Vector3f(10, 0, 10));
//   phu->hu_pmaMaterial = pmaWater;
//   phu->SetCollisionType(CCollisionCategory("fluid"));
//   phu->Activate();

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/Physics/Materials/MaterialAttributes.h"
#include "Engine/Physics/Collision/FieldTests/FluidSubmersion.h"

// Density of a fluid without a material.
constexpr FLOAT PHY_DEFAULT_FLUID_DENSITY = 1000.0f;

class CFluidHull : public CHull {
public:
  Box3f hu_boxFluid;                        // hull space; the owner sets it
  Ptr<CMaterialAttributes> hu_pmaMaterial;  // null: water of density 1000
  CFluidSubmersion hu_fsSubmersion;         // the pair handler's; the owner reads it

  CFluidHull();
  CDataType *mdGetDataType(void) const override;

  // The fluid's density: the material's buoyancy density, 1000 without one.
  FLOAT GetDensity(void) const;
  // How fast the fluid slows what moves in it, per second: the material's
  // damping factor, 1 without one.
  FLOAT GetDampingFactor(void) const;
  // The fluid box around the absolute placement.
  void GetAbsoluteBox(Box3f &box) const override;
  // Only for casters with crc_bTestFluids: the ray against the fluid box in
  // hull space (thick with the caster's test radius); an entry strictly
  // between the min and the hit distance is taken, with the box normal.
  BOOL TestRay(CCollisionRayCaster &crc) override;
  // The box's extents centred on the placement.
  void RenderDebug(void) override;
  void GetLocalBox(Box3f &box) const override;
};
