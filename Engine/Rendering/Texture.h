#pragma once
// The texture interface: a resource that the graphics device draws from. Each
// kind keeps the device textures of its frames; drawing code takes the
// handle of the frame it shows (a 1-based index into the device's texture
// table, 0 for none).

#include "Engine/Files/Resources/Resource.h"

class CTexture : public CResource {
public:
  // The device texture handles, one per frame; null while the texture has
  // none (nothing uploaded, or a kind without content of its own).
  virtual INDEX *GetGfxTextureArray(void) { return nullptr; }
  virtual INDEX GetFrameCount(void) { return 0; }

  // The handle of a frame, 0 when it has no device texture.
  INDEX GetGfxTexture(INDEX iFrame = 0);

  CDataType *mdGetDataType(void) const override;
};
