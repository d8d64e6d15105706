/*
 * Gives the multi-layer arguments their defaults, copying, range limits and content checks. The
 * layers are stored as separately named members, and GetLayer gathers one layer's members as
 * pointers, so that the loops here can treat the layers alike and change the arguments through
 * them. Validate runs after a read and after a change, which brings edited or loaded values back
 * into range. The last layer has no bump size, so code that walks the layers must expect a null
 * there.
 */
#include "Game/Project/Shaders/MultiLayer/MultiLayerShaderArgs.h"
#include "Game/Project/Shaders/ArgsMemberCopy.h"
#include "Engine/Graphics/Shader/Args/ShaderArgChecks.h"
#include "Engine/Graphics/Shader/Args/ShaderArgRanges.h"
#include "Engine/Graphics/Shader/Render/SceneDepthConstants.h"

// Members not listed here, such as the offsets, the shade rotation, the textures and the UV maps,
// are left to their own default constructors. The listed defaults already lie within the ranges
// Validate keeps, so validating fresh arguments doesn't alter these values.
CMultiLayerShaderArgs::CMultiLayerShaderArgs()
  : sp_fShadeStretchU(1.0f), sp_fShadeStretchV(1.0f), sp_fDetailPower(1.0f), sp_slFadeRatio(25),
    sp_fLayer1StretchU(1.0f), sp_fLayer1StretchV(1.0f), sp_fLayer1BumpBias(1.0f), sp_fLayer1BumpSize(1.0f),
    sp_fLayer1MaxDist(10000.0f), sp_fLayer2StretchU(1.0f), sp_fLayer2StretchV(1.0f), sp_fLayer2BumpBias(1.0f),
    sp_fLayer2BumpSize(1.0f), sp_fLayer2MaxDist(10000.0f), sp_fLayer3StretchU(1.0f), sp_fLayer3StretchV(1.0f),
    sp_fLayer3BumpBias(1.0f), sp_fLayer3BumpSize(1.0f), sp_fLayer3MaxDist(10000.0f), sp_fLayer4StretchU(1.0f),
    sp_fLayer4StretchV(1.0f), sp_fLayer4BumpBias(1.0f), sp_fLayer4BumpSize(1.0f), sp_fLayer4MaxDist(10000.0f),
    sp_fLayer5StretchU(1.0f), sp_fLayer5StretchV(1.0f), sp_fLayer5BumpBias(1.0f), sp_fLayer5MaxDist(10000.0f) {}

CDataType *CMultiLayerShaderArgs::mdGetDataType(void) const { return mdTypeOf<CMultiLayerShaderArgs>(); }

void CMultiLayerShaderArgs::CopyFrom(const CShaderArgs &saOther) {
  const CMultiLayerShaderArgs *p = dynamic_cast<const CMultiLayerShaderArgs *>(&saOther);
  // Arguments of another class leave this object unchanged.
  if (p == nullptr) return;
  typedef CMultiLayerShaderArgs A;
  // The list has to name each argument member: one that is added to the class but not here would
  // keep its old value after a copy.
  prjCopyArgMembers(*this, *p,
                    &A::sp_ptxMask, &A::sp_idMaskUVMap, &A::sp_ptxLight, &A::sp_idLightUVMap, &A::sp_ptxShade,
                    &A::sp_idShadeUVMap, &A::sp_fShadeStretchU, &A::sp_fShadeStretchV, &A::sp_fShadeOffsetU,
                    &A::sp_fShadeOffsetV, &A::sp_fShadeRotation, &A::sp_fDetailPower, &A::sp_slFadeRatio,
                    &A::sp_ptxLayer1, &A::sp_ptxLayer1Normap, &A::sp_idLayer1UVMap, &A::sp_fLayer1StretchU,
                    &A::sp_fLayer1StretchV, &A::sp_fLayer1OffsetU, &A::sp_fLayer1OffsetV, &A::sp_fLayer1BumpBias,
                    &A::sp_fLayer1BumpSize, &A::sp_fLayer1MaxDist, &A::sp_ptxLayer2, &A::sp_ptxLayer2Normap,
                    &A::sp_idLayer2UVMap, &A::sp_fLayer2StretchU, &A::sp_fLayer2StretchV, &A::sp_fLayer2OffsetU,
                    &A::sp_fLayer2OffsetV, &A::sp_fLayer2BumpBias, &A::sp_fLayer2BumpSize, &A::sp_fLayer2MaxDist,
                    &A::sp_ptxLayer3, &A::sp_ptxLayer3Normap, &A::sp_idLayer3UVMap, &A::sp_fLayer3StretchU,
                    &A::sp_fLayer3StretchV, &A::sp_fLayer3OffsetU, &A::sp_fLayer3OffsetV, &A::sp_fLayer3BumpBias,
                    &A::sp_fLayer3BumpSize, &A::sp_fLayer3MaxDist, &A::sp_ptxLayer4, &A::sp_ptxLayer4Normap,
                    &A::sp_idLayer4UVMap, &A::sp_fLayer4StretchU, &A::sp_fLayer4StretchV, &A::sp_fLayer4OffsetU,
                    &A::sp_fLayer4OffsetV, &A::sp_fLayer4BumpBias, &A::sp_fLayer4BumpSize, &A::sp_fLayer4MaxDist,
                    &A::sp_ptxLayer5, &A::sp_ptxLayer5Normap, &A::sp_idLayer5UVMap, &A::sp_fLayer5StretchU,
                    &A::sp_fLayer5StretchV, &A::sp_fLayer5OffsetU, &A::sp_fLayer5OffsetV, &A::sp_fLayer5BumpBias,
                    &A::sp_fLayer5MaxDist);
}

