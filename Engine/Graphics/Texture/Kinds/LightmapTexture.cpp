/*
 * Acts as a window onto a rectangle of a lightmap atlas page belonging to the current world.
 * Nearly every question goes through FindPage and is answered by the page, with a fixed default
 * when there is none. Writing pixels copies them into the page's block and then refreshes the
 * whole page.
 */
#include "Engine/Graphics/Texture/Kinds/LightmapTexture.h"
#include "Engine/Graphics/Startup/GfxStartup.h"
#include "Engine/Graphics/Texture/Atlas/LightmapAtlas.h"
#include "Engine/Graphics/Texture/BaseTexture.h"
#include "Engine/Graphics/Texture/Pixels/PixelRect.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include <cstdint>

CDataType *CLightmapTexture::mdGetDataType(void) const { return mdTypeOf<CLightmapTexture>(); }

// Looks the page up by its number at every call, because the current world and its atlas can
// change. The member merely holds the latest result, is not saved, and becomes null without a
// world or atlas.
CTexture *CLightmapTexture::FindPage(void) {
  CWorld *pwo = wldGetCurrentWorld();
  CLightmapAtlas *pla = pwo != nullptr ? pwo->wo_plaLightmaps : nullptr;
  tx_ptxLightmapAtlasPage = pla != nullptr ? pla->GetPage(tx_iLightmapAtlasPage) : nullptr;
  return tx_ptxLightmapAtlasPage;
}

Vector4f CLightmapTexture::GetUVMapping(void) {
  CTexture *ptxPage = FindPage();
  if (ptxPage == nullptr) return tx_vUVmad;
  const Vector4f vPage = ptxPage->GetUVMapping();
  // Chains two scale-and-offset steps, this texture's first and the page's second. With a scale of
  // 0.25 and offset 0.5 here, and 0.5 and 0.25 on the page, the scale is 0.125 and the offset 0.5
  // * 0.5 + 0.25 = 0.5.
  return Vector4f(tx_vUVmad.x * vPage.x, tx_vUVmad.y * vPage.y, vPage.x * tx_vUVmad.z + vPage.z,
                  vPage.y * tx_vUVmad.w + vPage.w);
}

ULONG CLightmapTexture::GetFlags(void) {
  CTexture *ptxPage = FindPage();
  return ptxPage != nullptr ? ptxPage->GetFlags() : (ULONG)TXF_LIGHTMAP;
}

TexFormat CLightmapTexture::GetFormat(void) {
  CTexture *ptxPage = FindPage();
  return ptxPage != nullptr ? ptxPage->GetFormat() : TXF_RGBE8;
}

INDEX CLightmapTexture::GetGfxTexture(void) {
  CTexture *ptxPage = FindPage();
  return ptxPage != nullptr ? ptxPage->GetGfxTexture() : gfx_aiDefaultTextures[GFX_TEX_HALF_WHITE];
}

UBYTE *CLightmapTexture::LockPixels(INDEX iMode) {
  CTexture *ptxPage = FindPage();
  // Gives the pixels of the whole page, not of this texture's rectangle.
  return ptxPage != nullptr ? ptxPage->LockPixels(iMode) : nullptr;
}

void CLightmapTexture::SetContent(const UBYTE *pubPixels, BOOL) {
  CTexture *ptxPage = FindPage();
  if (ptxPage == nullptr) return;
  UBYTE *pubPage = ptxPage->LockPixels(TEX_LOCK_READWRITE);
  if (pubPage == nullptr) return;
  // Offsets and sizes come from files: an end past the 32-bit range lies
  // outside any page, and nothing is copied.
  const SQUAD sqEndX = (SQUAD)tx_vpixOffsetInAtlas.x + tx_pixSizeU;
  const SQUAD sqEndY = (SQUAD)tx_vpixOffsetInAtlas.y + tx_pixSizeV;
  if (sqEndX >= INT32_MIN && sqEndX <= INT32_MAX && sqEndY >= INT32_MIN && sqEndY <= INT32_MAX) {
    // The source is read as tightly described by its own size, 4 bytes a pixel, and lands at the
    // atlas offset.
    texCopyPixelRect((const ULONG *)pubPixels, tx_pixSizeU, tx_pixSizeV, (ULONG *)pubPage, ptxPage->GetWidth(),
                     ptxPage->GetHeight(), Box2l(0, 0, tx_pixSizeU, tx_pixSizeV),
                     Box2l(tx_vpixOffsetInAtlas.x, tx_vpixOffsetInAtlas.y, (SLONG)sqEndX, (SLONG)sqEndY));
  }
  // Only level 0 of the page changed: its mips are made again from it.
  ptxPage->SetContent(pubPage, FALSE);
  CBaseTexture::BumpChangeCounter(ptxPage, 1);
  // Comes last, so that the device receives the page with the new pixels and mips.
  ptxPage->Upload();
}

namespace {
constexpr SDeclMember _admLightmapTexture[] = {
  MD_MEMBER(CLightmapTexture, tx_iLightmapAtlasPage, "INDEX").Alias("6"),
  MD_MEMBER(CLightmapTexture, tx_ptxLightmapAtlasPage, mdByIndex(0)).Alias("1").Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CLightmapTexture, tx_pixSizeU, "PIX").Alias("2").Display("Size U"),
  MD_MEMBER(CLightmapTexture, tx_pixSizeV, "PIX").Alias("3").Display("Size V"),
  MD_MEMBER(CLightmapTexture, tx_vpixOffsetInAtlas, "Vector2l").Alias("4"),
  MD_MEMBER(CLightmapTexture, tx_vUVmad, "Vector4f").Alias("5"),
};
constexpr SDeclRecord _adrLightmapTexture[] = {
  mdPointerType(0, "CTexture*", "CTexture"),
  mdStruct<CLightmapTexture>("CLightmapTexture").Base("CTexture").Members(_admLightmapTexture),
};
}  // namespace
MD_DECLARE_BLOCK("Engine", "Graphics/LightmapTexture", _adrLightmapTexture);
