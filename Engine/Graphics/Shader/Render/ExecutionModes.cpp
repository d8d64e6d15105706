/*
 * Keeps the active execution mode and the forced shader in file-level globals that scoped objects
 * save and put back. Each object stores the previous value in its own field, so the objects
 * themselves form the stack and nothing is allocated. shaRenderShader picks the forced pair first,
 * then passes the shader to Execute of the top mode, which either runs a shader operation or skips
 * the layer with 0 passes.
 */
#include "Engine/Graphics/Shader/Render/ExecutionModes.h"
#include "Engine/Graphics/Shader/Render/SurfaceRendering.h"
#include "Engine/Graphics/Shader/Shader.h"

static CShaderExec *_pseTopMode = nullptr;
static CShader *_pshForcedShader = nullptr;
static CShaderArgs *_psaForcedArgs = nullptr;

CShaderExec::CShaderExec() : se_pseBelow(_pseTopMode) { _pseTopMode = this; }
CShaderExec::~CShaderExec() { _pseTopMode = se_pseBelow; }

INDEX CShaderExecRender::Execute(CShader *psh, CShaderArgs *psa) {
  return psh != nullptr ? psh->Render(psa, SHA_RENDER_FLAGS_NORMAL) : 0;
}

CShaderExecBake::CShaderExecBake(ULONG ulBakeFlags) : seb_ulBakeFlags(ulBakeFlags) {}

INDEX CShaderExecBake::Execute(CShader *psh, CShaderArgs *psa) {
  // Later layers leave here before the shader is touched; without the bit in the bake flags every
  // layer of the list bakes.
  if (!shaGetFirstLayerFlag() && (seb_ulBakeFlags & SHA_BAKE_FIRST_LAYER_ONLY)) return 0;
  return psh != nullptr ? psh->Render(psa, seb_ulBakeFlags) : 0;
}

INDEX CShaderExecDepth::Execute(CShader *psh, CShaderArgs *psa) {
  if (!shaGetFirstLayerFlag() || psh == nullptr) return 0;
  return psh->RenderDepth(psa, sed_afDepthRange, sed_bShadow);
}

// The render mode stays at the bottom for the whole run.
static CShaderExecRender _serBottomMode;

CShaderExec *shaGetTopExecutionMode(void) { return _pseTopMode != nullptr ? _pseTopMode : &_serBottomMode; }

CForceShader::CForceShader(CShader *psh, CShaderArgs *psa)
    : fs_pshPrevious(_pshForcedShader), fs_psaPrevious(_psaForcedArgs) {
  _pshForcedShader = psh;
  _psaForcedArgs = psa;
}

CForceShader::~CForceShader() {
  _pshForcedShader = fs_pshPrevious;
  _psaForcedArgs = fs_psaPrevious;
}

CShader *shaGetForcedShader(void) { return _pshForcedShader; }
CShaderArgs *shaGetForcedArgs(void) { return _psaForcedArgs; }
