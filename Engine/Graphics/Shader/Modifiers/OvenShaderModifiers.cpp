/*
 * Overrides a surface's texture and UV map with those an oven holds. The texture oven fills its
 * texture in UpdateForInstance, which runs the owned baker and uploads the result; its Apply sets
 * the overrides and starts no bake. The light-map oven bakes nothing here: it keeps a light-map
 * texture in place and sets it under fixed names once it has a size.
 */
#include "Engine/Graphics/Shader/Modifiers/OvenShaderModifiers.h"
#include "Engine/Graphics/Shader/Modifiers/ModifierCopies.h"
#include "Engine/Graphics/Shader/Render/ModifierStack.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Graphics/Texture/Kinds/LightmapTexture.h"
#include "Engine/Graphics/Texture/Bakers/Base/TextureBaker.h"

namespace {
// The size an oven gives a static texture that has none yet.
constexpr PIX _pixOvenTextureSize = 256;
}  // namespace

// ---- Texture oven ----

CTextureOvenShaderModifier::~CTextureOvenShaderModifier() { texDeleteBaker(sm_ptbBaker); }

CDataType *CTextureOvenShaderModifier::mdGetDataType(void) const { return mdTypeOf<CTextureOvenShaderModifier>(); }

void CTextureOvenShaderModifier::CopyFrom(const CShaderModifier &smOther) {
  const CTextureOvenShaderModifier *psm = dynamic_cast<const CTextureOvenShaderModifier *>(&smOther);
  if (psm == nullptr || psm == this) return;
  CShaderModifier::operator=(*psm);
  sm_idDstTex = psm->sm_idDstTex;
  sm_idDstMap = psm->sm_idDstMap;
  sm_valMap.CopyFrom(psm->sm_valMap);
  sm_valTex.CopyFrom(psm->sm_valTex);
  // The old baker goes before the source's is cloned, which is why copying from itself has to stop
  // above.
  texDeleteBaker(sm_ptbBaker);
  sm_ptbBaker = texCloneBaker(psm->sm_ptbBaker);
}

CShaderModifier *CTextureOvenShaderModifier::Clone(void) const { return shaCloneModifierOf(*this); }

void CTextureOvenShaderModifier::Apply(void) {
  const IDENT idNone;
  shaSetArgumentOverride(idNone, sm_idDstMap, &sm_valMap);
  shaSetArgumentOverride(idNone, sm_idDstTex, &sm_valTex);
}

void CTextureOvenShaderModifier::UpdateForInstance(CModelInstance *pmi, const Matrix34f &mAbsPlacement) {
  CTexture *ptx = sm_valTex.value.Get();
  if (sm_ptbBaker == nullptr || ptx == nullptr) return;
  // Only the plain static class keeps its pixels as the oven writes them;
  // kinds derived from it (and every other kind) answer through others.
  if (ptx->mdGetDataType() != mdTypeOf<CStaticTexture>()) return;
  // The exact type match above is what makes this unchecked cast valid.
  CStaticTexture *ptxStatic = static_cast<CStaticTexture *>(ptx);
  // A texture without a size becomes 256 by 256. This comes before the target is filled, because
  // the target takes its width and height from the texture.
  if (ptxStatic->GetWidth() < 1 || ptxStatic->GetHeight() < 1) {
    ptxStatic->Initialize(_pixOvenTextureSize, _pixOvenTextureSize, TXF_RGB8, TXF_MIPMAPS);
    ptxStatic->SetWrapping(GFX_CLAMP, GFX_CLAMP);
  }
  SBakeTarget bt;
  bt.bt_pixWidth = ptxStatic->GetWidth();
  bt.bt_pixHeight = ptxStatic->GetHeight();
  bt.bt_ctDepth = 1;
  bt.bt_ctFaces = 1;
  bt.bt_ptxTarget = ptxStatic;
  bt.bt_pmiModel = pmi;
  bt.bt_mPlacement = mAbsPlacement;
  bt.bt_idUVMap = sm_valMap.value;
  // Pixels that are flagged modified and still in memory are baked over in place; in other cases a
  // temporary block takes the result.
  const BOOL bOwnBlock = (ptxStatic->GetFlags() & TXF_MODIFIED) && ptxStatic->tx_pubPixels != nullptr;
  if (bOwnBlock) {
    bt.bt_pulPixels = (ULONG *)ptxStatic->tx_pubPixels;
  } else {
    // The block's size is counted from the target, so its dimensions must be set before this call.
    bt.bt_pulPixels = (ULONG *)memAllocate((size_t)bt.CountImagePixels() * sizeof(ULONG), nullptr);
    ptxStatic->SetFlags(ptxStatic->GetFlags() & ~(ULONG)TXF_MODIFIED);
  }
  sm_ptbBaker->Bake(bt);
  if (!bOwnBlock) {
    // The block is freed on the next line, so SetContent must be done with the pointer when it
    // returns.
    ptxStatic->SetContent((const UBYTE *)bt.bt_pulPixels, FALSE);
    memFree(bt.bt_pulPixels);
  }
  // Both branches arrive here with the baked pixels in the texture; uploading any earlier would
  // send the old ones.
  ptxStatic->Upload();
  CBaseTexture::BumpChangeCounter(ptxStatic, 1);
}

