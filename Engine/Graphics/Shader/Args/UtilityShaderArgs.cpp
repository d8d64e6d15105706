/*
 * Implements construction, copying and cloning for the arguments of the engine's own shaders. Each
 * CopyFrom takes any argument object but copies only from its own class or one derived from it,
 * value by value, so a new member must be added there by hand or copies will lack it. Clone passes
 * the object to the shared shaCloneArgs.
 */
#include "Engine/Graphics/Shader/Args/UtilityShaderArgs.h"

// The back colours start at 0, whose alpha is 0, so back faces are invisible until a colour is
// set. A stretch of 1 leaves texture coordinates at their own scale.
CDefaultShaderArgs::CDefaultShaderArgs()
  : sp_colWire(0xFFEEEEEEUL), sp_colFill(0xFFAAAAAAUL), sp_colBackWire(0), sp_colBackFill(0),
    sp_bFullBright(TRUE), sp_fTexStretchU(1.0f), sp_fTexStretchV(1.0f) {}

CDataType *CDefaultShaderArgs::mdGetDataType(void) const { return mdTypeOf<CDefaultShaderArgs>(); }

void CDefaultShaderArgs::CopyFrom(const CShaderArgs &saOther) {
  const CDefaultShaderArgs *pdsa = dynamic_cast<const CDefaultShaderArgs *>(&saOther);
  // Arguments of another class leave all values here untouched.
  if (pdsa == nullptr) return;
  sp_colWire.CopyFrom(pdsa->sp_colWire);
  sp_colFill.CopyFrom(pdsa->sp_colFill);
  sp_colBackWire.CopyFrom(pdsa->sp_colBackWire);
  sp_colBackFill.CopyFrom(pdsa->sp_colBackFill);
  sp_bFullBright.CopyFrom(pdsa->sp_bFullBright);
  sp_idColorMap.CopyFrom(pdsa->sp_idColorMap);
  sp_ptxTexture.CopyFrom(pdsa->sp_ptxTexture);
  sp_idUVMap.CopyFrom(pdsa->sp_idUVMap);
  sp_fTexStretchU.CopyFrom(pdsa->sp_fTexStretchU);
  sp_fTexStretchV.CopyFrom(pdsa->sp_fTexStretchV);
  sp_fTexOffsetU.CopyFrom(pdsa->sp_fTexOffsetU);
  sp_fTexOffsetV.CopyFrom(pdsa->sp_fTexOffsetV);
}

CShaderArgs *CDefaultShaderArgs::Clone(void) const { return shaCloneArgs(*this); }

CDataType *CTextureMetricsShaderArgs::mdGetDataType(void) const { return mdTypeOf<CTextureMetricsShaderArgs>(); }

void CTextureMetricsShaderArgs::CopyFrom(const CShaderArgs &saOther) {
  const CTextureMetricsShaderArgs *ptma = dynamic_cast<const CTextureMetricsShaderArgs *>(&saOther);
  // As above, a foreign class is ignored without any sign to the caller.
  if (ptma == nullptr) return;
  sp_ptxTexture.CopyFrom(ptma->sp_ptxTexture);
  sp_idUVMap.CopyFrom(ptma->sp_idUVMap);
  sp_fStretchU.CopyFrom(ptma->sp_fStretchU);
  sp_fStretchV.CopyFrom(ptma->sp_fStretchV);
}

CShaderArgs *CTextureMetricsShaderArgs::Clone(void) const { return shaCloneArgs(*this); }

CDataType *CDummyShaderArgs::mdGetDataType(void) const { return mdTypeOf<CDummyShaderArgs>(); }
// There are no values to take, so the other object is not even looked at.
void CDummyShaderArgs::CopyFrom(const CShaderArgs &) {}
CShaderArgs *CDummyShaderArgs::Clone(void) const { return shaCloneArgs(*this); }
