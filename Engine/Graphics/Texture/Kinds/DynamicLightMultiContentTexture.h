#pragma once
// The two versions of a baked texture in one resource: content 0 without
// and content 1 with prebaked dynamic lights. The one that answers follows
// ren_bPrebakedDynamicLights at every call, so switching the setting
// switches the picture at once. Bakers fill both by switching the setting
// between two passes.

#include "Engine/Base/Types.h"
#include "Engine/Graphics/Texture/Kinds/MultiContentTexture.h"

class CDynamicLightMultiContentTexture : public CMultiContentTexture {
public:
  // Made with both versions, empty.
  CDynamicLightMultiContentTexture();
  CDataType *mdGetDataType(void) const override;
  INDEX GetContentIndex(void) override;
};
