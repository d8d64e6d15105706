// Atlas group membership of static textures.

#include "Engine/Graphics/Texture/TextureAtlasMembership.h"
#include "Engine/Graphics/Texture/StaticTexture.h"

void texRegisterAtlasTexture(CStaticTexture *) {}
void texUnregisterAtlasTexture(CStaticTexture *) {}
void texAssignAtlasGroups(void) {}
