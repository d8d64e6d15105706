/*
 * Declares CSlopeShader to the reflection and ties it to one bake shader service. Starting that
 * service hands over the shader's path and CreateSlopeShader, which allocates through the
 * reflected type; GetService returns the same service object, so it has to be started before the
 * shader is used.
 */
#include "Engine/Graphics/Texture/Bakers/SlopeShader.h"
#include "Engine/Reflection/Declare/Declare.h"

SBakeShaderService sha_bssSlopeShader;

static constexpr SDeclRecord _adrSlopeShader[] = {
  mdStruct<CSlopeShader>("CSlopeShader").Base("CShader"),
};
MD_DECLARE_BLOCK("Engine", "Graphics/SlopeShader", _adrSlopeShader);

CDataType *CSlopeShader::mdGetDataType(void) const { return mdTypeOf<CSlopeShader>(); }
const SBakeShaderService &CSlopeShader::GetService(void) const { return sha_bssSlopeShader; }

static CShader *CreateSlopeShader(void) { return new (mdTypeOf<CSlopeShader>()) CSlopeShader; }

void svcStartSlopeShader(void) {
  shaStartBakeShaderService(sha_bssSlopeShader, "Engine/Graphics/Texture/Bakers/Shaders/SlopeShader.sh", CreateSlopeShader);
}
void svcStopSlopeShader(void) { shaStopBakeShaderService(sha_bssSlopeShader); }
