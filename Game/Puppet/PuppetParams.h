#pragma once
// The parameters a puppet reads from its parameter resource; what the
// health bar over a character uses of them.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Files/Resources/Resource.h"

// The stretch of one type of material hit effect, over the puppet's own.
struct CMaterialEffectStretch {
  IDENT mes_idMaterialEffectType;
  FLOAT mes_fStretch = 1.0f;
};

class CPuppetParams : public CResource {
public:
  FLOAT php_fHealthBarSize = 1.0f;               // width of the bar in metres
  FLOAT php_fHealthBarCullingDistance = 50.0f;   // not drawn farther than this
  FLOAT pfx_fMaterialEffectStretch = 1.0f;       // size of the puppet's hit effects
  CStaticStackArray<CMaterialEffectStretch> pfx_amesCustomMaterialStretches;

  CDataType *mdGetDataType(void) const override;
};
