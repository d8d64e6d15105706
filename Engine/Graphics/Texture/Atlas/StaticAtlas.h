#pragma once
// A static atlas: pages that gather the static textures of atlas groups, so
// that many small textures draw from one device texture.

#include "Engine/Base/Types.h"
#include "Engine/Files/Resources/Resource.h"

class CStaticAtlas : public CResource {
public:
  BOOL sa_bPerWorld = FALSE;   // belongs to one world
  CDataType *mdGetDataType(void) const override;
};

// The level's static atlas that rendering uses (null: none). Not counted: the
// world that makes its atlas current holds it.
void texSetCurrentStaticAtlas(CStaticAtlas *psa);
CStaticAtlas *texGetCurrentStaticAtlas(void);
