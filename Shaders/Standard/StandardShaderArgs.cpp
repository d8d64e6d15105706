/*
 * Keeps the standard shader's arguments consistent through copying, reading, editing and drawing.
 * Validate is the centre: the reading, changing and verifying hooks call it first, and the draws
 * call it again, so it must be cheap and give the same result when repeated. mdPostRead then
 * rewrites values stored by older content into the present form, relying on the ranges Validate
 * has just set. The UV map and normal map checks only report problems and leave the arguments as
 * they are.
 */
#include "Shaders/Standard/StandardShaderArgs.h"
#include "Shaders/NormalDetailGloss.h"
#include "Engine/Graphics/Shader/Args/ShaderArgChecks.h"
#include "Engine/Graphics/Shader/Args/ShaderArgRanges.h"
#include "Engine/Base/Log/Log.h"
#include <algorithm>

// Members missing from this list take the default of their argument type. A coating colour of 0
// means no coating, because Render tests its colour bits.
CStandardShaderArgs::CStandardShaderArgs()
  : sp_colBase(0xFFFFFFFFUL), sp_fBaseStretchU(1.0f), sp_fBaseStretchV(1.0f), sp_colCoat(0),
    sp_fGlosStretchU(1.0f), sp_fGlosStretchV(1.0f), sp_fHeightBias(5.0f), sp_fHeightDepth(0.5f),
    sp_fBumpStrength(1.0f), sp_fNormStretchU(1.0f), sp_fNormStretchV(1.0f), sp_fDetStrength(1.0f),
    sp_fDetStretchU(1.0f), sp_fDetStretchV(1.0f), sp_vcolReflection(Color3f(1.0f, 1.0f, 1.0f)),
    sp_fReflBumpAtt(0.1f), sp_vcolIlluminate(Color3f(0.0f, 0.0f, 0.0f)), sp_fShadeStrength(1.0f),
    sp_fMaskStretchU(1.0f), sp_fMaskStretchV(1.0f) {}

CDataType *CStandardShaderArgs::mdGetDataType(void) const { return mdTypeOf<CStandardShaderArgs>(); }

void CStandardShaderArgs::CopyFrom(const CShaderArgs &saOther) {
  const CStandardShaderArgs *p = dynamic_cast<const CStandardShaderArgs *>(&saOther);
  // Arguments of another type leave this object wholly unchanged, the common parameters included.
  if (p == nullptr) return;
  CShaderCommonParams::CopyFrom(saOther);
  // Covers the gloss, normal and detail members, which is why they are missing from the list
  // below. The height map's members are not among them and are copied one by one. A new member has
  // to be added to one of the two places, or copies lose it.
  shaCopyNormalDetailGloss(*this, *p);
  sp_colBase.CopyFrom(p->sp_colBase);
  sp_fBaseColorizer.CopyFrom(p->sp_fBaseColorizer);
  sp_fBaseSpec.CopyFrom(p->sp_fBaseSpec);
  sp_fFresnel.CopyFrom(p->sp_fFresnel);
  sp_iSmoothAngle.CopyFrom(p->sp_iSmoothAngle);
  sp_ptxBase.CopyFrom(p->sp_ptxBase);
  sp_idBaseUVMap.CopyFrom(p->sp_idBaseUVMap);
  sp_fBaseStretchU.CopyFrom(p->sp_fBaseStretchU);
  sp_fBaseStretchV.CopyFrom(p->sp_fBaseStretchV);
  sp_fBaseOffsetU.CopyFrom(p->sp_fBaseOffsetU);
  sp_fBaseOffsetV.CopyFrom(p->sp_fBaseOffsetV);
  sp_fBaseRotation.CopyFrom(p->sp_fBaseRotation);
  sp_colCoat.CopyFrom(p->sp_colCoat);
  sp_fCoatSpec.CopyFrom(p->sp_fCoatSpec);
  sp_ptxHeight.CopyFrom(p->sp_ptxHeight);
  sp_fHeightBias.CopyFrom(p->sp_fHeightBias);
  sp_fHeightDepth.CopyFrom(p->sp_fHeightDepth);
  sp_vcolReflection.CopyFrom(p->sp_vcolReflection);
  sp_ptxReflection.CopyFrom(p->sp_ptxReflection);
  sp_fReflBumpAtt.CopyFrom(p->sp_fReflBumpAtt);
  sp_vcolIlluminate.CopyFrom(p->sp_vcolIlluminate);
  sp_ptxLight.CopyFrom(p->sp_ptxLight);
  sp_idLightUVMap.CopyFrom(p->sp_idLightUVMap);
  sp_ptxBlendMask.CopyFrom(p->sp_ptxBlendMask);
  sp_idMaskUVMap.CopyFrom(p->sp_idMaskUVMap);
  sp_fShadeStrength.CopyFrom(p->sp_fShadeStrength);
  sp_fMaskStretchU.CopyFrom(p->sp_fMaskStretchU);
  sp_fMaskStretchV.CopyFrom(p->sp_fMaskStretchV);
  sp_fMaskOffsetU.CopyFrom(p->sp_fMaskOffsetU);
  sp_fMaskOffsetV.CopyFrom(p->sp_fMaskOffsetV);
  sp_fMaskRotation.CopyFrom(p->sp_fMaskRotation);
  sp_idColorMap.CopyFrom(p->sp_idColorMap);
}

