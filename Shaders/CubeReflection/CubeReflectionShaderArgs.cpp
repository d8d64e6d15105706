/*
 * Holds a coating's arguments and keeps them in range. Validate is the centre: it runs after a
 * read, after a change and again before a draw, so it must give the same result when repeated. A
 * read also converts one blend type into another. The checks of UV maps and texture kinds stand
 * apart from it.
 */
#include "Shaders/CubeReflection/CubeReflectionShaderArgs.h"
#include "Shaders/NormalDetailGloss.h"
#include "Shaders/Standard/StandardShaderTextures.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Graphics/Shader/Args/ShaderArgChecks.h"
#include "Engine/Graphics/Shader/Args/ShaderArgRanges.h"
#include "Engine/Graphics/Shader/Render/SceneDepthConstants.h"
#include "Engine/Graphics/Texture/Texture.h"
#include <algorithm>

CCubeReflectionShaderArgs::CCubeReflectionShaderArgs()
  : sp_vcolReflection(Color4f(1.0f, 1.0f, 1.0f, 1.0f)), sp_fHeightBias(5.0f), sp_fHeightDepth(0.5f),
    sp_fBumpStrength(1.0f), sp_fNormStretchU(1.0f), sp_fNormStretchV(1.0f), sp_fDetStrength(1.0f),
    sp_fDetStretchU(1.0f), sp_fDetStretchV(1.0f), sp_fGlosStretchU(1.0f), sp_fGlosStretchV(1.0f) {}

CDataType *CCubeReflectionShaderArgs::mdGetDataType(void) const { return mdTypeOf<CCubeReflectionShaderArgs>(); }

void CCubeReflectionShaderArgs::CopyFrom(const CShaderArgs &saOther) {
  const CCubeReflectionShaderArgs *p = dynamic_cast<const CCubeReflectionShaderArgs *>(&saOther);
  if (p == nullptr) return;
  CShaderCommonParams::CopyFrom(saOther);
  // The normal, detail and gloss members have no lines of their own below, so they rely on this
  // call.
  shaCopyNormalDetailGloss(*this, *p);
  sp_vcolReflection.CopyFrom(p->sp_vcolReflection);
  sp_ptxReflection.CopyFrom(p->sp_ptxReflection);
  sp_fReflBlur.CopyFrom(p->sp_fReflBlur);
  sp_fFresnelTerm.CopyFrom(p->sp_fFresnelTerm);
  sp_ptxHeight.CopyFrom(p->sp_ptxHeight);
  sp_fHeightBias.CopyFrom(p->sp_fHeightBias);
  sp_fHeightDepth.CopyFrom(p->sp_fHeightDepth);
}

void CCubeReflectionShaderArgs::CheckUVMaps(INDEX ctUVMaps, const IDENT *aidUVMaps) {
  struct SPair {
    CShaderArgValTexture &tex;
    const CShaderArgValUVMap &uv;
    const char *strMember;
  } const apairs[] = {
    {sp_ptxNormal, sp_idNormalUVMap, "normal uvmap"},
    {sp_ptxDetail, sp_idDetailUVMap, "detail uvmap"},
    {sp_ptxGloss, sp_idGlossUVMap, "gloss uvmap"},
  };
  // Each row ties a texture to the UV map that places it and to the name used in the warning.
  for (const SPair &pair : apairs) {
    shaCheckUVMap(this, SHA_CUBEREFLECTION_SHADER_NAME, shaResolveTextureRef(pair.tex.value), pair.uv.value,
                  pair.strMember, ctUVMaps, aidUVMaps);
  }
}

void CCubeReflectionShaderArgs::Validate(void) {
  // The depth and occlusion come from the height map's alpha: without one
  // there is nothing to offset or darken by.
  CTexture *ptxHeight = shaResolveTextureRef(sp_ptxHeight.value);
  // With no height map assigned, the bias and depth keep their values, ready for a later one. A
  // map without alpha overwrites both, and swapping in a better map does not bring them back.
  if (ptxHeight != nullptr && !shaIsAlphaFormat(ptxHeight->GetFormat())) {
    sp_fHeightBias.value = 0.0f;
    sp_fHeightDepth.value = 0.0f;
  }
  CShaderCommonParams::Validate();
  shaClampArg(sp_fReflBlur, 0.0f, 1.0f);
  shaClampArg(sp_fFresnelTerm, 0.0f, 1.0f);
  shaClampArg(sp_fHeightBias, 0.0f, 100.0f);
  shaClampArg(sp_fBumpStrength, 0.0f, 2.0f);
  shaClampArg(sp_fDetStrength, 0.0f, 2.0f);
  shaReduceRotation(sp_fNormRotation);
  sp_bFullBright.value = TRUE;
  // This setting is global and not an argument, so validating one surface corrects it for all of
  // them: 0 becomes 1 and 7 becomes 3. The draw squares it for the parallax distance.
  if (sha_iParallaxMaxDistance < 1 || sha_iParallaxMaxDistance > 3) {
    sha_iParallaxMaxDistance = std::clamp(sha_iParallaxMaxDistance, (INDEX)1, (INDEX)3);
  }
}

CShaderArgs *CCubeReflectionShaderArgs::Clone(void) const { return shaCloneArgs(*this); }

void CCubeReflectionShaderArgs::mdPostRead(void) {
  Validate();
  // "Shade" blending is gone: multiply by twice the reflection, unlit.
  if (sp_eBlendType.value != GFU_BT_SHADE) return;
  // Changing the type also keeps the conversion from happening twice: a second call finds
  // multiply, returns above, and does not double the colour again.
  sp_eBlendType.value = GFU_BT_MULTIPLY;
  Color4f &col = sp_vcolReflection.value;
  // Validate sets no range for this colour, so results above 1 survive: (0.6, 0.5, 1, 1) becomes
  // (1.2, 1, 2, 1). Alpha is left alone.
  col = Color4f(col.r * 2.0f, col.g * 2.0f, col.b * 2.0f, col.a);
  sp_bFullBright.value = TRUE;
  conWarning("CubeReflection shader in object [%1]       \"shade\" blending mode was replaced with \"multiply\" and "
             "\"no dynamic\" lighting!\n",
             shaObjectText(this));
}

void CCubeReflectionShaderArgs::mdPostChange(void) { Validate(); }

void CCubeReflectionShaderArgs::mdVerify(void) {
  shaCheckTexture(this, SHA_CUBEREFLECTION_SHADER_NAME, shaResolveTextureRef(sp_ptxNormal.value), "normal map");
  shaCheckTexture(this, SHA_CUBEREFLECTION_SHADER_NAME, shaResolveTextureRef(sp_ptxDetail.value),
                  "detail normalmap");
}
