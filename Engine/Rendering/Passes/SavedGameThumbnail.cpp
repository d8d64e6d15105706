// The picture of a saved game: the player's view rendered at twice the size
// into a 2 : 1 strip of a canvas, then reduced with filtering and read back.
#include "Engine/Rendering/Passes/DrawPortPasses.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Core/Startup/MainLoop.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/Running/ProjectInstance.h"
#include "Game/Player/Brain/RenderedPlayerScope.h"
#include <cstring>

// The largest side a picture may ask for (the largest valid draw port).
#define THUMB_MAX_SIDE 16384

// A zero-filled block of that many bytes, never null.
static UBYTE *ZeroBlock(size_t ctBytes) {
  UBYTE *pub = (UBYTE *)memAllocate(ctBytes > 0 ? ctBytes : 4, nullptr);
  memset(pub, 0, ctBytes > 0 ? ctBytes : 4);
  return pub;
}

// The player's view with its overlays into the current draw port, with the
// rendered-player index set to the player.
static void RenderPlayer(INDEX iPlayer, CPlayerPuppetEntity *ppu) {
  CRenderedPlayerScope rps(iPlayer);
  ppu->RenderViewWithOverlays();
}

UBYTE *renGrabSavedGameThumbnail(PIX pixWidth, PIX pixHeight, BOOL *pbPictured) {
  if (pbPictured != nullptr) *pbPictured = FALSE;
  if (pixWidth < 1 || pixHeight < 1 || pixWidth > THUMB_MAX_SIDE || pixHeight > THUMB_MAX_SIDE) return ZeroBlock(0);
  const size_t ctBytes = (size_t)pixWidth * (size_t)pixHeight * 4;
  IProjectInstance *ppi = sysGetCurrentInstance();
  if (CODEGUARD_CHECK(ppi == nullptr)) return ZeroBlock(ctBytes);
  CPlayerPuppetEntity *ppu = ppi->IsGameRunning() ? ppi->GetPlayerPuppet() : nullptr;
  if (ppu == nullptr || ppu->GetEntity() == nullptr) return ZeroBlock(ctBytes);
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return ZeroBlock(ctBytes);

  CTextureCanvas *ptcSmall = pgd->CreateTextureCanvas(pixWidth, pixHeight, FALSE, GFX_RGB8, GFX_FORMAT_NONE, 1);
  CTextureCanvas *ptcLarge = pgd->CreateTextureCanvas(pixWidth * 2, pixHeight * 2, FALSE, GFX_RGB8, GFX_FORMAT_NONE, 1);
  if (ptcSmall == nullptr || ptcLarge == nullptr) {
    if (ptcSmall != nullptr) pgd->DeleteCanvas(ptcSmall);
    if (ptcLarge != nullptr) pgd->DeleteCanvas(ptcLarge);
    return ZeroBlock(ctBytes);
  }
  CDrawPort *pdpLarge = ptcLarge->cv_pdpDrawPort;
  {
    CDrawPortScope dps;
    gfxBeginDrawingToDrawPort(dps, pdpLarge, GFX_DRAW_2D);
    pgd->Clear(GFX_COLOR_BUFFER, 0, 0, -1, -1, 0, 1.0f, 0);
  }
  UBYTE *pubPixels = nullptr;
  {
    // The picture is 2 : 1, at the top of the large canvas.
    const PIX pixW = pdpLarge->GetFullWidth();
    CDrawPort dpPicture;
    pdpLarge->GetSubDrawPort(dpPicture, Box2l(0, 0, pixW, pixW / 2));
    CDrawPortScope dps;
    gfxBeginDrawingToDrawPort(dps, &dpPicture, GFX_DRAW_2D);
    RenderPlayer(ppi->GetPlayerIndex(), ppu);
    pgd->CopyDrawPort(pdpLarge, ptcSmall->cv_pdpDrawPort, TRUE);
    PIX pixGotW = 0, pixGotH = 0;
    pubPixels = pgd->GrabDrawPort(ptcSmall->cv_pdpDrawPort, pixGotW, pixGotH, TRUE);
    if (pubPixels != nullptr && (pixGotW != pixWidth || pixGotH != pixHeight)) {
      memFree(pubPixels);
      pubPixels = nullptr;
    }
  }
  // Deleted once no pushed draw port refers to them.
  pgd->DeleteCanvas(ptcSmall);
  pgd->DeleteCanvas(ptcLarge);
  if (pubPixels == nullptr) return ZeroBlock(ctBytes);
  if (pbPictured != nullptr) *pbPictured = TRUE;
  return pubPixels;
}
