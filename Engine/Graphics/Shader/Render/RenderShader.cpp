/*
 * Runs one shader call from start to end: choose the shader, push the modifiers of its arguments,
 * resolve the effective arguments, execute the top mode and undo it all in reverse order. It also
 * holds the default and texture-metrics shaders. Because a shader may draw again from inside its
 * call, global state is saved on entry and restored on exit.
 */
#include "Engine/Graphics/Shader/Render/RenderShader.h"
#include "Engine/Graphics/Shader/Render/ExecutionModes.h"
#include "Engine/Graphics/Shader/Render/ModifierStack.h"
#include "Engine/Graphics/Shader/Shader.h"
#include "Engine/Graphics/Shader/Args/ShaderArgs.h"
#include "Engine/Core/Profiler/Profiler.h"

namespace {
// Holders of shared shaders: the reference is kept, and reads move on to the
// successor of a reloaded shader.
Ptr<CShader> &DefaultShaderRef(void) {
  static Ptr<CShader> s_psh;
  return s_psh;
}
Ptr<CShader> &MetricsShaderRef(void) {
  static Ptr<CShader> s_psh;
  return s_psh;
}
CShaderArgs *_psaDefaultShaderArgs = nullptr;

// A forced shader is held by its scope; a reloaded one is drawn through its
// successor.
CShader *ResolveForced(CShader *psh) {
  if (psh != nullptr && psh->IsReplaced()) return static_cast<CShader *>(psh->Resolve());
  return psh;
}
}  // namespace

void shaSetDefaultShader(CShader *psh, CShaderArgs *psaDefault) {
  DefaultShaderRef() = psh;
  _psaDefaultShaderArgs = psh != nullptr ? psaDefault : nullptr;
}
CShader *shaGetDefaultShader(void) { return DefaultShaderRef().Get(); }
CShaderArgs *shaGetDefaultShaderArgs(void) { return _psaDefaultShaderArgs; }
void shaSetTextureMetricsShader(CShader *psh) { MetricsShaderRef() = psh; }
CShader *shaGetTextureMetricsShader(void) { return MetricsShaderRef().Get(); }

const CShaderArgs *shaGetArgsBeingRendered(void) { return shaGetRenderedArgs(); }

INDEX shaRenderShader(CShader *psh, CShaderArgs *psa) {
  if (shaGetForcedShader() != nullptr) {
    psh = ResolveForced(shaGetForcedShader());
    // The forced arguments replace the surface's even when null; shaResolveArgs then gives the
    // shader's own defaults.
    psa = shaGetForcedArgs();
  } else if (psh == nullptr) {
    psh = shaGetDefaultShader();
    psa = shaGetDefaultShaderArgs();
  }
  if (psh == nullptr) return 0;

  static const IDENT idPrepare("PrepareShaderParams()"), idShaders("Shaders");
  CShaderArgs *psaOuter = shaGetRenderedArgs();
  // A layer is pushed even without arguments, so the pop at the end always has its match.
  shaPushModifiers(psa != nullptr ? &psa->sa_smlModifiers : nullptr);
  INDEX ctPasses = 0;
  {
    CProfileScope psPrepare(idPrepare);
    // The inner block ends this scope first: its destructor pops the empty layer it pushed, and
    // only then may shaPopModifiers remove the modifier layer beneath.
    CShaderArgsScope sas(psh, psa);
    shaSetRenderedArgs(sas.GetArgs());
    CProfileScope psShaders(idShaders);
    ctPasses = shaGetTopExecutionMode()->Execute(psh, sas.GetArgs());
  }
  shaSetRenderedArgs(psaOuter);
  shaPopModifiers();
  return ctPasses;
}
