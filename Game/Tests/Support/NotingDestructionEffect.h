#pragma once
// A destruction effect that notes the parameters of every spawn, for tests
// of what breaking entities hand to their model's effects.

#include "Engine/Effects/Destruction/DestructionEffect.h"
#include <vector>

class CNotingDFX : public CBaseDFX {
public:
  std::vector<CJorrDFXParams> nd_adep;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CBaseDFX>(); }
  void Spawn(CDFXParams *pdp, BOOL, CBaseDFX *) override { nd_adep.push_back(*static_cast<CJorrDFXParams *>(pdp)); }
};
