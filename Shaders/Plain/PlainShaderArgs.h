#pragma once
// The arguments of the plain shader: one diffuse texture with its mapping,
// a constant colour, an illumination colour, optional colour and
// illumination arrays, face-forward billboards and soft edges against the
// scene depth.

#include "Engine/Graphics/Shader/Args/ShaderCommonParams.h"

class CPlainShaderArgs : public CShaderCommonParams {
public:
  CShaderArgValCOLOR sp_colBase;              // "base color", opaque white
  CShaderArgValTexture sp_ptxBase;            // "base texture"
  CShaderArgValUVMap sp_idBaseUVMap;          // "base uvmap"
  CShaderArgValFLOAT sp_fBaseStretchU;        // "base stretch U", 1.0
  CShaderArgValFLOAT sp_fBaseStretchV;        // "base stretch V", 1.0
  CShaderArgValFLOAT sp_fBaseOffsetU;         // "base offset U"
  CShaderArgValFLOAT sp_fBaseOffsetV;         // "base offset V"
  CShaderArgValFLOAT sp_fBaseRotation;        // "base rotation", degrees
  CShaderArgValFLOAT sp_fDepthSoftness;       // "depth softness", 0..100
  CShaderArgValFLOAT sp_fNearSoftness;        // "near softness", 0..100
  CShaderArgValBOOL sp_bFaceForward;          // "face-forward"
  CShaderArgValColor3f sp_vcolIlluminate;     // "illumination", (0, 0, 0)
  CShaderArgValColorMap sp_idColorMap;        // "color map"
  CShaderArgValColorMap sp_idIllumMap;        // "illumination map"

  CPlainShaderArgs();
  CDataType *mdGetDataType(void) const override;
  void CopyFrom(const CShaderArgs &saOther) override;
  void CheckUVMaps(INDEX ctUVMaps, const IDENT *aidUVMaps) override;
  // Softness values to 0..100, the rotation below one turn (sign kept), the
  // alpha threshold to 0..1.
  void Validate(void) override;
  CShaderArgs *Clone(void) const override;
  // Arguments stored with the shade blend load as multiply, full bright,
  // with the illumination doubled (white when it was black), and say so.
  void mdPostRead(void);
  void mdPostChange(void);
};
