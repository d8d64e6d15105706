// The static texture.

#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Declare/Declare.h"

CStaticTexture::CStaticTexture(const CStaticTexture &other) : CBaseTexture(other) {}
CStaticTexture::~CStaticTexture() {}
CDataType *CStaticTexture::mdGetDataType(void) const { return mdTypeOf<CStaticTexture>(); }
void CStaticTexture::Finalize(ULONG ulPlatform, const CString &strName) { CBaseTexture::Finalize(ulPlatform, strName); }
INDEX CStaticTexture::GetGfxTexture(void) { return tx_iGfxTexture; }
BOOL CStaticTexture::Upload(void) { return CBaseTexture::Upload(); }
BOOL CStaticTexture::LoadContent(BOOL bDeferred) { return CBaseTexture::LoadContent(bDeferred); }
void CStaticTexture::ClearContent(void) { CBaseTexture::ClearContent(); }
void CStaticTexture::AdoptGfxTextures(const INDEX *pi, INDEX ct) { CBaseTexture::AdoptGfxTextures(pi, ct); }
void CStaticTexture::mdPostRead(void) {}
void CStaticTexture::mdPreChange(void) {}
void CStaticTexture::mdPostChange(CMetaPointer, CMetaPointer) {}
void CStaticTexture::mdPostCopy(void) {}
CStaticTexture *texCreateDefaultTexture(void) { return nullptr; }
CStaticTexture *texCreateTextureFromTGA(CExceptionContext &, CStream &) { return nullptr; }
CStaticTexture *texCreateTextureFromPlatformImage(INDEX) { return nullptr; }
