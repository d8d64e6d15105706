/*
 * Registers a depth-only shader that ignores its arguments and hands depth passes to the shared
 * routine without a texture, a UV map or a shader-specific program.
 */
#include "Engine/Graphics/Shader/Depth/DepthShader.h"
#include "Engine/Graphics/Shader/ShaderState.h"
#include "Engine/Graphics/Shader/Render/DepthRoutine.h"
#include "Engine/Reflection/Declare/Declare.h"

static constexpr SDeclRecord _adrDepthShader[] = {
  mdStruct<CDepthShader>("CDepthShader").Base("CShader"),
};
MD_DECLARE_BLOCK("Engine", "Graphics/DepthShader", _adrDepthShader);

CDepthShader::CDepthShader() { sh_psapPrototype = shaObtainArgsPrototype<CDummyShaderArgs>(); }

CDataType *CDepthShader::mdGetDataType(void) const { return mdTypeOf<CDepthShader>(); }

INDEX CDepthShader::Render(CShaderArgs *, ULONG) { return 0; }

INDEX CDepthShader::RenderDepth(CShaderArgs *, const FLOAT *afDepthRange, BOOL bShadow) {
  return shaRenderDepth(nullptr, IDENT(), nullptr, FALSE, afDepthRange, bShadow);
}

void CDepthShader::GetShaderState(CShaderArgs *psa, SShaderState *pss, INDEX iKind) {
  if (pss == nullptr) return;
  // The base call comes first so that the four assignments after it have the last word on bone
  // limit, sidedness, instancing and occlusion.
  CShader::GetShaderState(psa, pss, iKind);
  pss->iMaxBones = shaBoneLimitBeside(DEPTH_SHADER_RESERVED_REGISTERS);
  pss->bDoubleSided = TRUE;
  pss->bInstancing = TRUE;
  pss->bOccluding = TRUE;
}
