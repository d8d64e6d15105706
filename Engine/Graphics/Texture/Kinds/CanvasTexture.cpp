/*
 * Presents a leased render target through the CTexture interface. AttachLease stores the lease id
 * and shape flags, and GetCanvas turns that id into a canvas each time size, format, memory or
 * device texture is asked for, so answers can differ between two calls. A view drawing into the
 * canvas brackets its work with IncrementInUse and DecrementInUse; the mark they set on the lease
 * decides what GetCanvas finds.
 */
#include "Engine/Graphics/Texture/Kinds/CanvasTexture.h"
#include "Engine/Graphics/Buffers/GfxLeasing.h"
#include "Engine/Graphics/Texture/Leasing/TextureLeasing.h"
#include "Engine/Graphics/Texture/TextureTypes.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Canvas.h"

CDataType *CCanvasTexture::mdGetDataType(void) const { return mdTypeOf<CCanvasTexture>(); }

CCanvas *CCanvasTexture::GetCanvas(void) {
  const ULONG ulLease = (ULONG)tx_iCanvasLeaseKind;
  if (!(tx_ulCanvasFlags & TXF_CUBEMAP)) return CGfxLeasingEnvironment::FindFreeLease(ulLease);
  // The used lease is tried first, so a cube map still finds its canvas during its own drawing;
  // the free one is the fallback between views.
  CCanvas *pcv = CGfxLeasingEnvironment::FindUsedLease(ulLease);
  return pcv != nullptr ? pcv : CGfxLeasingEnvironment::FindFreeLease(ulLease);
}

void CCanvasTexture::AttachLease(ULONG ulLease, BOOL bCube, BOOL bMipmaps) {
  tx_iCanvasLeaseKind = (INDEX)ulLease;
  // Ids 0 and -1 both mean no lease, so HasCanvas turns false for them; CanvasTextureHasLease
  // applies the same test.
  tx_iCanvas = ulLease != 0 && ulLease != (ULONG)-1 ? 1 : 0;
  // Just these two bits are replaced; other flags set through SetFlags survive.
  ULONG ulFlags = tx_ulCanvasFlags & ~(TXF_MIPMAPS | TXF_CUBEMAP);
  if (bMipmaps) ulFlags |= TXF_MIPMAPS;
  if (bCube) ulFlags |= TXF_CUBEMAP;
  tx_ulCanvasFlags = ulFlags;
}

void CCanvasTexture::IncrementInUse(void) {
  // The old count is tested, so nested views mark the lease once: 0 to 1 marks it, 1 to 2 merely
  // counts.
  if (tx_ctInUse++ == 0) texMarkCanvasLeaseInUse((ULONG)tx_iCanvasLeaseKind, TRUE);
}

void CCanvasTexture::DecrementInUse(void) {
  // An unmatched call is ignored, so the count does not go below 0 here.
  if (tx_ctInUse <= 0) return;
  if (--tx_ctInUse == 0) texMarkCanvasLeaseInUse((ULONG)tx_iCanvasLeaseKind, FALSE);
}

void CCanvasTexture::SetSize(PIX pixWidth, PIX pixHeight) {
  tx_pixCanvasWidth = pixWidth > 0 ? pixWidth : 0;
  tx_pixCanvasHeight = pixHeight > 0 ? pixHeight : 0;
}

// Without a lease there is no canvas to look up (nor, in tools, a leasing
// environment to look in): the size it was given stands in.
static BOOL CanvasTextureHasLease(const CCanvasTexture *pct) {
  const ULONG ulLease = (ULONG)pct->tx_iCanvasLeaseKind;
  return ulLease != 0 && ulLease != (ULONG)-1;
}

PIX CCanvasTexture::GetWidth(void) {
  if (!CanvasTextureHasLease(this)) return tx_pixCanvasWidth;
  // With a lease but no canvas found, as for a 2D texture being drawn into, the answer is 0 and
  // not the size from SetSize.
  CCanvas *pcv = GetCanvas();
  return pcv != nullptr ? pcv->cv_pixWidth : 0;
}

PIX CCanvasTexture::GetHeight(void) {
  if (!CanvasTextureHasLease(this)) return tx_pixCanvasHeight;
  CCanvas *pcv = GetCanvas();
  return pcv != nullptr ? pcv->cv_pixHeight : 0;
}

SQUAD CCanvasTexture::GetMemorySize(void) {
  CCanvas *pcv = GetCanvas();
  if (pcv == nullptr) return 0;
  const GfxColorFormat gcf = pcv->GetFormat();
  const SQUAD sqFace = (tx_ulCanvasFlags & TXF_MIPMAPS) ? texChainSize(gcf, pcv->cv_pixWidth, pcv->cv_pixHeight)
                                                        : texLevelSize(gcf, pcv->cv_pixWidth, pcv->cv_pixHeight);
  return sqFace * ((tx_ulCanvasFlags & TXF_CUBEMAP) ? 6 : 1);
}

TexFormat CCanvasTexture::GetFormat(void) {
  CCanvas *pcv = GetCanvas();
  return pcv != nullptr ? texFormatFromGfx(pcv->GetFormat()) : TXF_NONE;
}

void CCanvasTexture::GetWrapping(GfxTexWrap &gtwU, GfxTexWrap &gtwV) {
  gtwU = tx_eCanvasWrapU;
  gtwV = tx_eCanvasWrapV;
}

void CCanvasTexture::SetWrapping(GfxTexWrap gtwU, GfxTexWrap gtwV) {
  tx_eCanvasWrapU = gtwU;
  // A V mode of 0 means the same mode as U.
  tx_eCanvasWrapV = gtwV == 0 ? gtwU : gtwV;
}

INDEX CCanvasTexture::GetGfxTexture(void) {
  CCanvas *pcv = GetCanvas();
  return pcv != nullptr ? pcv->GetTextureHandle() : 0;
}

namespace {
constexpr SDeclRecord _adrCanvasTexture[] = {
  mdStruct<CCanvasTexture>("CCanvasTexture").Base("CTexture"),
};
}  // namespace
MD_DECLARE_BLOCK("Engine", "Graphics/CanvasTexture", _adrCanvasTexture);
