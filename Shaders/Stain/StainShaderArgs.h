#pragma once
// The per-surface arguments of the stain shader: a stains texture tinted by
// a colour, masked by a blend mask and modulated by a detail texture, with
// a backlight colour at grazing angles. Each texture takes its coordinates
// from a UV map or from a planar projection ("X-plane", "Y-plane",
// "Z-plane"). None of the common parameters: the layer always blends with
// the shade blend.

#include "Engine/Graphics/Shader/Args/ShaderArgs.h"
#include "Engine/Graphics/Shader/Args/ShaderArgValues.h"

class CStainShaderArgs : public CShaderArgs {
public:
  // Mask
  CShaderArgValTexture sp_ptxBlendMask;       // "blend mask"
  CShaderArgValUVMap sp_idMaskUVMap;          // "mask uvmap"
  CShaderArgValFLOAT sp_fMaskStretchU;        // 1.0
  CShaderArgValFLOAT sp_fMaskStretchV;        // 1.0
  CShaderArgValFLOAT sp_fMaskOffsetU;
  CShaderArgValFLOAT sp_fMaskOffsetV;
  CShaderArgValFLOAT sp_fMaskRotation;        // degrees, reduced modulo 360
  // Stains
  CShaderArgValColor3f sp_vcolStains;         // "stains color", (0.5, 0.5, 0.5)
  CShaderArgValTexture sp_ptxStains;          // "stains texture"
  CShaderArgValUVMap sp_idStnUVMap;           // "stains uvmap"
  CShaderArgValFLOAT sp_fStnStretchU;         // 1.0
  CShaderArgValFLOAT sp_fStnStretchV;         // 1.0
  CShaderArgValFLOAT sp_fStnOffsetU;
  CShaderArgValFLOAT sp_fStnOffsetV;
  CShaderArgValFLOAT sp_fStnRotation;         // degrees, reduced modulo 360
  // Detail
  CShaderArgValTexture sp_ptxDetail;          // "detail map"
  CShaderArgValUVMap sp_idDetUVMap;           // "detail uvmap"
  CShaderArgValFLOAT sp_fDetStretchU;         // 1.0
  CShaderArgValFLOAT sp_fDetStretchV;         // 1.0
  CShaderArgValFLOAT sp_fDetOffsetU;
  CShaderArgValFLOAT sp_fDetOffsetV;
  CShaderArgValFLOAT sp_fDetStrength;         // "detail strength", 1.0, 0..1
  // Backlight
  CShaderArgValColor3f sp_vcolBacklight;      // "backlight color", (0, 0, 0)
  CShaderArgValSLONG sp_iBacklitAngle;        // "backlight angle", 60, 0..90

  CStainShaderArgs();
  CDataType *mdGetDataType(void) const override;
  void CopyFrom(const CShaderArgs &saOther) override;
  // Warns about the UV maps of the mask, stains and detail textures that
  // the mesh lacks.
  void CheckUVMaps(INDEX ctUVMaps, const IDENT *aidUVMaps) override;
  // Brings every member into range; also run at the start of every draw.
  void Validate(void) override;
  CShaderArgs *Clone(void) const override;
  void mdPostRead(void);
  void mdPostChange(void);
  // Tells when the detail map holds a normal map instead of a colour.
  void mdVerify(void);
};
