// The list of static textures that ask for atlas placement.

#include "Engine/Graphics/Texture/Atlas/TextureAtlasMembership.h"
#include "Engine/Base/Sync/Sync.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include <algorithm>
#include <vector>

namespace {

CSyncMutex &AtlasLock(void) {
  static CSyncMutex smAtlas;
  return smAtlas;
}
std::vector<CStaticTexture *> &AtlasTextures(void) {
  static std::vector<CStaticTexture *> aptx;
  return aptx;
}

}  // namespace

void texRegisterAtlasTexture(CStaticTexture *ptx) {
  if (ptx == nullptr || !ptx->IsInFile()) return;
  CSyncLock sl(AtlasLock());
  std::vector<CStaticTexture *> &aptx = AtlasTextures();
  if (std::find(aptx.begin(), aptx.end(), ptx) == aptx.end()) aptx.push_back(ptx);
  ptx->tx_ulFlags &= ~(ULONG)TXF_ATLASINGCHECKED;
}

void texUnregisterAtlasTexture(CStaticTexture *ptx) {
  CSyncLock sl(AtlasLock());
  std::vector<CStaticTexture *> &aptx = AtlasTextures();
  aptx.erase(std::remove(aptx.begin(), aptx.end(), ptx), aptx.end());
}

// There is no global atlas to place textures in: every registered texture
// stays unplaced and uploads itself.
void texAssignAtlasGroups(void) {
  CSyncLock sl(AtlasLock());
}
