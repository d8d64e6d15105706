/*
 * Keeps the arguments of the ripple shader within their ranges and copies, checks and upgrades
 * them. The four bump layers are separate members, and Layer gathers one layer's members into a
 * record of references, so that the other methods can loop over the layers and still write to the
 * object itself. Validate is the common step: reading, editing and verifying run it before
 * anything else.
 */
#include "Shaders/Ripple/RippleShader.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Graphics/Shader/Args/ShaderArgChecks.h"
#include "Engine/Graphics/Shader/Args/ShaderArgRanges.h"
#include "Engine/Graphics/Shader/Render/SceneDepthConstants.h"

// The layers start with different speeds, so their patterns drift apart and do not move as one.
// Layer 1 slides a full texture along U in 1 / 0.04 = 25 seconds and along V in 100.
CRippleShaderArgs::CRippleShaderArgs()
  : sp_fFresnelPower(1.0f), sp_fBumpHeight1(0.03f), sp_fBumpSpeedU1(0.04f), sp_fBumpSpeedV1(0.01f),
    sp_fBumpStretchU1(1.0f), sp_fBumpStretchV1(1.0f), sp_fBumpHeight2(0.03f), sp_fBumpSpeedU2(0.05f),
    sp_fBumpSpeedV2(0.03f), sp_fBumpStretchU2(1.0f), sp_fBumpStretchV2(1.0f), sp_fBumpHeight3(0.03f),
    sp_fBumpSpeedU3(0.02f), sp_fBumpSpeedV3(0.07f), sp_fBumpStretchU3(1.0f), sp_fBumpStretchV3(1.0f),
    sp_fBumpHeight4(0.03f), sp_fBumpSpeedU4(0.02f), sp_fBumpSpeedV4(0.05f), sp_fBumpStretchU4(1.0f),
    sp_fBumpStretchV4(1.0f) {}

CDataType *CRippleShaderArgs::mdGetDataType(void) const { return mdTypeOf<CRippleShaderArgs>(); }

SRippleLayer CRippleShaderArgs::Layer(INDEX iLayer) {
  // The values must follow the order of the fields in SRippleLayer: the six floats share a type,
  // so a swapped pair would compile unnoticed. An index outside 1 to 3 falls to the first layer.
  // The references last no longer than this object.
  switch (iLayer) {
    case 1:
      return {sp_ptxBumpMap2,   sp_idBumpUVMap2,   sp_fBumpHeight2,   sp_fBumpSpeedU2,
              sp_fBumpSpeedV2,  sp_fBumpRotation2, sp_fBumpStretchU2, sp_fBumpStretchV2};
    case 2:
      return {sp_ptxBumpMap3,   sp_idBumpUVMap3,   sp_fBumpHeight3,   sp_fBumpSpeedU3,
              sp_fBumpSpeedV3,  sp_fBumpRotation3, sp_fBumpStretchU3, sp_fBumpStretchV3};
    case 3:
      return {sp_ptxBumpMap4,   sp_idBumpUVMap4,   sp_fBumpHeight4,   sp_fBumpSpeedU4,
              sp_fBumpSpeedV4,  sp_fBumpRotation4, sp_fBumpStretchU4, sp_fBumpStretchV4};
    default:
      return {sp_ptxBumpMap1,   sp_idBumpUVMap1,   sp_fBumpHeight1,   sp_fBumpSpeedU1,
              sp_fBumpSpeedV1,  sp_fBumpRotation1, sp_fBumpStretchU1, sp_fBumpStretchV1};
  }
}

