/*
 * Holds a pair of static textures and picks one by the prebaked-lights setting. The constructor's
 * slot order and GetContentIndex have to agree, since the index is the sole link between setting
 * and content.
 */
#include "Engine/Graphics/Texture/Kinds/DynamicLightMultiContentTexture.h"
#include "Engine/Graphics/Texture/Kinds/DynamicLightStaticTexture.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/PrebakedDynamicLights.h"

CDynamicLightMultiContentTexture::CDynamicLightMultiContentTexture() {
  tx_aptxContents.New(2);
  for (INDEX i = 0; i < 2; i++) {
    CDynamicLightStaticTexture *ptx = new (mdTypeOf<CDynamicLightStaticTexture>()) CDynamicLightStaticTexture;
    // The slot number doubles as the flag: slot 0 gets FALSE and slot 1 TRUE, matching what
    // IsInUse compares with the setting.
    ptx->tx_bPrebakedDynamicLights = i;
    tx_aptxContents[i] = ptx;
  }
}

CDataType *CDynamicLightMultiContentTexture::mdGetDataType(void) const {
  return mdTypeOf<CDynamicLightMultiContentTexture>();
}

INDEX CDynamicLightMultiContentTexture::GetContentIndex(void) { return ren_bPrebakedDynamicLights != 0 ? 1 : 0; }

static constexpr SDeclRecord _adrDynamicLightMultiContentTexture[] = {
  mdStruct<CDynamicLightMultiContentTexture>("CDynamicLightMultiContentTexture").Base("CMultiContentTexture"),
};
MD_DECLARE_BLOCK("Engine", "Graphics/DynamicLightMultiContentTexture", _adrDynamicLightMultiContentTexture);
