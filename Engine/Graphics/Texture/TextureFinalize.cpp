// The finalization of texture content for a platform.

#include "Engine/Graphics/Texture/BaseTexture.h"

// filled by the finalization
void CBaseTexture::Finalize(ULONG, const CString &) {}
