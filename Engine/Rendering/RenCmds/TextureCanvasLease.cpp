#include "Engine/Rendering/RenCmds/TextureCanvasLease.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Graphics/Texture/Leasing/TextureLeasing.h"
#include <atomic>

static std::atomic<bool> ren_bNoLeasingWarned{false};

ULONG renLeaseTextureCanvas(PIX pixWidth, PIX pixHeight, GfxColorFormat gcfColor, const void *pvKey) {
  CExecutionEnvironmentSet *pees = CExecutionEnvironment::GetCurrentSet();
  CExecutionEnvironment *pee = pees == nullptr ? nullptr
    : CExecutionEnvironment::FindInSet(pees, CExecutionEnvironment::ClassDataType<CTextureLeasingEnvironment>());
  if (pee == nullptr) {
    if (!ren_bNoLeasingWarned.exchange(true)) {
      conWarning("Cannot lease a texture canvas: this thread has no texture leasing environment.\n");
    }
    return (ULONG)-1;
  }
  BOOL bCreated = FALSE;
  return texLeaseTextureCanvas((CTextureLeasingEnvironment *)pee, pvKey, pixWidth, pixHeight, FALSE, FALSE,
                               gcfColor, GFX_FORMAT_NONE, 0, 0.0f, &bCreated);
}
