#pragma once
// The shaders the texture bakers draw terrain with: one pass of a program
// pair that writes a property of the surface as a grey level, the height
// (1 - depth) or the slope (the normal's up component). Each is held by its
// service only, not by a module file.

#include "Engine/Graphics/Shader/Shader.h"
#include "Engine/Graphics/Shader/Args/UtilityShaderArgs.h"

// What a bake shader's service holds between its start and its stop.
struct SBakeShaderService {
  Ptr<CShader> bss_pshShader;
  INDEX bss_iVertexProgram = 0;   // "mainVS"
  INDEX bss_iPixelProgram = 0;    // "mainPS"
};
extern SBakeShaderService sha_bssHeightShader;
extern SBakeShaderService sha_bssSlopeShader;

class CBakeShader : public CShader {
public:
  // One pass; -1 when the GL device lacks the programs.
  INDEX Render(CShaderArgs *psa, ULONG ulRenderFlags) override;

protected:
  // The programs of the service; the normals go to vertex input 1 when the
  // program reads them.
  CBakeShader(const SBakeShaderService &bss, BOOL bReadsNormals);
  const SBakeShaderService &bs_bss;
  BOOL bs_bReadsNormals;
};

class CHeightShader : public CBakeShader {
public:
  CHeightShader() : CBakeShader(sha_bssHeightShader, FALSE) {}
  CDataType *mdGetDataType(void) const override;
};

class CSlopeShader : public CBakeShader {
public:
  CSlopeShader() : CBakeShader(sha_bssSlopeShader, TRUE) {}
  CDataType *mdGetDataType(void) const override;
};

// Starts and stops of the services "HeightShader" and "SlopeShader": the
// shader made when none is held (a replaced one followed first) and the
// programs; the stops release both.
void svcStartHeightShader(void);
void svcStopHeightShader(void);
void svcStartSlopeShader(void);
void svcStopSlopeShader(void);
