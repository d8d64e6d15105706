// The reload of every texture's content.

#include "Engine/Graphics/Texture/TextureReload.h"
#include "Engine/Graphics/Texture/BaseTexture.h"
#include "Engine/Reflection/Declare/Declare.h"

BOOL gfx_bRequiredTextureReload = FALSE;

// filled by the reload
void texQueueReloadRequest(CBaseTexture *, const CString &, SLONG) {}
// filled by the reload
INDEX texGetReloadRequestCount(void) { return 0; }
// filled by the reload
void texForgetReloadRequests(CBaseTexture *) {}
// filled by the reload
void texReloadAllTextures(void) {}
// filled by the reload
INDEX texReloadAllContents(BOOL) { return 0; }
// filled by the reload
void texReleaseAllGfxTextures(void) {}
// filled by the reload
void gfxTextureReloadRequired(void) { gfx_bRequiredTextureReload = TRUE; }

static constexpr SDeclRecord _adrTextureReload[] = {
  MD_FUNCTION(0, gfxTextureReloadRequired, "void"),
};
MD_DECLARE_BLOCK("Engine", "Graphics/TextureReload", _adrTextureReload);
