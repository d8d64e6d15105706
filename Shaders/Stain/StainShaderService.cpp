// The service "StainShader" of "Group.Shaders": the stain shader's vertex
// and pixel program on the GL device, each with entry "main" and no macros.

#include "Shaders/Stain/StainShader.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Core/Services/Service.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Programs/ProgramHandles.h"

SStainShaderPrograms sha_sspStainShader;

static SVC_REGISTER(StainShader, "Shaders", "Shaders", 2, 100, SST_AUTOMATIC, shaSetupStainShaderPrograms,
                    shaReleaseStainShaderPrograms);

void shaReleaseStainShaderPrograms(void) {
  shaReleaseVertexAndPixelPrograms(1, &sha_sspStainShader.ssp_iVertexProgram, 1,
                                   &sha_sspStainShader.ssp_iPixelProgram);
}

void shaSetupStainShaderPrograms(void) {
  // Runs before every check, so a repeated setup does not overwrite handles it still holds, and
  // each early return leaves the old programs released.
  shaReleaseStainShaderPrograms();
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr || gfx_gaCurrentAPI != GFX_API_OGL) return;
  CString strVertex, strPixel;
  // Both sources are read before either program is declared, so a failed read of the pixel source
  // does not leave a vertex program declared alone. The service then stays without programs until
  // setup runs again.
  if (!shaReadServiceSource("Shaders/StainShader.vsh", strVertex)) return;
  if (!shaReadServiceSource("Shaders/StainShader.psh", strPixel)) return;
  sha_sspStainShader.ssp_iVertexProgram = pgd->DeclareVertexProgram(strVertex, "main", "");
  sha_sspStainShader.ssp_iPixelProgram = pgd->DeclarePixelProgram(strPixel, "main", "");
}