void CStandardShaderArgs::CheckUVMaps(INDEX ctUVMaps, const IDENT *aidUVMaps) {
  struct SPair {
    const CShaderArgValTexture &tex;
    const CShaderArgValUVMap &uv;
    const char *strMember;
  } const apairs[] = {
    {sp_ptxBase, sp_idBaseUVMap, "base uvmap"},     {sp_ptxGloss, sp_idGlossUVMap, "gloss uvmap"},
    {sp_ptxNormal, sp_idNormalUVMap, "normal uvmap"}, {sp_ptxDetail, sp_idDetailUVMap, "detail uvmap"},
    {sp_ptxLight, sp_idLightUVMap, "light uvmap"},   {sp_ptxBlendMask, sp_idMaskUVMap, "mask uvmap"},
  };
  // The height map has no row of its own, since it is sampled through the normal map's UV map.
  for (const SPair &pair : apairs) {
    shaCheckUVMap(this, SHA_STANDARD_SHADER_NAME, pair.tex.value.Get(), pair.uv.value, pair.strMember, ctUVMaps,
                  aidUVMaps);
  }
}

// Parallax reads the height from the alpha channel: a format without one
// has no height to offset by.
static BOOL FormatHasAlpha(TexFormat eFormat) {
  switch (eFormat) {
    case TXF_RGBA8: case TXF_RGBA4: case TXF_LA8: case TXF_A8: case TXF_RGBAc: case TXF_RGBcA: return TRUE;
    default: return FALSE;
  }
}

void CStandardShaderArgs::Validate(void) {
  CTexture *ptexHeight = sp_ptxHeight.value.Get();
  if (ptexHeight != nullptr && !FormatHasAlpha(ptexHeight->GetFormat())) {
    // A bias of 0 is what turns parallax off: Render enables it only for a positive bias. The
    // clamps below leave both zeros as they are.
    sp_fHeightBias.value = 0.0f;
    sp_fHeightDepth.value = 0.0f;
  }
  for (CShaderArgValFLOAT *psav : {&sp_fBaseColorizer, &sp_fBaseSpec, &sp_fCoatSpec, &sp_fBumpStrength,
                                   &sp_fHeightDepth, &sp_fFresnel, &sp_fShadeStrength, &sp_fAlphaThreshold}) {
    shaClampArg(*psav, 0.0f, 1.0f);
  }
  shaClampArg(sp_fDetStrength, 0.0f, 2.0f);
  shaClampArg(sp_fReflBumpAtt, 0.0f, 2.0f);
  shaClampArg(sp_fHeightBias, 0.0f, 100.0f);
  shaClampArg(sp_iSmoothAngle, 0, 90);
  shaReduceRotation(sp_fBaseRotation);
  shaReduceRotation(sp_fNormRotation);
  shaReduceRotation(sp_fMaskRotation);
  // Drops the alpha byte, for example 0xFF102030 becomes 0x00102030.
  sp_colCoat.value &= 0x00FFFFFFUL;
  // Written only when out of range: arguments are read on the loader thread
  // while the main thread draws with the setting.
  if (sha_iParallaxMaxDistance < 1 || sha_iParallaxMaxDistance > 3) {
    sha_iParallaxMaxDistance = std::clamp(sha_iParallaxMaxDistance, (INDEX)1, (INDEX)3);
  }
}

