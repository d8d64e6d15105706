#pragma once
// The texture-metrics view: surfaces coloured by how many texels of their
// texture fall on a metre (green at the nominal density, red where the
// texture is stretched, blue where it is squeezed). Needs pixel programs 3.0
// or more. Resource 1002 "TextureMetrics" of "Bin/Engine.module".

#include "Engine/Graphics/Shader/Shader.h"
#include "Engine/Graphics/Shader/Args/UtilityShaderArgs.h"

class CTextureMetricsShader : public CShader {
public:
  CTextureMetricsShader();
  CDataType *mdGetDataType(void) const override;
  // One pass; 0 when skipped (render flag bit 0, older pixel programs, no
  // texture or UV map), -1 when the GL device lacks the programs.
  INDEX Render(CShaderArgs *psa, ULONG ulRenderFlags) override;
};

// The texels per metre that show green; kept within 1..8192 at each use.
extern FLOAT sha_fNominalTexelsPerMetre;

// What the service "TextureMetricsShader" holds between its start and stop.
struct STextureMetricsShaderService {
  Ptr<CShader> tms_pshShader;
  CTextureMetricsShaderArgs *tms_psaArgs = nullptr;
  INDEX tms_iVertexProgram = 0;   // "texmetVS"
  INDEX tms_iPixelProgram = 0;    // "texmetPS"
};
extern STextureMetricsShaderService sha_tmsTextureMetricsShader;

void svcStartTextureMetricsShader(void);
void svcStopTextureMetricsShader(void);
