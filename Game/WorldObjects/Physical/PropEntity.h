#pragma once
// CPropEntity: a loose model placed in a level (crates, barrels, junk) that
// the physics may push around. Walkers never climb onto one by themselves.

#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"

class CPropProperties : public CStaticModelProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CPropEntity : public CStaticModelEntity {
public:
  CDataType *mdGetDataType(void) const override;
};
