/*
 * Keeps the values that the plain shader draws with, and brings them into range whenever they are
 * read, changed or about to be drawn. All of these paths go through Validate; reading also
 * converts one old blend mode.
 */
#include "Shaders/Plain/PlainShaderArgs.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Graphics/Shader/Args/ShaderArgChecks.h"
#include "Engine/Reflection/Types/DataType.h"
#include <cmath>

// Stretch starts at 1 because a factor of 0 would shrink the whole texture to a single point.
CPlainShaderArgs::CPlainShaderArgs()
  : sp_colBase(0xFFFFFFFFUL), sp_fBaseStretchU(1.0f), sp_fBaseStretchV(1.0f), sp_vcolIlluminate(Color3f(0, 0, 0)) {}

CDataType *CPlainShaderArgs::mdGetDataType(void) const { return mdTypeOf<CPlainShaderArgs>(); }

void CPlainShaderArgs::CopyFrom(const CShaderArgs &saOther) {
  const CPlainShaderArgs *ppsa = dynamic_cast<const CPlainShaderArgs *>(&saOther);
  // The class is checked before the common part is copied, so foreign arguments leave this object
  // wholly unchanged. New members must be added to the list below, or Render would see their old
  // values in a copy.
  if (ppsa == nullptr) return;
  CShaderCommonParams::CopyFrom(saOther);
  sp_colBase.CopyFrom(ppsa->sp_colBase);
  sp_ptxBase.CopyFrom(ppsa->sp_ptxBase);
  sp_idBaseUVMap.CopyFrom(ppsa->sp_idBaseUVMap);
  sp_fBaseStretchU.CopyFrom(ppsa->sp_fBaseStretchU);
  sp_fBaseStretchV.CopyFrom(ppsa->sp_fBaseStretchV);
  sp_fBaseOffsetU.CopyFrom(ppsa->sp_fBaseOffsetU);
  sp_fBaseOffsetV.CopyFrom(ppsa->sp_fBaseOffsetV);
  sp_fBaseRotation.CopyFrom(ppsa->sp_fBaseRotation);
  sp_fDepthSoftness.CopyFrom(ppsa->sp_fDepthSoftness);
  sp_fNearSoftness.CopyFrom(ppsa->sp_fNearSoftness);
  sp_bFaceForward.CopyFrom(ppsa->sp_bFaceForward);
  sp_vcolIlluminate.CopyFrom(ppsa->sp_vcolIlluminate);
  sp_idColorMap.CopyFrom(ppsa->sp_idColorMap);
  sp_idIllumMap.CopyFrom(ppsa->sp_idIllumMap);
}

void CPlainShaderArgs::CheckUVMaps(INDEX ctUVMaps, const IDENT *aidUVMaps) {
  shaCheckUVMap(this, "Plain", sp_ptxBase.value.Get(), sp_idBaseUVMap.value, "base uvmap", ctUVMaps, aidUVMaps);
}

// A NaN read from a file becomes the low end instead of passing every test.
static FLOAT ClampSoftness(FLOAT f) { return f >= 0.0f ? (f <= 100.0f ? f : 100.0f) : 0.0f; }

void CPlainShaderArgs::Validate(void) {
  // The common parameters are validated first, by the base class.
  CShaderCommonParams::Validate();
  sp_fDepthSoftness.value = ClampSoftness(sp_fDepthSoftness.value);
  sp_fNearSoftness.value = ClampSoftness(sp_fNearSoftness.value);
  // The remainder keeps the sign: 450 becomes 90 and -450 becomes -90. An infinite or NaN angle
  // gives NaN here, which the next line turns into 0.
  const FLOAT fRotation = std::fmod(sp_fBaseRotation.value, 360.0f);
  sp_fBaseRotation.value = std::isfinite(fRotation) ? fRotation : 0.0f;
}

CShaderArgs *CPlainShaderArgs::Clone(void) const { return shaCloneArgs(*this); }

void CPlainShaderArgs::mdPostRead(void) {
  Validate();
  // The conversion changes the blend type, so running this again on the same object does not
  // double the colour twice.
  if (sp_eBlendType.value != GFU_BT_SHADE) return;
  sp_eBlendType.value = GFU_BT_MULTIPLY;
  sp_bFullBright.value = TRUE;
  // The reference writes straight into the member. An illumination of (0.25, 0.5, 1) becomes (0.5,
  // 1, 2); black has to be replaced, because a full-bright surface is lit by this colour alone and
  // would stay black.
  Color3f &col = sp_vcolIlluminate.value;
  if (col.r == 0.0f && col.g == 0.0f && col.b == 0.0f) {
    col = Color3f(2.0f, 2.0f, 2.0f);
  } else {
    col = Color3f(col.r * 2.0f, col.g * 2.0f, col.b * 2.0f);
  }
  CDataType *pdt = mdGetDataType();
  conWarning("Plain shader in object [%1] \"shade\" blending mode was replaced with \"multiply\" and \"no dynamic\" "
             "lighting!\n",
             CString::FromObjectAddress(this, pdt != nullptr ? pdt->GetNameText() : ""));
}

void CPlainShaderArgs::mdPostChange(void) { Validate(); }
