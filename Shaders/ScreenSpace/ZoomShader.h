#pragma once
// The zoom shader: a radial blur of the frame behind a surface. The screen
// area under the object's box is copied into a small leased texture, and the
// surface is drawn translucently with samples of that copy along the line
// towards the object's centre, strongest near the centre and fading out
// towards the outline. No lighting, no textures of its own, no depth pass,
// no bake; only with pixel programs of version 3.0.

#include "Engine/Graphics/Shader/Shader.h"
#include "Engine/Graphics/Shader/Args/ShaderArgValues.h"

class CZoomShaderArgs : public CShaderArgs {
public:
  CShaderArgValFLOAT sp_fRaysLen;      // "rays length", 0.75, 0..1
  CShaderArgValBOOL sp_bFaceForward;   // "face forward"

  CZoomShaderArgs();
  CDataType *mdGetDataType(void) const override;
  void CopyFrom(const CShaderArgs &saOther) override;
  void Validate(void) override;
  CShaderArgs *Clone(void) const override;
};

class CZoomShader : public CShader {
public:
  CZoomShader();
  CDataType *mdGetDataType(void) const override;
  // 1 when the blur was drawn, 0 when nothing was (effect off, no pixel
  // programs 3.0, a bake, a small projected area or no lease), -1 when the
  // programs cannot draw on the GL device.
  INDEX Render(CShaderArgs *psa, ULONG ulRenderFlags) override;
  // Translucent, unlit, no texture and zero stretch, whatever the arguments.
  void GetShaderState(CShaderArgs *psa, SShaderState *pss, INDEX iKind) override;
};

// The handles of the service "ZoomShader"; 0 where nothing is declared.
struct SZoomShaderPrograms {
  INDEX zsp_iVertex = 0;
  INDEX zsp_iPixel = 0;
};
extern SZoomShaderPrograms sha_zspZoomPrograms;

// Service start: on the GL device with pixel programs 3.0, declares the
// programs, the pixel program with sha_iZoomBlurSamples clamped to 8..32
// (and written back); an unreadable source is logged as an error and
// leaves both handles empty.
void svcStartZoomShader(void);
// Service stop: deletes both handles.
void svcStopZoomShader(void);
