#pragma once
// A content volume (water, lava, acid): the entity whose fluid hull bodies
// dip into. Characters read the material of the content they are in and its
// density; the entity reads which hulls the physics step found in it.

#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Physics/Hulls/Fields/FluidHull.h"
#include "Engine/Physics/Materials/MaterialAttributes.h"
#include "Engine/World/Entities/SBaseEntity.h"

class CFluidEntity : public SBaseEntity {
public:
  Ptr<CMaterialAttributes> en_pmaMaterial;  // null: a content without a material

  CDataType *mdGetDataType(void) const override;
  CMaterialAttributes *GetContentMaterial(void) const { return en_pmaMaterial.Get(); }
  // The material's buoyancy density; 0 without a material.
  FLOAT GetContentDensity(void) const;

  // The hull of the entity's volume; bodies float in it.
  Handle<CFluidHull> en_hhuFluid;
  // The hulls partly below the surface, and the hulls with an owner in the
  // fluid, as the latest simulated step found them; none without a hull.
  const CStaticStackArray<SPartlySubmergedHull> &GetPartlySubmergedHulls(void) const;
  const CStaticStackArray<SSubmergedHull> &GetSubmergedHulls(void) const;
};
