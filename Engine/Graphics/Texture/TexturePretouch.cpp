// Pretouching: textures uploaded while the switch is on are drawn once each
// at the next frame, so that the driver really makes them before a level
// first needs them.

#include "Engine/Graphics/Texture/TextureReload.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Sync/Sync.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/DrawPorts/ImmediateDrawing.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <vector>

BOOL gfx_bTexturePretouching = FALSE;

static constexpr SDeclRecord _adrTexturePretouch[] = {
  MD_GLOBAL(gfx_bTexturePretouching, "BOOL").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
};
MD_DECLARE_BLOCK("Engine", "Graphics/TexturePretouch", _adrTexturePretouch);

// Under the texture list lock. Never destroyed: textures leave it from their
// destructors, also while the program's statics are torn down.
static std::vector<CTexture *> &PretouchList(void) {
  static std::vector<CTexture *> *paptx = new std::vector<CTexture *>;
  return *paptx;
}

void texAddToPretouchList(CTexture *ptx) {
  if (ptx == nullptr || !gfx_bTexturePretouching) return;
  CSyncLock sl(texGetTextureListLock());
  std::vector<CTexture *> &aptx = PretouchList();
  if (std::find(aptx.begin(), aptx.end(), ptx) == aptx.end()) aptx.push_back(ptx);
}

void texRemoveFromPretouchList(CTexture *ptx) {
  CSyncLock sl(texGetTextureListLock());
  std::vector<CTexture *> &aptx = PretouchList();
  aptx.erase(std::remove(aptx.begin(), aptx.end(), ptx), aptx.end());
}

void texPretouchTextures(const Box2l &boxViewport) {
  if (!gfx_bTexturePretouching) return;
  gfx_bTexturePretouching = FALSE;
  gfxResetViewTransform();
  // The draws stay under the lock: the resource-loader thread may delete a
  // texture at any time it does not hold it, and a texture deleted between
  // taking the list and drawing would be drawn from freed memory.
  CSyncLock sl(texGetTextureListLock());
  std::vector<CTexture *> aptx;
  aptx.swap(PretouchList());
  const FLOAT fX0 = (FLOAT)boxViewport.x0, fY0 = (FLOAT)boxViewport.y0;
  const FLOAT fX1 = (FLOAT)boxViewport.x1, fY1 = (FLOAT)boxViewport.y1;
  const Vector3f av[4] = {Vector3f(fX0, fY0, 0), Vector3f(fX0, fY1, 0), Vector3f(fX1, fY1, 0), Vector3f(fX1, fY0, 0)};
  const Box3f boxTex(0, 0, 0, 1, 1, 0);
  const COLOR acol[4] = {0xFFFFFFFFUL, 0xFFFFFFFFUL, 0xFFFFFFFFUL, 0xFFFFFFFFUL};
  for (CTexture *ptx : aptx) gfxDrawQuad(ptx, av, boxTex, acol);
  if (!aptx.empty()) conInfo("Pretouched %1 textures.\n", (INDEX)aptx.size());
}
