#pragma once
// The texture atlases a world holds: the static atlas of its static
// textures (the current one is used for rendering) and the lightmaps.

#include "Engine/Base/Types.h"
#include "Engine/Files/Resources/Resource.h"

class CStaticAtlas : public CResource {
public:
  BOOL sa_bPerWorld = FALSE;   // belongs to one world
  CDataType *mdGetDataType(void) const override;
};

class CLightmapAtlas : public CObject {
public:
  CDataType *mdGetDataType(void) const override;
};

// The static atlas rendering uses (null: none). Not counted: the world
// that makes its atlas current holds it.
void texSetCurrentStaticAtlas(CStaticAtlas *psa);
CStaticAtlas *texGetCurrentStaticAtlas(void);