// The pointers lead into this object, so they are valid only as long as it lives, and writing
// through them changes the arguments themselves.
CMultiLayerShaderArgs::SLayer CMultiLayerShaderArgs::GetLayer(INDEX iLayer) {
  switch (iLayer) {
    case 0:
      return {&sp_ptxLayer1, &sp_ptxLayer1Normap, &sp_idLayer1UVMap, &sp_fLayer1StretchU, &sp_fLayer1StretchV,
              &sp_fLayer1OffsetU, &sp_fLayer1OffsetV, &sp_fLayer1BumpBias, &sp_fLayer1BumpSize, &sp_fLayer1MaxDist};
    case 1:
      return {&sp_ptxLayer2, &sp_ptxLayer2Normap, &sp_idLayer2UVMap, &sp_fLayer2StretchU, &sp_fLayer2StretchV,
              &sp_fLayer2OffsetU, &sp_fLayer2OffsetV, &sp_fLayer2BumpBias, &sp_fLayer2BumpSize, &sp_fLayer2MaxDist};
    case 2:
      return {&sp_ptxLayer3, &sp_ptxLayer3Normap, &sp_idLayer3UVMap, &sp_fLayer3StretchU, &sp_fLayer3StretchV,
              &sp_fLayer3OffsetU, &sp_fLayer3OffsetV, &sp_fLayer3BumpBias, &sp_fLayer3BumpSize, &sp_fLayer3MaxDist};
    case 3:
      return {&sp_ptxLayer4, &sp_ptxLayer4Normap, &sp_idLayer4UVMap, &sp_fLayer4StretchU, &sp_fLayer4StretchV,
              &sp_fLayer4OffsetU, &sp_fLayer4OffsetV, &sp_fLayer4BumpBias, &sp_fLayer4BumpSize, &sp_fLayer4MaxDist};
    // Takes index 4, but also any other value outside 0 to 3, so a wrong index yields the last
    // layer instead of failing. Callers must keep to 0 through PRJ_MULTILAYER_LAYERS - 1.
    default:
      return {&sp_ptxLayer5, &sp_ptxLayer5Normap, &sp_idLayer5UVMap, &sp_fLayer5StretchU, &sp_fLayer5StretchV,
              &sp_fLayer5OffsetU, &sp_fLayer5OffsetV, &sp_fLayer5BumpBias, nullptr, &sp_fLayer5MaxDist};
  }
}

void CMultiLayerShaderArgs::CheckUVMaps(INDEX ctUVMaps, const IDENT *aidUVMaps) {
  auto Check = [&](CShaderArgValTexture &tex, const CShaderArgValUVMap &uv, const char *strMember) {
    shaCheckUVMap(this, PRJ_MULTILAYER_SHADER_NAME, shaResolveTextureRef(tex.value), uv.value, strMember, ctUVMaps,
                  aidUVMaps);
  };
  Check(sp_ptxMask, sp_idMaskUVMap, "mask uvmap");
  Check(sp_ptxLight, sp_idLightUVMap, "light uvmap");
  Check(sp_ptxShade, sp_idShadeUVMap, "shade uvmap");
  // The names follow GetLayer's order, index 0 being layer 1. Raising the layer count alone would
  // not be enough: with 6, the last name here would be null and GetLayer(5) would return layer 5 a
  // second time.
  static const char *const astrLayers[PRJ_MULTILAYER_LAYERS] = {"layer 1 uvmap", "layer 2 uvmap", "layer 3 uvmap",
                                                                  "layer 4 uvmap", "layer 5 uvmap"};
  for (INDEX i = 0; i < PRJ_MULTILAYER_LAYERS; i++) {
    const SLayer l = GetLayer(i);
    Check(*l.l_ptxDiffuse, *l.l_pidUVMap, astrLayers[i]);
  }
}

// Corrects the values in place. Stretches, offsets, the shade rotation and bump sizes are not
// limited, so the null bump size of the last layer is never touched here.
void CMultiLayerShaderArgs::Validate(void) {
  shaClampArg(sp_fDetailPower, 0.0f, 1.0f);
  shaClampArg(sp_slFadeRatio, 0, 100);
  for (INDEX i = 0; i < PRJ_MULTILAYER_LAYERS; i++) {
    const SLayer l = GetLayer(i);
    shaClampArg(*l.l_pfBumpBias, 0.0f, 1.0f);
    // At least 1; a NaN from content becomes 1 too.
    FLOAT &fMaxDist = l.l_pfMaxDist->value;
    // The test is negated because a comparison with NaN is false: NaN >= 1 fails, so the negation
    // holds and 1 is stored. Written as fMaxDist < 1.0f it would let a NaN through. A distance of
    // 0.5 becomes 1, and 10000 stays.
    if (!(fMaxDist >= 1.0f)) fMaxDist = 1.0f;
  }
}

CShaderArgs *CMultiLayerShaderArgs::Clone(void) const { return shaCloneArgs(*this); }

void CMultiLayerShaderArgs::mdPostRead(void) { Validate(); }
void CMultiLayerShaderArgs::mdPostChange(void) { Validate(); }

void CMultiLayerShaderArgs::mdVerify(void) {
  static const char *const astrMaps[PRJ_MULTILAYER_LAYERS] = {"1st normal map", "2nd normal map", "3rd normal map",
                                                                "4th normal map", "5th normal map"};
  // Goes through all the layers, including those without a diffuse texture; index 2 checks the
  // third layer under the name "3rd normal map".
  for (INDEX i = 0; i < PRJ_MULTILAYER_LAYERS; i++) {
    shaCheckTexture(this, PRJ_MULTILAYER_SHADER_NAME, shaResolveTextureRef(GetLayer(i).l_ptxNormal->value),
                    astrMaps[i]);
  }
}