CString CTextureOvenShaderModifier::mdGetName(void) { return CString("Texture Oven"); }

// ---- Light-map oven ----

CLightmapOvenShaderModifier::CLightmapOvenShaderModifier()
  : sm_valTex(new (mdTypeOf<CLightmapTexture>()) CLightmapTexture), sm_valShadowMap(IDENT("Shadow")) {}

CDataType *CLightmapOvenShaderModifier::mdGetDataType(void) const { return mdTypeOf<CLightmapOvenShaderModifier>(); }

void CLightmapOvenShaderModifier::CopyFrom(const CShaderModifier &smOther) {
  const CLightmapOvenShaderModifier *psm = dynamic_cast<const CLightmapOvenShaderModifier *>(&smOther);
  if (psm == nullptr || psm == this) return;
  CShaderModifier::operator=(*psm);
  sm_valTex.CopyFrom(psm->sm_valTex);
  sm_pixSizeU = psm->sm_pixSizeU;
  sm_pixSizeV = psm->sm_pixSizeV;
  sm_idAtlasGroup = psm->sm_idAtlasGroup;
  sm_fAspectRatio = psm->sm_fAspectRatio;
  sm_fImportance = psm->sm_fImportance;
}

CShaderModifier *CLightmapOvenShaderModifier::Clone(void) const { return shaCloneModifierOf(*this); }

void CLightmapOvenShaderModifier::Apply(void) {
  CTexture *ptx = sm_valTex.value.Get();
  // Without a sized light map both overrides are skipped together, so the light UV map is not set
  // without its texture.
  if (ptx == nullptr || ptx->GetWidth() <= 0 || ptx->GetHeight() <= 0) return;
  const IDENT idNone;
  static const IDENT idLightUVMap("light uvmap"), idLightMap("light map");
  shaSetArgumentOverride(idNone, idLightUVMap, &sm_valShadowMap);
  shaSetArgumentOverride(idNone, idLightMap, &sm_valTex);
}

CString CLightmapOvenShaderModifier::mdGetName(void) { return CString("Lightmap Oven"); }

void CLightmapOvenShaderModifier::UpdateCRC(ULONG &ulCRC) const { sm_valTex.UpdateCRC(ulCRC); }

BOOL CLightmapOvenShaderModifier::mdPostChange(CMetaPointer, CMetaPointer) {
  // A null texture casts to null as well, so one test covers an emptied member and a texture of
  // the wrong kind; a class derived from CLightmapTexture passes and is kept.
  if (dynamic_cast<CLightmapTexture *>(sm_valTex.value.Get()) == nullptr) {
    sm_valTex.value = new (mdTypeOf<CLightmapTexture>()) CLightmapTexture;
  }
  return TRUE;
}
