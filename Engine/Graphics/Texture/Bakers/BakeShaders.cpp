/*
 * Provides the height and slope shaders, which share one Render and differ in their service record
 * and in whether normals are bound. A start function creates the shader and then its program pair
 * in a global record; Render reads the pair from that record, and the stop function releases both.
 * The type block makes the two classes known to reflection, which the starts rely on when they
 * allocate through mdTypeOf.
 */
#include "Engine/Graphics/Texture/Bakers/BakeShaders.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/ProgramReadiness.h"
#include "Engine/Graphics/Shader/Utility/UtilityPrograms.h"
#include "Engine/Reflection/Declare/Declare.h"

SBakeShaderService sha_bssHeightShader;
SBakeShaderService sha_bssSlopeShader;

// CBakeShader has no record of its own here, so both types name CShader as their reflected base
// although they derive from it through CBakeShader.
static constexpr SDeclRecord _adrBakeShaders[] = {
  mdStruct<CHeightShader>("CHeightShader").Base("CShader"),
  mdStruct<CSlopeShader>("CSlopeShader").Base("CShader"),
};
MD_DECLARE_BLOCK("Engine", "Graphics/BakeShaders", _adrBakeShaders);

// Keeps a reference to the record, not a copy of the indices. The shader is constructed before its
// programs exist, so copied indices would stay at the 0 they start with.
CBakeShader::CBakeShader(const SBakeShaderService &bss, BOOL bReadsNormals)
  : bs_bss(bss), bs_bReadsNormals(bReadsNormals) {
  sh_psapPrototype = shaObtainArgsPrototype<CDummyShaderArgs>();
}

CDataType *CHeightShader::mdGetDataType(void) const { return mdTypeOf<CHeightShader>(); }
CDataType *CSlopeShader::mdGetDataType(void) const { return mdTypeOf<CSlopeShader>(); }

INDEX CBakeShader::Render(CShaderArgs *, ULONG) {
  if (!shaCanDrawWithPrograms(bs_bss.bss_iVertexProgram, bs_bss.bss_iPixelProgram)) return -1;
  CGfxDevice *pgd = gfx_pGfxDevice;
  pgd->ResetInstancing();
  pgd->ResetStreams(0xFFFF);
  shaBindStream(0, SHA_POSITION);
  // The slope shader passes TRUE and gets normals on input 1; the height shader needs positions
  // only.
  if (bs_bReadsNormals) shaBindStream(1, SHA_NORMAL);
  pgd->SetProgram(GFX_VERTEX_PROG, bs_bss.bss_iVertexProgram);
  pgd->SetProgram(GFX_PIXEL_PROG, bs_bss.bss_iPixelProgram);
  pgd->SetMatrixConstants(GFX_MODELVIEWPROJ, 0);
  shaDrawPrimitives();
  return 1;
}

namespace {

template<class TShader> void StartBakeShaderService(SBakeShaderService &bss, const char *strSource) {
  if (bss.bss_pshShader.Get() == nullptr) bss.bss_pshShader = new (mdTypeOf<TShader>()) TShader;
  shaCreateProgramPair(strSource, "mainVS", "mainPS", "", bss.bss_iVertexProgram, bss.bss_iPixelProgram);
}

void StopBakeShaderService(SBakeShaderService &bss) {
  shaReleaseProgramPair(bss.bss_iVertexProgram, bss.bss_iPixelProgram);
  bss.bss_pshShader = nullptr;
}

}  // namespace

void svcStartHeightShader(void) {
  StartBakeShaderService<CHeightShader>(sha_bssHeightShader, "Engine/Graphics/Texture/Bakers/Shaders/HeightShader.sh");
}
void svcStopHeightShader(void) { StopBakeShaderService(sha_bssHeightShader); }
void svcStartSlopeShader(void) {
  StartBakeShaderService<CSlopeShader>(sha_bssSlopeShader, "Engine/Graphics/Texture/Bakers/Shaders/SlopeShader.sh");
}
void svcStopSlopeShader(void) { StopBakeShaderService(sha_bssSlopeShader); }
