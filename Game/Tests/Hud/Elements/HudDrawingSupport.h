#pragma once
// HUD drawing under test: a recording device with a 640 x 480 draw port (the
// layout maps onto it one to one at scale 1), a database of the test's own
// with the built-in font as the common font, a simulation whose time the
// test sets, and every quad drawn kept with its texture and colour.
// Everything is put back afterwards.

#include "Game/Tests/Support/GameTypesFixture.h"
#include "Game/Hud/Core/HudElementParams.h"
#include "Game/Hud/Core/HudEntity.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Rendering/Text/Font.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "Engine/World/Simulation/Simulation.h"
#include <algorithm>
#include <memory>
#include <vector>

extern FLOAT gfx_fSafeAreaX, gfx_fSafeAreaY;

// One quad as drawn: the box of its corners, the texture coordinates of its
// first and third corner, its first corner's colour and the sampler's texture.
struct SHudQuad {
  Box2f hq_box;
  Vector2f hq_vTex0, hq_vTex2;
  COLOR hq_col = 0;
  INDEX hq_iTexture = -1;
  Vector2f Centre(void) const { return Vector2f((hq_box.x0 + hq_box.x1) / 2, (hq_box.y0 + hq_box.y1) / 2); }
  FLOAT Width(void) const { return hq_box.x1 - hq_box.x0; }
  FLOAT Height(void) const { return hq_box.y1 - hq_box.y0; }
};

// One draw of quads (a glyph run or a single quad): how many, the box
// around them all, the first vertex's colour and the sampler's texture.
struct SHudDraw {
  INDEX hd_ctQuads = 0;
  Box2f hd_box;
  COLOR hd_col = 0;
  INDEX hd_iTexture = -1;
};

class CHudQuadDevice : public CRecordingDevice {
public:
  std::vector<SHudQuad> hqd_ahq;
  std::vector<SHudDraw> hqd_ahd;  // every draw of quads, in order
  INDEX hqd_ctTextDraws = 0;  // draws of more than one quad (glyph runs)
  std::vector<Vector3f> hqd_avPos, hqd_avTex;
  std::vector<COLOR> hqd_acol;

  void SetStreamFromMemory(INDEX iStream, const void *pv, GfxUsageType gut, SLONG slSize, INDEX iStride) override {
    CRecordingDevice::SetStreamFromMemory(iStream, pv, gut, slSize, iStride);
    if (iStream == GFU_SSI_POS && gut == GFX_FLOAT3) {
      hqd_avPos.assign((const Vector3f *)pv, (const Vector3f *)pv + slSize / (SLONG)sizeof(Vector3f));
    }
    if (iStream == GFU_SSI_TEX && gut == GFX_FLOAT3) {
      hqd_avTex.assign((const Vector3f *)pv, (const Vector3f *)pv + slSize / (SLONG)sizeof(Vector3f));
    }
    if (iStream == GFU_SSI_COL && gut == GFX_COLOR) {
      hqd_acol.assign((const COLOR *)pv, (const COLOR *)pv + slSize / (SLONG)sizeof(COLOR));
    }
  }
  void DrawPrimitives(GfxPrimitive gp, INDEX ct, INDEX iFirst) override {
    CRecordingDevice::DrawPrimitives(gp, ct, iFirst);
    if (gp != GFX_QUADS) return;
    SHudDraw hd;
    hd.hd_ctQuads = ct;
    hd.hd_box = Box2f::Empty();
    for (INDEX i = 0; i < 4 * ct && i < (INDEX)hqd_avPos.size(); i++) {
      const Vector3f &v = hqd_avPos[i];
      hd.hd_box.x0 = std::min(hd.hd_box.x0, v.x);
      hd.hd_box.y0 = std::min(hd.hd_box.y0, v.y);
      hd.hd_box.x1 = std::max(hd.hd_box.x1, v.x);
      hd.hd_box.y1 = std::max(hd.hd_box.y1, v.y);
    }
    hd.hd_col = hqd_acol.empty() ? 0 : hqd_acol[0];
    hd.hd_iTexture = rd_arsSamplers[0].rs_iTexture;
    hqd_ahd.push_back(hd);
    if (ct != 1 || hqd_avPos.size() != 4 || hqd_avTex.size() != 4 || hqd_acol.size() != 4) {
      hqd_ctTextDraws++;
      return;
    }
    SHudQuad hq;
    hq.hq_box = Box2f::Empty();
    for (const Vector3f &v : hqd_avPos) {
      hq.hq_box.x0 = std::min(hq.hq_box.x0, v.x);
      hq.hq_box.y0 = std::min(hq.hq_box.y0, v.y);
      hq.hq_box.x1 = std::max(hq.hq_box.x1, v.x);
      hq.hq_box.y1 = std::max(hq.hq_box.y1, v.y);
    }
    hq.hq_vTex0 = Vector2f(hqd_avTex[0].x, hqd_avTex[0].y);
    hq.hq_vTex2 = Vector2f(hqd_avTex[2].x, hqd_avTex[2].y);
    hq.hq_col = hqd_acol[0];
    hq.hq_iTexture = rd_arsSamplers[0].rs_iTexture;
    hqd_ahq.push_back(hq);
  }
};

