#pragma once
// A player of a test world drawn on the HUD's recording device: the default
// HUD database (the player's HUD is made from it), a 640 x 480 draw port
// onto which the layout maps one to one at scale 1, and every quad drawn
// kept. Everything is put back afterwards.

#include "Game/Tests/Player/Weapons/PlayerWeaponsSupport.h"
#include "Game/Tests/Hud/Elements/HudDrawingSupport.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Profile/ProfileOptionCvars.h"

// The HUD's quad device that also keeps the quads drawn without a texture
// (fills) apart.
class CFillQuadDevice : public CHudQuadDevice {
public:
  std::vector<SHudDraw> fqd_ahdFills;
  void ResetStreams(ULONG ulMask) override {
    CHudQuadDevice::ResetStreams(ulMask);
    hqd_avTex.clear();
  }
  void DrawPrimitives(GfxPrimitive gp, INDEX ct, INDEX iFirst) override {
    CHudQuadDevice::DrawPrimitives(gp, ct, iFirst);
    if (gp == GFX_QUADS && ct == 1 && hqd_avTex.empty()) fqd_ahdFills.push_back(hqd_ahd.back());
  }
};

class PlayerHudDrawingFixture : public PlayerWeaponsFixture {
protected:
  CFillQuadDevice phd_hqd;
  GfxTestCanvas phd_pcv;
  CGfxDevice *phd_pgdWas = nullptr;
  CFontInstance *phd_pfiWas = nullptr;
  BOOL phd_bShowInfoWas = hud_bShowInfo;
  FLOAT phd_fScaleWas = hud_fCustomScale;
  FLOAT phd_fSafeXWas = gfx_fSafeAreaX, phd_fSafeYWas = gfx_fSafeAreaY;
  std::vector<Ptr<CStaticTexture>> phd_aptx;

  void SetUp(void) override {
    hudSetElementsParamsDatabase(nullptr);
    PlayerWeaponsFixture::SetUp();
    phd_pgdWas = gfx_pGfxDevice;
    phd_pfiWas = gfxGetDefaultFont();
    phd_pcv = gfxTestMakeCurrentWithCanvas(phd_hqd);
    hud_bShowInfo = TRUE;
    hud_fCustomScale = 1.0f;
    gfx_fSafeAreaX = gfx_fSafeAreaY = 1.0f;
    pw_ppup->en_pnfNetFlags |= PNF_ALIVE;
  }
  void TearDown(void) override {
    gfxSetDefaultFont(phd_pfiWas);
    phd_aptx.clear();
    phd_hqd.SetDrawPort(nullptr, 0);
    phd_pcv.reset();
    gfxClearDrawPortStack();
    GfxTestForgetTables();
    gfx_pGfxDevice = phd_pgdWas;
    gfx_gaCurrentAPI = GFX_API_NULL;
    gfx_ulCapabilities = 0;
    hud_bShowInfo = phd_bShowInfoWas;
    hud_fCustomScale = phd_fScaleWas;
    gfx_fSafeAreaX = phd_fSafeXWas;
    gfx_fSafeAreaY = phd_fSafeYWas;
    PlayerWeaponsFixture::TearDown();
    hudSetElementsParamsDatabase(nullptr);
  }
  CHUD *Hud(void) const { return pw_ppup->en_hhudHeadUpDisplay.Get(); }
  CPlayerBrainEntity *Brain(void) const { return dynamic_cast<CPlayerBrainEntity *>(pw_ppup->en_henBrain.Get()); }
  // A texture of that size in texels, held by the fixture; its device
  // texture tells its quads apart.
  CStaticTexture *NewTexture(PIX pixW, PIX pixH) {
    Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    ptx->Initialize(pixW, pixH, TXF_RGBA8, 0);
    ptx->tx_iGfxTexture = phd_hqd.CreateTexture(pixW, pixH, 1, FALSE, GFX_RGBA8);
    phd_aptx.push_back(ptx);
    return ptx.Get();
  }
  std::vector<SHudQuad> QuadsOf(CTexture *ptx) const {
    std::vector<SHudQuad> ahq;
    for (const SHudQuad &hq : phd_hqd.hqd_ahq) {
      if (hq.hq_iTexture == ptx->GetGfxTexture()) ahq.push_back(hq);
    }
    return ahq;
  }
  void ForgetDrawn(void) {
    phd_hqd.fqd_ahdFills.clear();
    phd_hqd.hqd_ahq.clear();
    phd_hqd.hqd_ahd.clear();
    phd_hqd.hqd_ctTextDraws = 0;
  }
};
