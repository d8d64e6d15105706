/*
 * Stores the stain layer's settings and keeps them usable. Validate is the one place for ranges;
 * it runs after reading and after a change, and the shader calls it again before drawing.
 * CheckUVMaps and mdVerify only report unsuitable settings and change none of them.
 */
#include "Shaders/Stain/StainShaderArgs.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Graphics/Shader/Args/ShaderArgChecks.h"
#include "Engine/Graphics/Shader/Args/ShaderArgRanges.h"
#include "Engine/Graphics/Shader/Render/SceneDepthConstants.h"
#include "Engine/Graphics/Texture/Texture.h"

// The default colour of 0.5 is the neutral value of the shade blend, and the default backlight is
// black.
CStainShaderArgs::CStainShaderArgs()
  : sp_fMaskStretchU(1.0f), sp_fMaskStretchV(1.0f), sp_vcolStains(Color3f(0.5f, 0.5f, 0.5f)), sp_fStnStretchU(1.0f),
    sp_fStnStretchV(1.0f), sp_fDetStretchU(1.0f), sp_fDetStretchV(1.0f), sp_fDetStrength(1.0f),
    sp_vcolBacklight(Color3f(0.0f, 0.0f, 0.0f)), sp_iBacklitAngle(60) {}

CDataType *CStainShaderArgs::mdGetDataType(void) const { return mdTypeOf<CStainShaderArgs>(); }

// Copies member by member, so a new argument must be added here or copies will silently keep their
// old value. Another class of arguments changes nothing.
void CStainShaderArgs::CopyFrom(const CShaderArgs &saOther) {
  const CStainShaderArgs *p = dynamic_cast<const CStainShaderArgs *>(&saOther);
  if (p == nullptr) return;
  sp_ptxBlendMask.CopyFrom(p->sp_ptxBlendMask);
  sp_idMaskUVMap.CopyFrom(p->sp_idMaskUVMap);
  sp_fMaskStretchU.CopyFrom(p->sp_fMaskStretchU);
  sp_fMaskStretchV.CopyFrom(p->sp_fMaskStretchV);
  sp_fMaskOffsetU.CopyFrom(p->sp_fMaskOffsetU);
  sp_fMaskOffsetV.CopyFrom(p->sp_fMaskOffsetV);
  sp_fMaskRotation.CopyFrom(p->sp_fMaskRotation);
  sp_vcolStains.CopyFrom(p->sp_vcolStains);
  sp_ptxStains.CopyFrom(p->sp_ptxStains);
  sp_idStnUVMap.CopyFrom(p->sp_idStnUVMap);
  sp_fStnStretchU.CopyFrom(p->sp_fStnStretchU);
  sp_fStnStretchV.CopyFrom(p->sp_fStnStretchV);
  sp_fStnOffsetU.CopyFrom(p->sp_fStnOffsetU);
  sp_fStnOffsetV.CopyFrom(p->sp_fStnOffsetV);
  sp_fStnRotation.CopyFrom(p->sp_fStnRotation);
  sp_ptxDetail.CopyFrom(p->sp_ptxDetail);
  sp_idDetUVMap.CopyFrom(p->sp_idDetUVMap);
  sp_fDetStretchU.CopyFrom(p->sp_fDetStretchU);
  sp_fDetStretchV.CopyFrom(p->sp_fDetStretchV);
  sp_fDetOffsetU.CopyFrom(p->sp_fDetOffsetU);
  sp_fDetOffsetV.CopyFrom(p->sp_fDetOffsetV);
  sp_fDetStrength.CopyFrom(p->sp_fDetStrength);
  sp_vcolBacklight.CopyFrom(p->sp_vcolBacklight);
  sp_iBacklitAngle.CopyFrom(p->sp_iBacklitAngle);
}

// The table pairs each texture with its own UV map by reference, so one loop covers the three
// layers and reads the current values.
void CStainShaderArgs::CheckUVMaps(INDEX ctUVMaps, const IDENT *aidUVMaps) {
  struct SPair {
    CShaderArgValTexture &tex;
    const CShaderArgValUVMap &uv;
    const char *strMember;
  } const apairs[] = {
    {sp_ptxBlendMask, sp_idMaskUVMap, "mask uvmap"},
    {sp_ptxStains, sp_idStnUVMap, "stains uvmap"},
    {sp_ptxDetail, sp_idDetUVMap, "detail uvmap"},
  };
  for (const SPair &pair : apairs) {
    // The member name goes along so that a report can tell which of the three maps is meant.
    shaCheckUVMap(this, "Stain", shaResolveTextureRef(pair.tex.value), pair.uv.value, pair.strMember, ctUVMaps,
                  aidUVMaps);
  }
}

// A strength of 1.5 becomes 1, a backlight angle of 120 becomes 90, and a rotation of 450 degrees
// becomes 90. Stretches and offsets have no limits.
void CStainShaderArgs::Validate(void) {
  shaClampArg(sp_fDetStrength, 0.0f, 1.0f);
  shaReduceRotation(sp_fMaskRotation);
  shaReduceRotation(sp_fStnRotation);
  shaClampArg(sp_iBacklitAngle, 0, 90);
}

CShaderArgs *CStainShaderArgs::Clone(void) const { return shaCloneArgs(*this); }

// Stored values may be out of range, so they are corrected as soon as they are read.
void CStainShaderArgs::mdPostRead(void) { Validate(); }

void CStainShaderArgs::mdPostChange(void) { Validate(); }

void CStainShaderArgs::mdVerify(void) {
  CTexture *ptxDetail = shaResolveTextureRef(sp_ptxDetail.value);
  // The inner parentheses are needed: == binds tighter than &, so without them the flag would be
  // compared with 0 first.
  if (ptxDetail == nullptr || (ptxDetail->GetFlags() & TXF_NORMAP) == 0) return;
  // Reported once while among the recent reports; the text stays as tools
  // search for it, stray quote and all.
  conReportOnce(LL_INFO, "Stain shader in object [%1] has normal-map texture set for 'detail map' param             \", while it "
          "should be simple diffuse texture!\n",
          shaObjectText(this));
}
