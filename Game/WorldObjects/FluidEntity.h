#pragma once
// A content volume (water, lava, acid): the entity whose fluid hull bodies
// dip into. Characters read the material of the content they are in and its
// density.

#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Physics/Materials/MaterialAttributes.h"
#include "Engine/World/Entities/SBaseEntity.h"

class CFluidEntity : public SBaseEntity {
public:
  Ptr<CMaterialAttributes> en_pmaMaterial;  // null: a content without a material

  CDataType *mdGetDataType(void) const override;
  CMaterialAttributes *GetContentMaterial(void) const { return en_pmaMaterial.Get(); }
  // The material's buoyancy density; 0 without a material.
  FLOAT GetContentDensity(void) const;
};
