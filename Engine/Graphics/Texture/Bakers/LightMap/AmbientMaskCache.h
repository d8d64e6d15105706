#pragma once
// The directional ambient-occlusion mask a light-map baker keeps for the
// lights that draw into its light map: one byte per texel, rows of
// amc_pixSizeX. Copies of a baker share one cache. No light of this engine
// fills it yet, so it stays 0 x 0.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticArray.h"
#include "Engine/Files/Resources/Resource.h"

class CAmbientMaskCache : public CResource {
public:
  INDEX amc_pixSizeX = 0;
  INDEX amc_pixSizeY = 0;
  CStaticArray<UBYTE> amc_aubMask;

  CDataType *mdGetDataType(void) const override;
};
