#pragma once
// Execution modes and the forced shader. The same surfaces are drawn into
// the frame, into a bake target or into a depth or shadow buffer; the mode
// on top of a stack decides which shader operation runs for each surface
// layer. A forced shader replaces the shader and arguments of every surface
// drawn while it is in force. Both are scoped: constructing one puts it in
// force, destroying it restores what was before, so they nest.
//
//   {
//     CForceShader fs(pshDepth, psaDummy);
//     CShaderExecDepth sed;
//     sed.sed_afDepthRange[0] = 0.0f; sed.sed_afDepthRange[1] = 1.0f;
//     ... draw ...
//   }  // destroyed in reverse order
//
// Main thread only.

#include "Engine/Base/Types.h"

class CShader;
class CShaderArgs;

// Render flags of the normal frame: every bit except bit 0 and bit 16.
#define SHA_RENDER_FLAGS_NORMAL 0xFFFEFFFEUL
// In bake flags: bake only the first layer of a list.
#define SHA_BAKE_FIRST_LAYER_ONLY 0x10000UL

class CShaderExec {
public:
  CShaderExec *se_pseBelow;  // the mode that was on top before

  // Becomes the top of the stack.
  CShaderExec();
  // Puts back the mode below. Modes end in the reverse order of their start.
  virtual ~CShaderExec();
  CShaderExec(const CShaderExec &) = delete;
  CShaderExec &operator=(const CShaderExec &) = delete;
  virtual INDEX Execute(CShader *psh, CShaderArgs *psa) = 0;
};

// The frame: the shader's Render with the normal render flags. One object
// of it is always at the bottom of the stack.
class CShaderExecRender : public CShaderExec {
public:
  INDEX Execute(CShader *psh, CShaderArgs *psa) override;
};

// Baking: Render with the bake flags; with SHA_BAKE_FIRST_LAYER_ONLY only
// the first layer of a list bakes.
class CShaderExecBake : public CShaderExec {
public:
  ULONG seb_ulBakeFlags;
  explicit CShaderExecBake(ULONG ulBakeFlags);
  INDEX Execute(CShader *psh, CShaderArgs *psa) override;
};

// Depth or shadow buffer: only the first layer of a list draws (all layers
// share the geometry). Its user fills the range and the shadow flag.
class CShaderExecDepth : public CShaderExec {
public:
  FLOAT sed_afDepthRange[2] = {0.0f, 1.0f};
  BOOL sed_bShadow = FALSE;
  INDEX Execute(CShader *psh, CShaderArgs *psa) override;
};

// The mode on top; the render mode while nothing is pushed.
CShaderExec *shaGetTopExecutionMode(void);

class CForceShader {
public:
  CShader *fs_pshPrevious;
  CShaderArgs *fs_psaPrevious;

  CForceShader(CShader *psh, CShaderArgs *psa);
  virtual ~CForceShader();
  CForceShader(const CForceShader &) = delete;
  CForceShader &operator=(const CForceShader &) = delete;
};

// The forced shader and its arguments; null when none is forced.
CShader *shaGetForcedShader(void);
CShaderArgs *shaGetForcedArgs(void);
