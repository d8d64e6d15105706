/*
 * Writes the device's matrices into a draw's vertex constants and binds the streams and palette of
 * skinned geometry.
 */
#include "Shaders/ProgramConstants.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include <cstring>

const FLOAT sha_afIdentityUVMapping[8] = {1, 0, 0, 0, 0, 1, 0, 0};

// Needs room for 28 floats: 16 for the clip matrix, then 12 from offset 16, which is register 4 at
// four floats a register.
void shaPutObjectMatrices(FLOAT *pfVertexConstants) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  memcpy(pfVertexConstants, &pgd->GetObjectToClipMatrix().m00, 16 * sizeof(FLOAT));
  memcpy(pfVertexConstants + 16, &pgd->gd_mObject.m00, 12 * sizeof(FLOAT));
}

// On FALSE neither vertex input has been bound and no palette uploaded.
BOOL shaBindSkinning(INDEX iIndicesInput, INDEX iWeightsInput) {
  if (!shaHasBonePalette()) return FALSE;
  shaBindStream(iIndicesInput, SHA_INDICES);
  shaBindStream(iWeightsInput, SHA_WEIGHTS);
  shaUploadBonePalette(40);
  return TRUE;
}
