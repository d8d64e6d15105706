#pragma once
// The bakers' slope (the normal's up component) of terrain as a grey level.

#include "Engine/Graphics/Texture/Bakers/BakeShader.h"

class CSlopeShader : public CBakeShader {
public:
  CDataType *mdGetDataType(void) const override;

protected:
  const SBakeShaderService &GetService(void) const override;
  BOOL ReadsNormals(void) const override { return TRUE; }
};

extern SBakeShaderService sha_bssSlopeShader;
// Start and stop of the service "SlopeShader".
void svcStartSlopeShader(void);
void svcStopSlopeShader(void);
