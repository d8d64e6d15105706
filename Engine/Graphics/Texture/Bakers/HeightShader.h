#pragma once
// The bakers' height (1 - depth) of terrain as a grey level.

#include "Engine/Graphics/Texture/Bakers/BakeShader.h"

class CHeightShader : public CBakeShader {
public:
  CDataType *mdGetDataType(void) const override;

protected:
  const SBakeShaderService &GetService(void) const override;
  BOOL ReadsNormals(void) const override { return FALSE; }
};

extern SBakeShaderService sha_bssHeightShader;
// Start and stop of the service "HeightShader".
void svcStartHeightShader(void);
void svcStopHeightShader(void);
