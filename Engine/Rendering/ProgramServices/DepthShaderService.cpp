/*
 * Compiles the programs of the depth passes from one source text into ren_dssDepthShader, whose
 * pixel slots 0..2 serve plain depth and 3..5 shadows. Only the shadow slots depend on the shadow
 * format setting, so the update remakes those three and leaves the others alone. The format they
 * were made for is kept in the record, and the update compares against it.
 */
#include "Engine/Rendering/ProgramServices/DepthShaderService.h"
#include "Engine/Rendering/ProgramServices/ProgramServiceStops.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Common/ShadingSettings.h"
#include "Engine/Graphics/Shader/Depth/DepthShader.h"
#include "Engine/Graphics/Shader/Utility/UtilityPrograms.h"
#include "Engine/Graphics/Shader/Programs/ProgramHandles.h"
#include <algorithm>

static const char *const _strDepthSource = "Engine/Model/DepthShadowShader.sh";

// The shadow pixel programs (slots 3..5) for the current format: regular,
// with discard, with alpha test.
static void MakeShadowPrograms(CGfxDevice *pgd, const CString &strText) {
  SDepthShaderService &dss = ren_dssDepthShader;
  // The clamped value is written back to the setting itself: 9 becomes 5 there, in the macro and
  // in the record alike.
  shb_iShadowFormat = std::clamp<INDEX>(shb_iShadowFormat, 0, 5);
  const CString strShadow = CString::PrintF("SHADOW_FORMAT=%1;", shb_iShadowFormat);
  const CString astrMacros[3] = {
    strShadow + "RENDER_SHADOW=1",
    strShadow + "RENDER_SHADOW=1;USE_MASK=1;USE_CLIP=1;",
    strShadow + "RENDER_SHADOW=1;USE_MASK=1;",
  };
  for (INDEX i = 0; i < 3; i++) dss.dss_aiPixelPrograms[3 + i] = pgd->CreatePixelProgram(strText, "mainPS", astrMacros[i]);
  dss.dss_iShadowFormat = shb_iShadowFormat;
}

void renStartDepthShaderService(void) {
  SDepthShaderService &dss = ren_dssDepthShader;
  // Comes before the device check, so the shader object is asked for even where no programs can be
  // made.
  shaObtainServiceShader<CDepthShader>(dss.dss_pshDepthShader);
  if (!shaDeviceMakesPrograms()) return;
  CString strText;
  if (!shaReadProgramSource(_strDepthSource, strText)) return;

  CGfxDevice *pgd = gfx_pGfxDevice;
  dss.dss_aiVertexPrograms[0] = pgd->CreateVertexProgram(strText, "mainVS", "");
  dss.dss_aiVertexPrograms[1] = pgd->CreateVertexProgram(strText, "mainVS", "INSTANCING=1;");
  // Regular, with discard, with alpha test; then the same for shadows.
  const CString astrMacros[3] = {"", "USE_MASK=1;USE_CLIP=1;", "USE_MASK=1;"};
  for (INDEX i = 0; i < 3; i++) dss.dss_aiPixelPrograms[i] = pgd->CreatePixelProgram(strText, "mainPS", astrMacros[i]);
  MakeShadowPrograms(pgd, strText);
}

void renUpdateDepthShadowPrograms(void) {
  SDepthShaderService &dss = ren_dssDepthShader;
  const INDEX iFormat = std::clamp<INDEX>(shb_iShadowFormat, 0, 5);
  // A negative format means that no shadow programs exist to be replaced. The comparison uses the
  // clamped value, so a setting of 9 does not recompile programs already made for 5.
  if (dss.dss_iShadowFormat < 0 || iFormat == dss.dss_iShadowFormat || !shaDeviceMakesPrograms()) return;
  CString strText;
  // The text is read before anything is released, so when it cannot be read the present shadow
  // programs stay in use.
  if (!shaReadProgramSource(_strDepthSource, strText)) return;
  shaReleaseProgramHandles(3, dss.dss_aiPixelPrograms + 3);
  MakeShadowPrograms(gfx_pGfxDevice, strText);
}
