#pragma once
// The GL device's side of program compilation: the driver's GLSL compiler
// and its program binaries (glGetProgramBinary / glProgramBinary).

#include "Engine/Graphics/DeviceOGL/GfxDeviceOGL.h"
#include "Engine/Graphics/Shader/Programs/GPUProgramCompiler.h"

class COGLProgramCompiler : public CGPUProgramCompiler {
public:
  CGfxDeviceOGL *opc_pgd;
  explicit COGLProgramCompiler(CGfxDeviceOGL *pgd) : opc_pgd(pgd) {}

  CString GetDriverIdentity(GfxProgram gp) override;
  // Only separate programs have binaries of their own.
  BOOL OffersBinaries(void) override;
  BOOL CompileText(GfxProgram gp, const CString &strText, void *&pvObject, SGPUProgramBinary &pb,
                   CString &strLog) override;
  BOOL LoadBinary(GfxProgram gp, const SGPUProgramBinary &pb, void *&pvObject) override;
};
