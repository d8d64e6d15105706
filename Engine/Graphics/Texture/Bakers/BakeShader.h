#pragma once
// The shaders the texture bakers draw terrain with: one pass of a program
// pair that writes a property of the surface (height or slope) as a grey
// level. Each is held by its service only, not by a module file.

#include "Engine/Graphics/Shader/Shader.h"
#include "Engine/Graphics/Shader/Args/UtilityShaderArgs.h"

// What a bake shader's service holds between its start and its stop.
struct SBakeShaderService {
  Ptr<CShader> bss_pshShader;
  INDEX bss_iVertexProgram = 0;   // "mainVS"
  INDEX bss_iPixelProgram = 0;    // "mainPS"
};

class CBakeShader : public CShader {
public:
  CBakeShader();
  // One pass; -1 when the GL device lacks the programs.
  INDEX Render(CShaderArgs *psa, ULONG ulRenderFlags) override;

protected:
  virtual const SBakeShaderService &GetService(void) const = 0;
  // Whether the program reads the vertex normal (input 1).
  virtual BOOL ReadsNormals(void) const = 0;
};

// A service's start: the shader made when none is held (a replaced one
// followed first), then the programs of the source.
void shaStartBakeShaderService(SBakeShaderService &bss, const char *strSource, CShader *(*pfCreate)(void));
// Its stop: the programs and the shader released.
void shaStopBakeShaderService(SBakeShaderService &bss);