CShaderArgs *CStandardShaderArgs::Clone(void) const { return shaCloneArgs(*this); }

// The class format before which a weak Fresnel term was stored as noise.
#define SSA_FORMAT_FRESNEL_KEPT 31

void CStandardShaderArgs::mdPostRead(void) {
  // Has to come first, so that the upgrades below work on values in range.
  Validate();
  // A Fresnel term of 0.08 from format 30 becomes 0, while 0.2 is kept; from format 31 on 0.08 is
  // kept too.
  if (WasReadBefore(SSA_FORMAT_FRESNEL_KEPT) && sp_fFresnel.value < 0.11f) {
    sp_fFresnel.value = 0.0f;
  }
  // "Shade" blending is gone: multiply with the light it stood for, unlit.
  if (sp_eBlendType.value == GFU_BT_SHADE) {
    sp_eBlendType.value = GFU_BT_MULTIPLY;
    sp_bFullBright.value = TRUE;
    Color3f &col = sp_vcolIlluminate.value;
    // Doubling turns (0.5, 0.25, 0) into (1, 0.5, 0), but would leave black at black, so black is
    // set to 2 outright.
    if (col.r == 0.0f && col.g == 0.0f && col.b == 0.0f) {
      col = Color3f(2.0f, 2.0f, 2.0f);
    } else {
      col = col * 2.0f;
    }
    conWarning("Standard shader in object [%1] \"shade\" blending mode was replaced with \"multiply\" and \"no "
               "dynamic\" lighting!\n",
               shaObjectText(this));
  }
  // A lone detail map was the normal map of older content.
  const BOOL bNoHeightOrSameMap =
    sp_ptxHeight.value.Get() == nullptr || sp_idNormalUVMap.value == sp_idDetailUVMap.value;
  // The move replaces the normal UV map, which the height map also uses. With a height map present
  // it is therefore done only when both UV maps are the same, or the height map would shift on the
  // surface.
  if (sp_ptxNormal.value.Get() == nullptr && sp_ptxDetail.value.Get() != nullptr &&
      sp_idDetailUVMap.value != IDENT() && bNoHeightOrSameMap) {
    sp_idNormalUVMap.value = sp_idDetailUVMap.value;
    sp_idDetailUVMap.value = IDENT();
    sp_ptxNormal.value = sp_ptxDetail.value;
    sp_ptxDetail.value = nullptr;
    sp_fBumpStrength.value = sp_fDetStrength.value;
    sp_fNormStretchU.value = sp_fDetStretchU.value;
    sp_fNormStretchV.value = sp_fDetStretchV.value;
    sp_fNormOffsetU.value = sp_fDetOffsetU.value;
    sp_fNormOffsetV.value = sp_fDetOffsetV.value;
    // The detail map has no rotation of its own, so the normal map that takes its place must not
    // keep one.
    sp_fNormRotation.value = 0.0f;
    sp_fDetStretchU.value = 1.0f;
    sp_fDetStretchV.value = 1.0f;
    sp_fDetStrength.value = 1.0f;
    sp_fDetOffsetU.value = 0.0f;
  }
}

void CStandardShaderArgs::mdPostChange(void) { Validate(); }

void CStandardShaderArgs::mdVerify(void) {
  Validate();
  CheckNormalMapTextures();
}

BOOL CStandardShaderArgs::CheckNormalMapTextures(void) {
  // Both checks run before the results are joined, so a wrong normal map does not hide the report
  // about the detail map.
  const BOOL bNormalWrong = shaCheckTexture(this, SHA_STANDARD_SHADER_NAME, sp_ptxNormal.value.Get(), "normal map");
  const BOOL bDetailWrong = shaCheckTexture(this, SHA_STANDARD_SHADER_NAME, sp_ptxDetail.value.Get(), "detail map");
  return !bNormalWrong && !bDetailWrong;
}