class HudDrawingFixture : public GameTypesFixture {
protected:
  CGfxDevice *hdf_pgdWas = nullptr;
  CHudQuadDevice hdf_hqd;
  GfxTestCanvas hdf_pcv;
  CSimulation *hdf_psimWas = nullptr;
  CSimulation *hdf_psim = nullptr;
  CFontInstance *hdf_pfiWas = nullptr;
  FLOAT hdf_fScaleWas = hud_fCustomScale;
  BOOL hdf_bShowInfoWas = hud_bShowInfo;
  FLOAT hdf_fSafeXWas = gfx_fSafeAreaX, hdf_fSafeYWas = gfx_fSafeAreaY;
  Ptr<CFont> hdf_pfnt;
  CHudElementsParamsDatabase *hdf_phed = nullptr;  // held by the service slot
  std::vector<Ptr<CStaticTexture>> hdf_aptx;

  void SetUp(void) override {
    GameTypesFixture::SetUp();
    hdf_pgdWas = gfx_pGfxDevice;
    hdf_pcv = gfxTestMakeCurrentWithCanvas(hdf_hqd);
    hdf_psimWas = simGetCurrentSimulation();
    hdf_psim = new CSimulation;
    simSetCurrentSimulation(hdf_psim);
    At(100.0);
    hud_fCustomScale = 1.0f;
    hud_bShowInfo = TRUE;
    gfx_fSafeAreaX = gfx_fSafeAreaY = 1.0f;
    hdf_phed = new (mdTypeOf<CHudElementsParamsDatabase>()) CHudElementsParamsDatabase;
    hudSetElementsParamsDatabase(hdf_phed);
    hdf_pfnt = fntCreateBuiltInFont();
    hdf_phed->hed_chpCommonSimpleHudElmParams.cshep_fiFont.SetFont(hdf_pfnt.Get());
    hdf_pfiWas = gfxGetDefaultFont();
  }
  void TearDown(void) override {
    gfxSetDefaultFont(hdf_pfiWas);
    hudSetElementsParamsDatabase(nullptr);
    hdf_aptx.clear();
    hdf_pfnt = nullptr;
    hud_fCustomScale = hdf_fScaleWas;
    hud_bShowInfo = hdf_bShowInfoWas;
    gfx_fSafeAreaX = hdf_fSafeXWas;
    gfx_fSafeAreaY = hdf_fSafeYWas;
    simSetCurrentSimulation(hdf_psimWas);
    delete hdf_psim;
    hdf_hqd.SetDrawPort(nullptr, 0);
    hdf_pcv.reset();
    gfxClearDrawPortStack();
    GfxTestForgetTables();
    gfx_pGfxDevice = hdf_pgdWas;
    gfx_gaCurrentAPI = GFX_API_NULL;
    gfx_ulCapabilities = 0;
  }
  CCommonSimpleHudElmParams &Common(void) { return hdf_phed->hed_chpCommonSimpleHudElmParams; }
  // The simulation's time, in seconds.
  void At(DOUBLE dSeconds) { hdf_psim->sim_tmCurrent = Time{(SQUAD)(dSeconds * (DOUBLE)TIM_ONESECOND)}; }
  // A texture of that size in texels, held by the fixture; its device
  // texture tells its quads apart.
  CStaticTexture *NewTexture(PIX pixW, PIX pixH) {
    Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    ptx->Initialize(pixW, pixH, TXF_RGBA8, 0);
    ptx->tx_iGfxTexture = hdf_hqd.CreateTexture(pixW, pixH, 1, FALSE, GFX_RGBA8);
    hdf_aptx.push_back(ptx);
    return ptx.Get();
  }
  // The quads drawn with the texture, in order.
  std::vector<SHudQuad> QuadsOf(const CStaticTexture *ptx) const {
    std::vector<SHudQuad> ahq;
    for (const SHudQuad &hq : hdf_hqd.hqd_ahq) {
      if (hq.hq_iTexture == ptx->tx_iGfxTexture) ahq.push_back(hq);
    }
    return ahq;
  }
  void ForgetDrawn(void) {
    hdf_hqd.hqd_ahq.clear();
    hdf_hqd.hqd_ahd.clear();
    hdf_hqd.hqd_ctTextDraws = 0;
  }
};
