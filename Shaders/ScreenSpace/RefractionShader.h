#pragma once
// The refraction shader: heat haze, glass and shock waves. The screen area
// under the object's box is copied into a leased texture and the surface is
// drawn translucently with that copy read at offset coordinates: the offset
// follows the surface's view-space normal (distortion) and a bump map, is
// scaled by a mask, softened at the silhouette and dropped where the scene
// in front is nearer than the surface. Without an offset the surface is
// transparent. Only with pixel programs of version 3.0.

#include "Engine/Graphics/Shader/Shader.h"
#include "Engine/Graphics/Shader/Args/ShaderArgValues.h"

class CRefractionShaderArgs : public CShaderArgs {
public:
  CShaderArgValFLOAT sp_fDistortion;       // "distortion bias", -1..1
  CShaderArgValFLOAT sp_fEdgeSoftness;     // "edge softness", 1.0, 0..10
  CShaderArgValFLOAT sp_fBumpStrength;     // "bump strength", 0.5, -1..1
  CShaderArgValTexture sp_ptxBumpMap;      // "bump map"
  CShaderArgValUVMap sp_idBumpUVMap;       // "bump uvmap"
  CShaderArgValFLOAT sp_fBumpStretchU;     // 1.0
  CShaderArgValFLOAT sp_fBumpStretchV;     // 1.0
  CShaderArgValFLOAT sp_fBumpOffsetU;
  CShaderArgValFLOAT sp_fBumpOffsetV;
  CShaderArgValFLOAT sp_fBumpRotation;     // degrees, below one turn
  CShaderArgValTexture sp_ptxMaskMap;      // "mask texture"
  CShaderArgValUVMap sp_idMaskUVMap;       // "mask uvmap"
  CShaderArgValBOOL sp_bDoubleSided;       // "double sided"
  CShaderArgValBOOL sp_bFaceForward;       // "face forward"

  CRefractionShaderArgs();
  CDataType *mdGetDataType(void) const override;
  void CopyFrom(const CShaderArgs &saOther) override;
  void CheckUVMaps(INDEX ctUVMaps, const IDENT *aidUVMaps) override;
  void Validate(void) override;
  CShaderArgs *Clone(void) const override;
  void mdPostRead(void) { Validate(); }
  void mdPostChange(void) { Validate(); }
  // Validates, then warns when the bump map is not a normal map.
  void mdVerify(void);
};

class CRefractionShader : public CShader {
public:
  CRefractionShader();
  CDataType *mdGetDataType(void) const override;
  // 1 when drawn, 0 when not (effect off, no pixel programs 3.0, a bake, a
  // small projected area or no lease), -1 when the programs cannot draw on
  // the GL device.
  INDEX Render(CShaderArgs *psa, ULONG ulRenderFlags) override;
  // Translucent and unlit; the bump map (kind 2) and the mask (kind 6).
  void GetShaderState(CShaderArgs *psa, SShaderState *pss, INDEX iKind) override;
};

// The strength of the effect for a projected area of w x h pixels: nothing
// up to 1024 pixels, growing linearly to full strength at 17408.
FLOAT shaRefractionAreaFactor(PIX pixWidth, PIX pixHeight);
// The pixel program's soft-edge constants for a softness s: exponent s,
// bias 1 / (1 - s / 20), scale s / 20.
Vector3f shaRefractionEdgeSoftness(FLOAT fSoftness);

// The handles of the service "RefractionShader"; 0 where nothing is declared.
struct SRefractionShaderPrograms {
  INDEX rsp_iVertex = 0;
  INDEX rsp_iPixel = 0;
};
extern SRefractionShaderPrograms sha_rspRefractionPrograms;

// Service start and stop: as the zoom shader's, with the common macros.
void svcStartRefractionShader(void);
void svcStopRefractionShader(void);
