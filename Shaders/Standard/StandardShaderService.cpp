#include "Shaders/Standard/StandardShaderService.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Core/Services/Service.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Common/LightCodes.h"
#include "Engine/Graphics/Shader/Programs/ProgramHandles.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"

SStandardShaderPrograms sha_sspStandardShader;

static SVC_REGISTER(StandardShader, "Shaders", "Shaders", 2, 100, SST_AUTOMATIC, shaSetupStandardShaderPrograms,
                    shaReleaseStandardShaderPrograms);

#define SHA_STANDARD_VERTEX_SOURCE "Shaders/StandardShader.vsh"
#define SHA_STANDARD_PIXEL_SOURCE "Shaders/StandardShader.psh"

BOOL shaIsStandardPixelCodeDeclared(INDEX iCode) {
  if (iCode <= 0 || iCode >= SHA_STANDARD_PIXEL_SLOTS) return FALSE;
  if (!shaIsValidLightCode(iCode & 0x1F)) return FALSE;
  return (iCode & SHA_STANDARD_DETAIL_MAP) == 0 || (iCode & SHA_STANDARD_NORMAL_MAP) != 0;
}

CString shaGetStandardPixelMacros(const CString &strCommon, INDEX iCode) {
  static const char *const astrFeatures[] = {"HAS_SPECULARITY=1;", "HAS_SPHARMONICS=1;", "HAS_COATING=1;",
                                             "HAS_PARALLAX=1;",    "HAS_NORMAL_MAP=1;",  "HAS_DETAIL_MAP=1;",
                                             "BAKING=1;"};
  CString strMacros = strCommon + shaGetLightCodeMacros(iCode & 0x1F);
  for (INDEX iBit = 0; iBit < (INDEX)(sizeof(astrFeatures) / sizeof(astrFeatures[0])); iBit++) {
    if (iCode & (0x20 << iBit)) strMacros += astrFeatures[iBit];
  }
  return strMacros;
}

void shaReleaseStandardShaderPrograms(void) {
  SStandardShaderPrograms &ssp = sha_sspStandardShader;
  shaReleaseVertexAndPixelPrograms(SHA_STANDARD_VERTEX_PROGRAMS, ssp.ssp_aiVertexPrograms, SHA_STANDARD_PIXEL_SLOTS,
                                   ssp.ssp_aiPixelPrograms);
}

// The source's text; the empty string, printed, when it cannot be read.
static CString ReadSource(const char *strName) {
  CExceptionContext ec;
  CString strText = shaGetSourceText(ec, strName);
  if (ec.HasException()) {
    conInfo("%1\n", ec.GetText());
    return CString();
  }
  return strText;
}

void shaSetupStandardShaderPrograms(void) {
  shaReleaseStandardShaderPrograms();
  // Programs exist only on the GL device; the software device shades with
  // its own routine.
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || gfx_gaCurrentAPI != GFX_API_OGL) return;
  const CString strCommon = shaGetCommonMacros();

  const CString strVertex = ReadSource(SHA_STANDARD_VERTEX_SOURCE);
  if (strVertex == "") return;
  static const char *const astrVertexMacros[SHA_STANDARD_VERTEX_PROGRAMS] = {"", "INSTANCING=1;", "BAKING=1;"};
  SStandardShaderPrograms &ssp = sha_sspStandardShader;
  for (INDEX i = 0; i < SHA_STANDARD_VERTEX_PROGRAMS; i++) {
    ssp.ssp_aiVertexPrograms[i] = pgd->DeclareVertexProgram(strVertex, "main", astrVertexMacros[i]);
  }

  const CString strPixel = ReadSource(SHA_STANDARD_PIXEL_SOURCE);
  if (strPixel == "") return;
  for (INDEX iCode = 1; iCode < SHA_STANDARD_PIXEL_SLOTS; iCode++) {
    if (!shaIsStandardPixelCodeDeclared(iCode)) continue;
    ssp.ssp_aiPixelPrograms[iCode] =
      pgd->DeclarePixelProgram(strPixel, "main", shaGetStandardPixelMacros(strCommon, iCode));
  }
}
