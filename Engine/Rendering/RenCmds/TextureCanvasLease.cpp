/*
 * Leases a texture canvas under a number instead of an object's address, from the texture leasing
 * environment found in the current execution environment set.
 */
#include "Engine/Rendering/RenCmds/TextureCanvasLease.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Graphics/Texture/Leasing/TextureLeasing.h"

ULONG renLeaseTextureCanvas(ULONG ulKey, PIX pixWidth, PIX pixHeight, BOOL bMipmaps, GfxColorFormat gcfColor,
                            GfxColorFormat gcfDepth, INDEX iOption, FLOAT fLeaseTime, BOOL *pbCreated) {
  CExecutionEnvironmentSet *pees = CExecutionEnvironment::GetCurrentSet();
  // A missing set gives null without a search, so it ends in the same (ULONG)-1 below as a set
  // without the leasing environment.
  CExecutionEnvironment *pee = pees == nullptr ? nullptr
    : CExecutionEnvironment::FindInSet(pees, CExecutionEnvironment::ClassDataType<CTextureLeasingEnvironment>());
  if (CODEGUARD_CHECK(pee == nullptr)) return (ULONG)-1;
  // The numeric key stands where the leasing takes an object's address.
  return texLeaseTextureCanvas((CTextureLeasingEnvironment *)pee, (const void *)(uintptr_t)ulKey, pixWidth,
                               pixHeight, FALSE, bMipmaps, gcfColor, gcfDepth, iOption, fLeaseTime, pbCreated);
}
