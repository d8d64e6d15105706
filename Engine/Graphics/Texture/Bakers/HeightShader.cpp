/*
 * Makes the height shader available as a service: starting it fills the shared record
 * sha_bssHeightShader from the shader file and the factory below, and the shader object returns
 * that same record from GetService, so both sides work on one state.
 */
#include "Engine/Graphics/Texture/Bakers/HeightShader.h"
#include "Engine/Reflection/Declare/Declare.h"

SBakeShaderService sha_bssHeightShader;

static constexpr SDeclRecord _adrHeightShader[] = {
  mdStruct<CHeightShader>("CHeightShader").Base("CShader"),
};
MD_DECLARE_BLOCK("Engine", "Graphics/HeightShader", _adrHeightShader);

CDataType *CHeightShader::mdGetDataType(void) const { return mdTypeOf<CHeightShader>(); }
const SBakeShaderService &CHeightShader::GetService(void) const { return sha_bssHeightShader; }

static CShader *CreateHeightShader(void) { return new (mdTypeOf<CHeightShader>()) CHeightShader; }

void svcStartHeightShader(void) {
  shaStartBakeShaderService(sha_bssHeightShader, "Engine/Graphics/Texture/Bakers/Shaders/HeightShader.sh", CreateHeightShader);
}
void svcStopHeightShader(void) { shaStopBakeShaderService(sha_bssHeightShader); }
