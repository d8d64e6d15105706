#pragma once
// The parameters of a fast light: a resource shared by the lights, effects
// and projectiles that cast it. Its projector must be a cube map; an edit
// that sets any other texture is undone with a warning.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Reflection/Values/MetaPointer.h"

class CTexture;

class CFastLightParams : public CResource {
public:
  Ptr<CTexture> flp_ptxProjector;  // a cube map, or null

  CDataType *mdGetDataType(void) const override;
  // After any edit: a projector that is not a cube map is dropped.
  void mdPostChange(CMetaPointer mpMember = CMetaPointer(), CMetaPointer mpChanged = CMetaPointer());
};
