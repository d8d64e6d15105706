#pragma once
// The shader the crumb-map baker forces on every surface while it renders
// the world from above: writes each pixel's depth z / w into red, green and
// blue with alpha 1, so the baker finds the ground under the clutter.

#include "Engine/Graphics/Shader/Shader.h"
#include "Engine/Graphics/Shader/Args/UtilityShaderArgs.h"

class CCrumbsBakerShader : public CShader {
public:
  CCrumbsBakerShader();
  CDataType *mdGetDataType(void) const override;
  // One pass of positions only; -1 when the GL device lacks the programs.
  INDEX Render(CShaderArgs *psa, ULONG ulRenderFlags) override;
};

// What the service "CrumbsBakerShader" holds between its start and stop.
struct SCrumbsBakerShaderService {
  Ptr<CShader> cbs_pshShader;
  INDEX cbs_iVertexProgram = 0;   // "mainVS"
  INDEX cbs_iPixelProgram = 0;    // "mainDepthPS"
};
extern SCrumbsBakerShaderService prc_cbsCrumbsBaker;

void svcStartCrumbsBakerShader(void);
void svcStopCrumbsBakerShader(void);
