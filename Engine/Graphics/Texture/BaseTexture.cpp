// The texture with stored content.

#include "Engine/Graphics/Texture/BaseTexture.h"

BOOL texImageFileWarnings = TRUE;

CBaseTexture::CBaseTexture(const CBaseTexture &other) : CTexture(other) {}
CBaseTexture::~CBaseTexture() {}
SQUAD CBaseTexture::GetMemorySize(void) { return 0; }
void CBaseTexture::GetWrapping(GfxTexWrap &gtwU, GfxTexWrap &gtwV) { gtwU = tx_eWrapU; gtwV = tx_eWrapV; }
void CBaseTexture::SetWrapping(GfxTexWrap gtwU, GfxTexWrap gtwV) {
  tx_eWrapU = gtwU;
  tx_eWrapV = gtwV == 0 ? gtwU : gtwV;
}
UBYTE *CBaseTexture::LockPixels(INDEX) { return nullptr; }
BOOL CBaseTexture::FreePixels(void) { return TRUE; }
void CBaseTexture::AllocateContent(void) {}
void CBaseTexture::Initialize(PIX, PIX, TexFormat, ULONG) {}
void CBaseTexture::SetContent(const UBYTE *, BOOL) {}
void CBaseTexture::ReleaseGfxTextures(void) {}
BOOL CBaseTexture::LoadContent(BOOL) { return FALSE; }
BOOL CBaseTexture::LoadFromImage_t(CExceptionContext &, CStream &) { return FALSE; }
BOOL CBaseTexture::ReloadContent_t(CExceptionContext &, CStream &) { return FALSE; }
void CBaseTexture::mdRead_t(CExceptionContext &, ULONG) {}
void CBaseTexture::mdPreWrite(void) {}
void CBaseTexture::mdCollect_t(CExceptionContext &, SQUAD &) {}
void CBaseTexture::mdPostRead(void) {}
void CBaseTexture::mdPostChange(CMetaPointer, CMetaPointer) {}
void CBaseTexture::mdCopy(const CBaseTexture &) {}
void CBaseTexture::mdVerify(void) {}
void CBaseTexture::ClearContent(void) {}
void CBaseTexture::AdoptGfxTextures(const INDEX *, INDEX) {}
BOOL CBaseTexture::HasAllGfxTextures(void) { return FALSE; }
SQUAD CBaseTexture::GetChainSize(BOOL) const { return 0; }
SQUAD CBaseTexture::GetExpectedContentSize(BOOL, BOOL) { return 0; }
SQUAD CBaseTexture::GetPixelBlockSize(void) { return 0; }
BOOL CBaseTexture::ValidateContentSize(SQUAD, BOOL, BOOL) { return FALSE; }
void CBaseTexture::DropBadContent(void) {}
void CBaseTexture::PackContent(void) {}
SQUAD CBaseTexture::UnpackContent(UBYTE *, SQUAD) { return 0; }
void CBaseTexture::SplitContent(const UBYTE *, SQUAD) {}
BOOL CBaseTexture::JoinContent(UBYTE *, SQUAD) { return FALSE; }
void CBaseTexture::SwapContentBytes(SQUAD, BOOL, UBYTE *) {}
void CBaseTexture::ConvertOldContent(void) {}
UBYTE *CBaseTexture::MakeContentUsable(void) { return nullptr; }
BOOL CBaseTexture::MakeContentPlain(void) { return FALSE; }
void CBaseTexture::FreeUnpacked(void) {}
UBYTE *CBaseTexture::MakePixels(INDEX) { return nullptr; }
void CBaseTexture::FreePixelBlock(void) {}
