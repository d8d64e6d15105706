/*
 * Draws surfaces with one fixed vertex and pixel program pair kept in a global service record. The
 * start function obtains the shader object and creates the pair, Render reads the program indices
 * from the record on each call, and the stop function releases them, so drawing belongs between
 * start and stop.
 */
#include "ProcRender/Crumbs/CrumbsBakerShader.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Shader/Render/ProgramReadiness.h"
#include "Engine/Graphics/Shader/Utility/UtilityPrograms.h"
#include "Engine/Reflection/Declare/Declare.h"

SCrumbsBakerShaderService prc_cbsCrumbsBaker;

static constexpr SDeclRecord _adrCrumbsBakerShader[] = {
  mdStruct<CCrumbsBakerShader>("CCrumbsBakerShader").Base("CShader"),
};
MD_DECLARE_BLOCK("ProcRender", "ProcRender/CrumbsBakerShader", _adrCrumbsBakerShader);

CCrumbsBakerShader::CCrumbsBakerShader() { sh_psapPrototype = shaObtainArgsPrototype<CDummyShaderArgs>(); }

CDataType *CCrumbsBakerShader::mdGetDataType(void) const { return mdTypeOf<CCrumbsBakerShader>(); }

INDEX CCrumbsBakerShader::Render(CShaderArgs *, ULONG) {
  const SCrumbsBakerShaderService &cbs = prc_cbsCrumbsBaker;
  // Tested before this method touches the device, so a return of -1 leaves streams, programs and
  // constants as they were.
  if (!shaCanDrawWithPrograms(cbs.cbs_iVertexProgram, cbs.cbs_iPixelProgram)) return -1;
  CGfxDevice *pgd = gfx_pGfxDevice;
  pgd->ResetInstancing();
  // The reset has to come before the position is bound to stream 0, or it would undo that binding.
  pgd->ResetStreams(0xFFFF);
  shaBindStream(0, SHA_POSITION);
  pgd->SetProgram(GFX_VERTEX_PROG, cbs.cbs_iVertexProgram);
  pgd->SetProgram(GFX_PIXEL_PROG, cbs.cbs_iPixelProgram);
  pgd->SetMatrixConstants(GFX_MODELVIEWPROJ, 0);
  shaDrawPrimitives();
  return 1;
}

void svcStartCrumbsBakerShader(void) {
  SCrumbsBakerShaderService &cbs = prc_cbsCrumbsBaker;
  shaObtainServiceShader<CCrumbsBakerShader>(cbs.cbs_pshShader);
  shaCreateProgramPair("ProcRender/Crumbs/CrumbsBaker.sh", "mainVS", "mainDepthPS", "", cbs.cbs_iVertexProgram,
                       cbs.cbs_iPixelProgram);
}

void svcStopCrumbsBakerShader(void) {
  SCrumbsBakerShaderService &cbs = prc_cbsCrumbsBaker;
  shaReleaseProgramPair(cbs.cbs_iVertexProgram, cbs.cbs_iPixelProgram);
  cbs.cbs_pshShader = nullptr;
}
