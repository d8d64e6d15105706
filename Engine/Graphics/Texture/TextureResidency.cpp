// The residency rule of static textures: a texture that comes back into use
// after a long idle spell charges its size to the frame's burst budget; once
// the budget is spent it shows its proxy where the view allows, so returning
// textures reach the device a few at a time.

#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/Texture/TextureUpload.h"

namespace {

// The frame's budget and proxy switch live with the main loop's reset.
FLOAT &FrameBurstBudgetMB(void) { return tex_fUploadBudgetMB; }
BOOL ViewAllowsProxies(void) { return renViewContinuity; }

}  // namespace

INDEX CStaticTexture::UseGfxTexture(void) {
  const Time tmNow = timGetRealTime();
  const FLOAT fIdle = timToSeconds(tmNow - tx_tmLastUsage);
  if (fIdle > tex_fProbingDecayTime) {
    FLOAT &fBudget = FrameBurstBudgetMB();
    if (tex_fAllowedUploadBurstMB > 0 && fBudget < 0) {
      // Still idle as far as the budget is concerned: it pays when it shows.
      if (tx_iGfxProxy != 0 && ViewAllowsProxies()) return tx_iGfxProxy;
    } else {
      fBudget -= (FLOAT)((DOUBLE)gfxGetTextureMemory(tx_iGfxTexture) / (1 << 20));
    }
  }
  tx_tmLastUsage = tmNow;
  return tx_iGfxTexture;
}
