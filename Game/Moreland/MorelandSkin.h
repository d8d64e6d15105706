#pragma once
// The look of a puzzle board: the models of its borders, packets, floor
// tiles and store places.

#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Files/Resources/Resource.h"

class CModelConfiguration;

class CMorelandSkin : public CResource {
public:
  Ptr<CModelConfiguration> bs_pmcBorder;
  Ptr<CModelConfiguration> bs_pmcObject;
  Ptr<CModelConfiguration> bs_pmcFloorTile;
  Ptr<CModelConfiguration> bs_pmcStorePlace;

  ~CMorelandSkin() override;
  CDataType *mdGetDataType(void) const override;
};
