/*
 * Holds the zoom shader's two arguments, with their defaults, copying and range.
 */
#include "Shaders/ScreenSpace/ZoomShader.h"
#include "Engine/Graphics/Shader/Args/ShaderArgRanges.h"

CZoomShaderArgs::CZoomShaderArgs() : sp_fRaysLen(0.75f) {}

CDataType *CZoomShaderArgs::mdGetDataType(void) const { return mdTypeOf<CZoomShaderArgs>(); }

// Arguments of another class fail the cast and leave this object unchanged.
void CZoomShaderArgs::CopyFrom(const CShaderArgs &saOther) {
  const CZoomShaderArgs *p = dynamic_cast<const CZoomShaderArgs *>(&saOther);
  if (p == nullptr) return;
  sp_fRaysLen.CopyFrom(p->sp_fRaysLen);
  sp_bFaceForward.CopyFrom(p->sp_bFaceForward);
}

// Only the ray length has a range: 1.5 becomes 1.
void CZoomShaderArgs::Validate(void) { shaClampArg(sp_fRaysLen, 0.0f, 1.0f); }

CShaderArgs *CZoomShaderArgs::Clone(void) const { return shaCloneArgs(*this); }
