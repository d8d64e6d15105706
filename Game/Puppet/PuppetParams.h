#pragma once
// The parameters a puppet reads from its parameter resource; what the
// health bar over a character uses of them.

#include "Engine/Base/Types.h"
#include "Engine/Files/Resources/Resource.h"

class CPuppetParams : public CResource {
public:
  FLOAT php_fHealthBarSize = 1.0f;               // width of the bar in metres
  FLOAT php_fHealthBarCullingDistance = 50.0f;   // not drawn farther than this

  CDataType *mdGetDataType(void) const override;
};