void CRippleShaderArgs::CopyFrom(const CShaderArgs &saOther) {
  const CRippleShaderArgs *p = dynamic_cast<const CRippleShaderArgs *>(&saOther);
  // Arguments of another class change nothing, not even the common members.
  if (p == nullptr) return;
  CShaderCommonParams::CopyFrom(saOther);
  sp_ptxRefraction.CopyFrom(p->sp_ptxRefraction);
  sp_ptxReflection.CopyFrom(p->sp_ptxReflection);
  sp_colReflection.CopyFrom(p->sp_colReflection);
  sp_fRefractBlur.CopyFrom(p->sp_fRefractBlur);
  sp_fReflectBlur.CopyFrom(p->sp_fReflectBlur);
  sp_fFresnelPower.CopyFrom(p->sp_fFresnelPower);
  // Layer() hands out references for writing; the source is only read.
  CRippleShaderArgs &saFrom = const_cast<CRippleShaderArgs &>(*p);
  for (INDEX iLayer = 0; iLayer < RIPPLE_LAYERS; iLayer++) {
    // The records are const, yet the copies below go through: const fixes the record, not the
    // members its references lead to.
    const SRippleLayer rlTo = Layer(iLayer), rlFrom = saFrom.Layer(iLayer);
    rlTo.rl_ptxBumpMap.CopyFrom(rlFrom.rl_ptxBumpMap);
    rlTo.rl_idBumpUVMap.CopyFrom(rlFrom.rl_idBumpUVMap);
    rlTo.rl_fBumpHeight.CopyFrom(rlFrom.rl_fBumpHeight);
    rlTo.rl_fBumpSpeedU.CopyFrom(rlFrom.rl_fBumpSpeedU);
    rlTo.rl_fBumpSpeedV.CopyFrom(rlFrom.rl_fBumpSpeedV);
    rlTo.rl_fBumpRotation.CopyFrom(rlFrom.rl_fBumpRotation);
    rlTo.rl_fBumpStretchU.CopyFrom(rlFrom.rl_fBumpStretchU);
    rlTo.rl_fBumpStretchV.CopyFrom(rlFrom.rl_fBumpStretchV);
  }
}

void CRippleShaderArgs::CheckUVMaps(INDEX ctUVMaps, const IDENT *aidUVMaps) {
  static const char *const astrMembers[RIPPLE_LAYERS] = {"1 bump uvmap", "2 bump uvmap", "3 bump uvmap",
                                                         "4 bump uvmap"};
  for (INDEX iLayer = 0; iLayer < RIPPLE_LAYERS; iLayer++) {
    const SRippleLayer rl = Layer(iLayer);
    // The name passed along has to belong to the same layer as the map, so the order of
    // astrMembers is the order of Layer.
    shaCheckUVMap(this, "Ripple", shaResolveTextureRef(rl.rl_ptxBumpMap.value), rl.rl_idBumpUVMap.value,
                  astrMembers[iLayer], ctUVMaps, aidUVMaps);
  }
}

void CRippleShaderArgs::Validate(void) {
  CShaderCommonParams::Validate();
  shaClampArg(sp_fRefractBlur, 0.0f, 1.0f);
  shaClampArg(sp_fReflectBlur, 0.0f, 1.0f);
  shaClampArg(sp_fFresnelPower, 0.0f, 5.0f);
  // A height of 5 becomes 4 and one of -1 becomes 0. Speeds, rotations and stretches are not
  // limited here.
  for (INDEX iLayer = 0; iLayer < RIPPLE_LAYERS; iLayer++) shaClampArg(Layer(iLayer).rl_fBumpHeight, 0.0f, 4.0f);
  sp_bFullBright.value = FALSE;
}

CShaderArgs *CRippleShaderArgs::Clone(void) const { return shaCloneArgs(*this); }

void CRippleShaderArgs::mdPostRead(void) {
  Validate();
  // The replacement happens on load alone; an edit runs Validate, which does not touch this blend
  // type.
  if (sp_eBlendType.value != GFU_BT_SHADE) return;
  sp_eBlendType.value = GFU_BT_MULTIPLY;
  conWarning("Ripple shader in object [%1] \"shade\" blending mode was replaced with \"multiply\" and \"no dynamic\" "
             "lighting!\n",
             shaObjectText(this));
}

void CRippleShaderArgs::mdVerify(void) {
  Validate();
  static const char *const astrMembers[RIPPLE_LAYERS] = {"1 bump map", "2 bump map", "3 bump map", "4 bump map"};
  for (INDEX iLayer = 0; iLayer < RIPPLE_LAYERS; iLayer++) {
    // A layer without a bump map is passed on too, so the check must cope with a null texture.
    shaCheckTexture(this, "Ripple", shaResolveTextureRef(Layer(iLayer).rl_ptxBumpMap.value), astrMembers[iLayer]);
  }
}
