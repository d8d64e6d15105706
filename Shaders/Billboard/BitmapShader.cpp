/*
 * Constructs, copies and clones the arguments of a shader that draws nothing, and reports its
 * state from the common parameters. The stretches start at 1, so an untouched argument set maps
 * its textures unscaled.
 */
#include "Shaders/Billboard/BitmapShader.h"

CBitmapShaderArgs::CBitmapShaderArgs()
  : sp_fStretchU(1.0f), sp_fStretchV(1.0f), sp_colFilter(SHA_HALF_GREY), sp_fMaskStrU(1.0f), sp_fMaskStrV(1.0f) {}

CDataType *CBitmapShaderArgs::mdGetDataType(void) const { return mdTypeOf<CBitmapShaderArgs>(); }

void CBitmapShaderArgs::CopyFrom(const CShaderArgs &saOther) {
  const CBitmapShaderArgs *p = dynamic_cast<const CBitmapShaderArgs *>(&saOther);
  // An argument set of another class leaves this one wholly untouched, common parameters included,
  // because the test comes before the base copy.
  if (p == nullptr) return;
  CShaderCommonParams::CopyFrom(saOther);
  sp_ptxBitmap.CopyFrom(p->sp_ptxBitmap);
  sp_idUVMap.CopyFrom(p->sp_idUVMap);
  sp_fStretchU.CopyFrom(p->sp_fStretchU);
  sp_fStretchV.CopyFrom(p->sp_fStretchV);
  sp_fOffsetU.CopyFrom(p->sp_fOffsetU);
  sp_fOffsetV.CopyFrom(p->sp_fOffsetV);
  sp_colFilter.CopyFrom(p->sp_colFilter);
  sp_ptxMask.CopyFrom(p->sp_ptxMask);
  sp_fMaskStrU.CopyFrom(p->sp_fMaskStrU);
  sp_fMaskStrV.CopyFrom(p->sp_fMaskStrV);
  sp_fMaskOfsU.CopyFrom(p->sp_fMaskOfsU);
  sp_fMaskOfsV.CopyFrom(p->sp_fMaskOfsV);
}

CShaderArgs *CBitmapShaderArgs::Clone(void) const { return shaCloneArgs(*this); }

CDataType *CBitmapShader::mdGetDataType(void) const { return mdTypeOf<CBitmapShader>(); }

void CBitmapShader::FillState(const CBitmapShaderArgs &sa, SShaderState *pss) {
  FillCommonState(sa, pss, 0);
}
