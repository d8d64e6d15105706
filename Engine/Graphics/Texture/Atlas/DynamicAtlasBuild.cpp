// Pages built at run time: the registered textures of each group of the
// global atlas packed into one page, their pixels copied in and the page
// compressed and uploaded.

#include "Engine/Graphics/Texture/Atlas/TextureAtlasMembership.h"
#include "Engine/Base/Sync/Sync.h"
#include "Engine/Graphics/Texture/Atlas/AtlasPacker.h"
#include "Engine/Graphics/Texture/Atlas/StaticAtlas.h"
#include "Engine/Graphics/Texture/Pixels/PixelRect.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <vector>

namespace {

// A new page of the size with the old page's format and flags; without a
// usable old one, compressed. Pages are made anew rather than changed in
// place: an atlas finalized from the global one shares its pages.
CStaticTexture *NewAtlasPage(CTexture *ptxOld, PIX pixWidth, PIX pixHeight) {
  TexFormat tf = TXF_RGBAc;
  ULONG ulFlags = TXF_MIPMAPS | TXF_ATLAS;
  CStaticTexture *ptxOldStatic = dynamic_cast<CStaticTexture *>(ptxOld);
  if (ptxOldStatic != nullptr && !ptxOldStatic->HasAtlasGroup()) {
    tf = ptxOldStatic->tx_eFormat;
    ulFlags |= ptxOldStatic->tx_ulFlags & ~(ULONG)TXF_CUBEMAP;
  }
  CStaticTexture *ptxPage = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  ptxPage->Initialize(pixWidth, pixHeight, tf, ulFlags);
  return ptxPage;
}

Vector4f PageMapping(const CStaticTexture &tx, PIX pixX, PIX pixY, PIX pixPageW, PIX pixPageH) {
  const FLOAT fW = (FLOAT)pixPageW;
  const FLOAT fH = (FLOAT)pixPageH;
  return Vector4f((FLOAT)tx.tx_pixWidth / fW, (FLOAT)tx.tx_pixHeight / fH, (FLOAT)pixX / fW, (FLOAT)pixY / fH);
}

// Copies a member's level 0 into the page; FALSE when it has no pixels.
BOOL CopyIntoPage(CStaticTexture &tx, ULONG *pulPage, PIX pixPageW, PIX pixPageH, PIX pixX, PIX pixY) {
  const BOOL bHadPixels = tx.HasPixels();
  const ULONG *pulPixels = (const ULONG *)tx.LockPixels(TEX_LOCK_READ);
  if (pulPixels == nullptr) return FALSE;
  const PIX pixW = tx.tx_pixWidth;
  const PIX pixH = tx.tx_pixHeight;
  const BOOL bCopied = texCopyPixelRect(pulPixels, pixW, pixH, pulPage, pixPageW, pixPageH, Box2l(0, 0, pixW, pixH),
                                        Box2l(pixX, pixY, pixX + pixW, pixY + pixH));
  if (!bHadPixels) tx.FreePixels();
  return bCopied;
}

void BuildGroupPage(CStaticAtlasGroup &sag, const CAtlasPackImage &imgPage, const std::vector<CStaticTexture *> &aptx) {
  const PIX pixPageW = imgPage.api_pixWidth;
  const PIX pixPageH = imgPage.api_pixHeight;
  sag.sag_asapParts.Clear();
  CStaticTexture *ptxPage = NewAtlasPage(sag.sag_ptxTexture.Get(), pixPageW, pixPageH);
  sag.sag_ptxTexture = ptxPage;
  if (ptxPage->tx_pixWidth != pixPageW || ptxPage->tx_pixHeight != pixPageH) return;
  ptxPage->AllocateContent();
  ptxPage->SetWrapping(GFX_CLAMP, GFX_CLAMP);
  // Everything is written below; the old pixels are not needed.
  ULONG *pulPage = (ULONG *)ptxPage->LockPixels(TEX_LOCK_WRITE);
  if (pulPage == nullptr) return;
  for (const SAtlasPackMember &apm : imgPage.api_aapmMembers) {
    CStaticTexture &tx = *aptx[apm.apm_iRect];
    if (!CopyIntoPage(tx, pulPage, pixPageW, pixPageH, apm.apm_pixX, apm.apm_pixY)) continue;
    tx.tx_ptxAtlasPage = ptxPage;
    tx.tx_vUVmad = PageMapping(tx, apm.apm_pixX, apm.apm_pixY, pixPageW, pixPageH);
    CStaticAtlasPart &sap = sag.sag_asapParts.Push();
    sap.sap_strOriginalTexture = tx.GetFileName();
    sap.sap_vUVmad = tx.tx_vUVmad;
  }
  ptxPage->SetContent((const UBYTE *)pulPage, FALSE);
  ptxPage->Upload();
}

}  // namespace

void texBuildDynamicAtlas(void) {
  CSyncLock sl(texGetAtlasLock());
  CStaticAtlas *psaGlobal = texGetGlobalAtlas();
  if (psaGlobal == nullptr) return;
  const INDEX ctTextures = texGetAtlasTextureCount();
  for (INDEX iGroup = 0; iGroup < psaGlobal->sa_asagGroups.Count(); iGroup++) {
    CStaticAtlasGroup &sag = psaGlobal->sa_asagGroups[iGroup];
    // A second group of a name gets nothing: look-ups find the first.
    if (psaGlobal->FindGroup(sag.sag_idName) != &sag) continue;
    CAtlasPacker ap;
    std::vector<CStaticTexture *> aptx;
    for (INDEX i = 0; i < ctTextures; i++) {
      CStaticTexture *ptx = texGetAtlasTexture(i);
      if (ptx->tx_idAtlasGroup != sag.sag_idName) continue;
      if (ap.AddRectangle((INDEX)aptx.size(), ptx->tx_pixWidth, ptx->tx_pixHeight) != nullptr) aptx.push_back(ptx);
    }
    if (aptx.empty()) continue;
    ap.Pack();
    const CAtlasPackImage *pimgPage = ap.GetPage();
    if (pimgPage != nullptr) BuildGroupPage(sag, *pimgPage, aptx);
  }
}
