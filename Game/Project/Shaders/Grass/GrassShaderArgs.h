#pragma once
// The arguments of the grass shader: the diffuse texture of the blades, how
// they sway, the distances over which they fade in and out (from the viewer,
// and with the viewer's height above them), whether they turn to face the
// viewer, and the colour arrays of their diffuse colour and ground light.

#include "Engine/Graphics/Shader/Args/ShaderCommonParams.h"

class CGrassShaderArgs : public CShaderCommonParams {
public:
  CShaderArgValTexture sp_ptxDiffuse;            // "diffuse texture"
  CShaderArgValUVMap sp_idDiffuseUVMap;          // "diffuse uvmap"
  CShaderArgValFLOAT sp_fSwayStrength;           // "sway strength", 1.0
  CShaderArgValFLOAT sp_fMinSwayFreq;            // "min sway frequency", 1.0
  CShaderArgValFLOAT sp_fMaxSwayFreq;            // "max sway frequency", 16.0
  CShaderArgValFLOAT sp_fFadeOutStart;           // "fade out start", 10000
  CShaderArgValFLOAT sp_fFadeOutEnd;             // "fade out end", 10010
  CShaderArgValFLOAT sp_fFadeInStart;            // "fade in start", 0
  CShaderArgValFLOAT sp_fFadeInEnd;              // "fade in end", 0.0001
  CShaderArgValFLOAT sp_fHeightFadeOutStart;     // "height fade out start", 10000
  CShaderArgValFLOAT sp_fHeightFadeOutEnd;       // "height fade out end", 10010
  CShaderArgValBOOL sp_bFaceForward;             // "face forward"
  CShaderArgValColorMap sp_idColorMap;           // "color map"
  CShaderArgValColorMap sp_idAmbientMap;         // "ambient map"

  CGrassShaderArgs();
  CDataType *mdGetDataType(void) const override;
  void CopyFrom(const CShaderArgs &saOther) override;
  void CheckUVMaps(INDEX ctUVMaps, const IDENT *aidUVMaps) override;
  CShaderArgs *Clone(void) const override;
  void mdPostRead(void);
  void mdPostChange(void);
};
