// The residency rule of static textures.

#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Graphics/Texture/TextureUpload.h"

// filled by the residency rule
INDEX CStaticTexture::UseGfxTexture(void) { return tx_iGfxTexture; }
