/*
 * Gives GPU program handles back to the device and zeroes their slots, so a second pass over the
 * same table deletes nothing.
 */
#include "Engine/Graphics/Shader/Programs/ProgramHandles.h"
#include "Engine/Graphics/GfxDevice.h"

void shaReleaseProgramHandles(INDEX ctHandles, INDEX *aiHandles) {
  for (INDEX i = 0; i < ctHandles; i++) {
    if (aiHandles[i] == 0) continue;
    // Without a device, the slot is still cleared.
    if (gfx_pGfxDevice != nullptr) gfx_pGfxDevice->DeleteProgram(aiHandles[i]);
    aiHandles[i] = 0;
  }
}

void shaReleaseVertexAndPixelPrograms(INDEX ctVertex, INDEX *aiVertex, INDEX ctPixel, INDEX *aiPixel) {
  shaReleaseProgramHandles(ctVertex, aiVertex);
  shaReleaseProgramHandles(ctPixel, aiPixel);
}
