/*
 * Puts one shadow canvas on screen, picked and sized by two console variables. Control runs from
 * the frame's command list through the picked command to its leased canvas, whose texture handle
 * goes to the drawing routine. A step that finds nothing returns quietly, so a command that leased
 * no canvas this frame shows nothing. The list and the lease ids must be filled before the lookup.
 */
#include "Engine/Rendering/Shadows/ShadowBufferDebug.h"
#include "Engine/Rendering/Shadows/ShadowBufferCmd.h"
#include "Engine/Rendering/RenCmds/Frame/FrameMemory.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>

INDEX ren_iShowShadowBuffer = 0;
INDEX ren_iShowShadowBufferSize = 512;

void renShowShadowBuffer(CShadowBufferCmd *psbc) {
  if (psbc == nullptr) return;
  const CCanvas *pcv = psbc->GetShadowCanvas();
  if (pcv == nullptr) return;
  renDrawShadowBufferTexture(pcv->GetTextureHandle());
}

void renDrawShadowBufferTexture(INDEX iTexture) {
  // Every use leaves the setting clamped, with a device or without.
  ren_iShowShadowBufferSize = std::clamp<INDEX>(ren_iShowShadowBufferSize, 64, 1024);
  const FLOAT fS = (FLOAT)ren_iShowShadowBufferSize;
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;

  gfxResetViewTransform();
  pgd->DisableAlphaTest(FALSE);
  pgd->DisableDepthTest();
  pgd->DisableAlphaBlend();
  pgd->SetTexture(0, iTexture, FALSE);
  // Nearest filtering without mipmaps keeps each drawn pixel one stored texel, so the moments
  // appear unmixed.
  pgd->SetTextureFiltering(0, GFX_NEAREST_NEAREST_NONE, 1, 0.0f);
  pgd->SetTextureWrapping(0, GFX_CLAMP, GFX_CLAMP, GFX_CLAMP);
  pgd->ResetStreams(0xFFFF);
  gfuSetSimpleShader(GFU_SHD_POS_TEX);
  gfuSetSimpleColor(0xFFFFFFFFUL);

  // The device reads the streams when it draws.
  const Vector2f avPos[4] = {Vector2f(0, 0), Vector2f(0, fS), Vector2f(fS, fS), Vector2f(fS, 0)};
  // The corners run in the same order as avPos: the second, (0, fS), takes (0, 1). Reordering one
  // array alone would twist the image.
  const Vector2f avTex[4] = {Vector2f(0, 0), Vector2f(0, 1), Vector2f(1, 1), Vector2f(1, 0)};
  pgd->SetStreamFromMemory(GFU_SSI_POS, avPos, GFX_FLOAT2, sizeof(avPos), sizeof(Vector2f));
  pgd->SetStreamFromMemory(GFU_SSI_TEX, avTex, GFX_FLOAT2, sizeof(avTex), sizeof(Vector2f));
  pgd->DrawPrimitives(GFX_QUADS, 1, 0);
}

void renShowChosenShadowBuffer(void) {
  const INDEX iChosen = ren_iShowShadowBuffer;
  CRenCmdList &lrc = ren_rfFrame.rf_lrcShadowBuffers;
  // The setting counts from 1: with three commands, 3 reads lrc[2], while 0 and 4 draw nothing.
  if (iChosen <= 0 || iChosen > lrc.Count()) return;
  renShowShadowBuffer(dynamic_cast<CShadowBufferCmd *>(lrc[iChosen - 1]));
}

static constexpr SDeclRecord _adrShadowBufferDebug[] = {
  MD_GLOBAL(ren_iShowShadowBuffer, "INDEX").Flags(MDGF_CONSOLEVAR),
  MD_GLOBAL(ren_iShowShadowBufferSize, "INDEX").Flags(MDGF_CONSOLEVAR),
};
MD_DECLARE_BLOCK("Engine", "Rendering/ShadowBufferDebug", _adrShadowBufferDebug);
