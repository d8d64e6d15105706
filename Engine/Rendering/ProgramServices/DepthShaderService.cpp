#include "Engine/Rendering/ProgramServices/DepthShaderService.h"
#include "Engine/Rendering/ProgramServices/ProgramServiceStops.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Common/ShadingSettings.h"
#include "Engine/Graphics/Shader/Depth/DepthShader.h"
#include "Engine/Graphics/Shader/Utility/UtilityPrograms.h"
#include <algorithm>

void renStartDepthShaderService(void) {
  SDepthShaderService &dss = ren_dssDepthShader;
  shaObtainServiceShader<CDepthShader>(dss.dss_pshDepthShader);
  if (!shaDeviceMakesPrograms()) return;
  static const char *const strSource = "Engine/Model/DepthShadowShader.sh";
  CString strText;
  if (!shaReadProgramSource(strSource, strText)) return;

  CGfxDevice *pgd = gfx_pGfxDevice;
  dss.dss_aiVertexPrograms[0] = pgd->CreateVertexProgram(strText, "mainVS", "");
  dss.dss_aiVertexPrograms[1] = pgd->CreateVertexProgram(strText, "mainVS", "INSTANCING=1;");
  shb_iShadowFormat = std::clamp<INDEX>(shb_iShadowFormat, 0, 5);
  const CString strShadow = CString::PrintF("SHADOW_FORMAT=%1;", shb_iShadowFormat);
  // Regular, with discard, with alpha test; then the same for shadows.
  const CString astrMacros[6] = {
    "",
    "USE_MASK=1;USE_CLIP=1;",
    "USE_MASK=1;",
    strShadow + "RENDER_SHADOW=1",
    strShadow + "RENDER_SHADOW=1;USE_MASK=1;USE_CLIP=1;",
    strShadow + "RENDER_SHADOW=1;USE_MASK=1;",
  };
  for (INDEX i = 0; i < 6; i++) dss.dss_aiPixelPrograms[i] = pgd->CreatePixelProgram(strText, "mainPS", astrMacros[i]);
}
