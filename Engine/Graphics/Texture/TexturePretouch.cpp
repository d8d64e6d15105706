// Pretouching of newly uploaded textures.

#include "Engine/Graphics/Texture/TextureReload.h"

BOOL gfx_bTexturePretouching = FALSE;

// filled by the pretouch
void texPretouchTextures(const Box2l &) {}
// filled by the pretouch
void texAddToPretouchList(CTexture *) {}
// filled by the pretouch
void texRemoveFromPretouchList(CTexture *) {}
