/*
 * Holds what the value template cannot supply for every kind: gradient equality, the CRC folds of
 * colours and textures, and each kind's link to its reflected type. Kinds without a fold here
 * inherit the one that folds the object's serial, so two separate FLOAT values of 1.0 are equal
 * yet fold different numbers.
 */
#include "Engine/Graphics/Shader/Args/ShaderArgValues.h"

BOOL shaGradientsEqual(const CGradient &grA, const CGradient &grB) {
  const CStaticStackArray<CColorKeyFrame> &ackfA = grA.grad_ackfColorKeyFrames;
  const CStaticStackArray<CColorKeyFrame> &ackfB = grB.grad_ackfColorKeyFrames;
  // Equal counts let one index serve both lists below; two empty lists are equal.
  if (ackfA.Count() != ackfB.Count()) return FALSE;
  for (INDEX i = 0; i < ackfA.Count(); i++) {
    // A NaN position equals nothing, so a gradient holding one differs even from itself.
    if (!(ackfA[i].ckf_fRatio == ackfB[i].ckf_fRatio) || ackfA[i].ckf_colColor != ackfB[i].ckf_colColor) return FALSE;
  }
  return TRUE;
}

void CShaderArgValCOLOR::UpdateCRC(ULONG &ulCRC) const { shaFoldCRC(ulCRC, value); }

void CShaderArgValTexture::UpdateCRC(ULONG &ulCRC) const {
  CTexture *ptex = value.Get();
  // No texture leaves the CRC as it was, so it adds nothing to tell it from a value that was not
  // folded.
  if (ptex == nullptr) return;
  shaFoldCRC(ulCRC, (ULONG)ptex->GetGfxTexture());
}

// Through a base pointer these give the concrete kind's type, the same one Clone creates its copy
// under.
CDataType *CShaderArgValBOOL::mdGetDataType(void) const { return mdTypeOf<CShaderArgValBOOL>(); }
CDataType *CShaderArgValFLOAT::mdGetDataType(void) const { return mdTypeOf<CShaderArgValFLOAT>(); }
CDataType *CShaderArgValSLONG::mdGetDataType(void) const { return mdTypeOf<CShaderArgValSLONG>(); }
CDataType *CShaderArgValVector2f::mdGetDataType(void) const { return mdTypeOf<CShaderArgValVector2f>(); }
CDataType *CShaderArgValMatrix44f::mdGetDataType(void) const { return mdTypeOf<CShaderArgValMatrix44f>(); }
CDataType *CShaderArgValCOLOR::mdGetDataType(void) const { return mdTypeOf<CShaderArgValCOLOR>(); }
CDataType *CShaderArgValColor3f::mdGetDataType(void) const { return mdTypeOf<CShaderArgValColor3f>(); }
CDataType *CShaderArgValColor4f::mdGetDataType(void) const { return mdTypeOf<CShaderArgValColor4f>(); }
CDataType *CShaderArgValUVMap::mdGetDataType(void) const { return mdTypeOf<CShaderArgValUVMap>(); }
CDataType *CShaderArgValColorMap::mdGetDataType(void) const { return mdTypeOf<CShaderArgValColorMap>(); }
CDataType *CShaderArgValTexture::mdGetDataType(void) const { return mdTypeOf<CShaderArgValTexture>(); }
CDataType *CShaderArgValDepthCmp::mdGetDataType(void) const { return mdTypeOf<CShaderArgValDepthCmp>(); }
CDataType *CShaderArgValBlendType::mdGetDataType(void) const { return mdTypeOf<CShaderArgValBlendType>(); }
CDataType *CShaderArgValGradient::mdGetDataType(void) const { return mdTypeOf<CShaderArgValGradient>(); }
