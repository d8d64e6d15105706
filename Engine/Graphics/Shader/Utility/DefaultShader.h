#pragma once
// The engine's default shader: any surface as coloured fill and wireframe,
// front and back faces each in their own colours. It draws surfaces that
// have no shader, the editing views and the surface renderer's debug modes
// and error fallback. Resource 1001 "Default" of "Bin/Engine.module".

#include "Engine/Graphics/Shader/Shader.h"
#include "Engine/Graphics/Shader/Args/UtilityShaderArgs.h"

class CDefaultShader : public CShader {
public:
  CDefaultShader();
  CDataType *mdGetDataType(void) const override;
  // Up to four passes (back fill, back wire, front fill, front wire), each
  // only when its colour is visible; returns how many were drawn, -1 when
  // the GL device lacks the programs.
  INDEX Render(CShaderArgs *psa, ULONG ulRenderFlags) override;
  void GetShaderState(CShaderArgs *psa, SShaderState *pss, INDEX iKind) override;
};

// What the service "DefaultShader" holds between its start and its stop.
struct SDefaultShaderService {
  Ptr<CShader> dss_pshShader;
  CDefaultShaderArgs *dss_psaArgs = nullptr;
  INDEX dss_iVertexProgram = 0;   // "defaultVS"
  INDEX dss_iPixelProgram = 0;    // "defaultPS"
};
extern SDefaultShaderService sha_dssDefaultShader;

// Start and stop of the service "DefaultShader": the shader found in (or
// added to) "Bin/Engine.module", its default arguments, its programs and the
// default-resource factory of "CShader"; the surface renderer draws with it
// from then on.
void svcStartDefaultShader(void);
void svcStopDefaultShader(void);
