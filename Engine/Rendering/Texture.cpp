/*
 * Looks up the device texture handle of a frame, giving 0 for a missing array or frame, and
 * declares CTexture to reflection with CResource as its base.
 */
#include "Engine/Rendering/Texture.h"
#include "Engine/Reflection/Declare/Declare.h"

INDEX CTexture::GetGfxTexture(INDEX iFrame) {
  INDEX *piHandles = GetGfxTextureArray();
  if (piHandles == nullptr || iFrame < 0 || iFrame >= GetFrameCount()) return 0;
  return piHandles[iFrame];
}

CDataType *CTexture::mdGetDataType(void) const { return mdTypeOf<CTexture>(); }

static constexpr SDeclRecord _adrTexture[] = {
  mdStruct<CTexture>("CTexture").Base("CResource"),
};
MD_DECLARE_BLOCK("Engine", "Rendering/Texture", _adrTexture);
