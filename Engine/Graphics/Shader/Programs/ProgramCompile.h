#pragma once
// Turns a program text into a device program: through the translator, the
// pretouch gate, the program cache, then the device's compiler.
//
//   SGPUProgramOutput gpo;
//   shaCompileGPUProgram(gpc, FALSE, strSource, "mainPS", "FOG=1;", FALSE, gpo);
//   // gpo.gpo_pvObject: the device's program, or null

#include "Engine/Base/Types.h"
#include "Engine/Graphics/Shader/Programs/GPUProgramCompiler.h"

struct SGPUProgramOutput {
  void *gpo_pvBytecode = nullptr;  // memAllocateRaw block the caller frees; the binary, or the final text
  SLONG gpo_slBytecode = 0;
  ULONG gpo_ulKey = 0;             // 0 when nothing was made
  void *gpo_pvObject = nullptr;    // the device's program object, or null
  BOOL gpo_bHeldBack = FALSE;      // the pretouch gate held it back: it stays pending
};

// Compiles one program (entry and macros may be null or empty); bAllowSkip
// opens the pretouch gate. Returns the translator's usage mask.
ULONG shaCompileGPUProgram(CGPUProgramCompiler &gpc, BOOL bVertex, const char *strSource, const char *strEntry,
                           const char *strMacros, BOOL bAllowSkip, SGPUProgramOutput &gpo);
// Assembly texts cannot be assembled on this platform: always null.
void *shaAssembleGPUProgram(const char *strText, INDEX ctLength);
