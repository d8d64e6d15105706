/*
 * Covers the argument side of the sub-surface shader: defaults, copying, range checks and the
 * repair of content after a read. Validate is the centre, run by mdPostRead and mdPostChange here
 * and by both drawing methods, so the drawing code may rely on the ranges. CheckUVMaps and
 * mdVerify pass textures on to shared checks, under the name the warnings give.
 */
#include "Shaders/SubSurface/SubSurfaceShaderArgs.h"
#include "Shaders/NormalDetailGloss.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Graphics/Shader/Args/ShaderArgChecks.h"
#include "Engine/Graphics/Shader/Args/ShaderArgRanges.h"
#include "Engine/Graphics/Shader/Render/SceneDepthConstants.h"
#include <algorithm>

CSubSurfaceShaderArgs::CSubSurfaceShaderArgs()
  : sp_colSpecular(0x00FFFFFFUL), sp_fRoughness(1.0f), sp_fScattering(0.4f), sp_colBase(0xFFFFFFFFUL),
    sp_colHemo(0xFFFFFFFFUL), sp_fTexStretchU(1.0f), sp_fTexStretchV(1.0f), sp_fBumpStrength(1.0f),
    sp_fNormStretchU(1.0f), sp_fNormStretchV(1.0f), sp_fDetStrength(1.0f), sp_fDetStretchU(1.0f),
    sp_fDetStretchV(1.0f), sp_vcolReflection(Color3f(1.0f, 1.0f, 1.0f)), sp_fReflBumpAtt(0.5f),
    sp_fGlosStretchU(1.0f), sp_fGlosStretchV(1.0f) {}

CDataType *CSubSurfaceShaderArgs::mdGetDataType(void) const { return mdTypeOf<CSubSurfaceShaderArgs>(); }

// Arguments of another type leave this object untouched, since the cast is tested before the first
// copy. The common parameters go through the base class, the normal, detail and gloss ones through
// a shared helper, and the rest one by one, so a new member needs a line here or in that helper.
void CSubSurfaceShaderArgs::CopyFrom(const CShaderArgs &saOther) {
  const CSubSurfaceShaderArgs *p = dynamic_cast<const CSubSurfaceShaderArgs *>(&saOther);
  if (p == nullptr) return;
  CShaderCommonParams::CopyFrom(saOther);
  shaCopyNormalDetailGloss(*this, *p);
  sp_colSpecular.CopyFrom(p->sp_colSpecular);
  sp_fRoughness.CopyFrom(p->sp_fRoughness);
  sp_fScattering.CopyFrom(p->sp_fScattering);
  sp_colBase.CopyFrom(p->sp_colBase);
  sp_ptxBase.CopyFrom(p->sp_ptxBase);
  sp_colHemo.CopyFrom(p->sp_colHemo);
  sp_ptxHemo.CopyFrom(p->sp_ptxHemo);
  sp_idTexUVMap.CopyFrom(p->sp_idTexUVMap);
  sp_fTexStretchU.CopyFrom(p->sp_fTexStretchU);
  sp_fTexStretchV.CopyFrom(p->sp_fTexStretchV);
  sp_fTexOffsetU.CopyFrom(p->sp_fTexOffsetU);
  sp_fTexOffsetV.CopyFrom(p->sp_fTexOffsetV);
  sp_fTexRotation.CopyFrom(p->sp_fTexRotation);
  sp_vcolReflection.CopyFrom(p->sp_vcolReflection);
  sp_fReflBumpAtt.CopyFrom(p->sp_fReflBumpAtt);
}

void CSubSurfaceShaderArgs::CheckUVMaps(INDEX ctUVMaps, const IDENT *aidUVMaps) {
  // References tie each texture to the UV map it is sampled with, so the loop works on the members
  // themselves and not on copies.
  struct SPair {
    CShaderArgValTexture &tex;
    const CShaderArgValUVMap &uv;
    const char *strMember;
  } const apairs[] = {
    {sp_ptxBase, sp_idTexUVMap, "tex uvmap"},
    {sp_ptxNormal, sp_idNormalUVMap, "normal uvmap"},
    {sp_ptxDetail, sp_idDetailUVMap, "detail uvmap"},
    {sp_ptxGloss, sp_idGlossUVMap, "gloss uvmap"},
  };
  for (const SPair &pair : apairs) {
    shaCheckUVMap(this, SHA_SUBSURFACE_SHADER_NAME, shaResolveTextureRef(pair.tex.value), pair.uv.value,
                  pair.strMember, ctUVMaps, aidUVMaps);
  }
}

void CSubSurfaceShaderArgs::Validate(void) {
  CShaderCommonParams::Validate();
  shaClampArg(sp_fRoughness, 0.0f, 1.0f);
  shaClampArg(sp_fScattering, 0.0f, 1.0f);
  shaClampArg(sp_fBumpStrength, 0.0f, 2.0f);
  shaClampArg(sp_fDetStrength, 0.0f, 2.0f);
  shaClampArg(sp_fReflBumpAtt, 0.0f, 2.0f);
  shaReduceRotation(sp_fTexRotation);
  shaReduceRotation(sp_fNormRotation);
  // Written only when out of range: arguments are read on the loader thread
  // while the main thread draws with the setting.
  if (sha_iParallaxMaxDistance < 1 || sha_iParallaxMaxDistance > 3) {
    // Examples: 0 becomes 1 and 7 becomes 3, while 2 never gets here.
    sha_iParallaxMaxDistance = std::clamp(sha_iParallaxMaxDistance, (INDEX)1, (INDEX)3);
  }
}

CShaderArgs *CSubSurfaceShaderArgs::Clone(void) const { return shaCloneArgs(*this); }

void CSubSurfaceShaderArgs::mdPostRead(void) {
  Validate();
  // "Shade" blending is gone: multiply, unlit.
  if (sp_eBlendType.value != GFU_BT_SHADE) return;
  // Both values change together: full bright makes Render skip the light passes, which leaves a
  // single multiplying pass. Content with another blend mode has already returned above, validated
  // but otherwise as it was read.
  sp_eBlendType.value = GFU_BT_MULTIPLY;
  sp_bFullBright.value = TRUE;
  conWarning("SubSurface shader in object [%1] \"shade\" blending mode was replaced with \"multiply\" and \"no "
             "dynamic\" lighting!\n",
             shaObjectText(this));
}

void CSubSurfaceShaderArgs::mdPostChange(void) { Validate(); }

void CSubSurfaceShaderArgs::mdVerify(void) {
  shaCheckTexture(this, SHA_SUBSURFACE_SHADER_NAME, shaResolveTextureRef(sp_ptxNormal.value), "normal map");
  shaCheckTexture(this, SHA_SUBSURFACE_SHADER_NAME, shaResolveTextureRef(sp_ptxDetail.value), "detail normalmap");
}
