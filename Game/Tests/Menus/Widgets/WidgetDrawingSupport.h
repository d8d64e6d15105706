#pragma once
// Widgets drawn on a recording device: a 640 x 480 canvas current on it,
// every quad drawn kept with its texture and colour, and a font of the
// test's own ("WidgetDrawingTest") whose glyphs are as wide as its size:
// letters on the left half of its texture, "." on the right half, so the
// glyphs drawn tell which characters were printed.

#include "Game/Tests/Menus/Framework/WidgetTestSupport.h"
#include "Game/Menus/Framework/HolderWidget.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Text/Font.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace wds {

struct SDrawnQuad {
  Box2f dq_box;          // in the current draw port's pixels
  Vector2f dq_vOrigin;   // that draw port's corner on the canvas
  Vector2f dq_vTex0;
  COLOR dq_col = 0;
  INDEX dq_iTexture = -1;
  // The blending at the draw.
  BOOL dq_bBlend = FALSE;
  GfxBlend dq_gbSrc = GFX_ONE, dq_gbDst = GFX_ZERO;
  // The box on the canvas through the projection at the draw, for what is
  // drawn in units of its own (a map's).
  Box2f dq_boxProjected = Box2f::Empty();
  // The box on the canvas.
  Box2f OnCanvas(void) const {
    return Box2f(dq_box.x0 + dq_vOrigin.x, dq_box.y0 + dq_vOrigin.y, dq_box.x1 + dq_vOrigin.x,
                 dq_box.y1 + dq_vOrigin.y);
  }
};

class CQuadDevice : public CRecordingDevice {
public:
  std::vector<SDrawnQuad> qd_adq;
  std::vector<Vector3f> qd_avPos, qd_avTex;
  std::vector<COLOR> qd_acol;
  // The targets of every clear, in order.
  std::vector<ULONG> qd_aulClears;

  void Clear(ULONG ulTargets, PIX pixLeft, PIX pixTop, PIX pixWidth, PIX pixHeight, COLOR col, FLOAT fDepth,
             UBYTE ubStencil) override {
    qd_aulClears.push_back(ulTargets);
    CRecordingDevice::Clear(ulTargets, pixLeft, pixTop, pixWidth, pixHeight, col, fDepth, ubStencil);
  }

  void SetStreamFromMemory(INDEX iStream, const void *pv, GfxUsageType gut, SLONG slSize, INDEX iStride) override {
    CRecordingDevice::SetStreamFromMemory(iStream, pv, gut, slSize, iStride);
    if (iStream == GFU_SSI_POS && gut == GFX_FLOAT3) {
      qd_avPos.assign((const Vector3f *)pv, (const Vector3f *)pv + slSize / (SLONG)sizeof(Vector3f));
    }
    // Images give three coordinates, glyphs two.
    if (iStream == GFU_SSI_TEX && gut == GFX_FLOAT3) {
      qd_avTex.assign((const Vector3f *)pv, (const Vector3f *)pv + slSize / (SLONG)sizeof(Vector3f));
    }
    if (iStream == GFU_SSI_TEX && gut == GFX_FLOAT2) {
      qd_avTex.clear();
      const Vector2f *pv2 = (const Vector2f *)pv;
      for (SLONG i = 0; i < slSize / (SLONG)sizeof(Vector2f); i++) qd_avTex.push_back(Vector3f(pv2[i].x, pv2[i].y, 0));
    }
    if (iStream == GFU_SSI_COL && gut == GFX_COLOR) {
      qd_acol.assign((const COLOR *)pv, (const COLOR *)pv + slSize / (SLONG)sizeof(COLOR));
    }
  }
  void DrawPrimitives(GfxPrimitive gp, INDEX ct, INDEX iFirst) override {
    CRecordingDevice::DrawPrimitives(gp, ct, iFirst);
    if (gp != GFX_QUADS) return;
    for (INDEX iQuad = 0; iQuad < ct; iQuad++) {
      const size_t i = (size_t)(iFirst + iQuad) * 4;
      if (i + 3 >= qd_avPos.size() || i + 3 >= qd_avTex.size() || i >= qd_acol.size()) break;
      SDrawnQuad dq;
      dq.dq_box = Box2f::Empty();
      for (size_t j = i; j < i + 4; j++) {
        dq.dq_box.x0 = std::min(dq.dq_box.x0, qd_avPos[j].x);
        dq.dq_box.y0 = std::min(dq.dq_box.y0, qd_avPos[j].y);
        dq.dq_box.x1 = std::max(dq.dq_box.x1, qd_avPos[j].x);
        dq.dq_box.y1 = std::max(dq.dq_box.y1, qd_avPos[j].y);
      }
      dq.dq_vTex0 = Vector2f(qd_avTex[i].x, qd_avTex[i].y);
      dq.dq_col = qd_acol[i];
      dq.dq_iTexture = rd_arsSamplers[0].rs_iTexture;
      dq.dq_bBlend = gd_bAlphaBlend;
      dq.dq_gbSrc = gd_gbBlendSrc;
      dq.dq_gbDst = gd_gbBlendDst;
      if (gd_pdpCurrent != nullptr) {
        dq.dq_vOrigin = Vector2f((FLOAT)gd_pdpCurrent->dp_slFullLeft, (FLOAT)gd_pdpCurrent->dp_slFullTop);
        const Matrix44f &m = gd_mProjection;
        const FLOAT fW = (FLOAT)gd_pdpCurrent->GetFullWidth(), fH = (FLOAT)gd_pdpCurrent->GetFullHeight();
        for (size_t j = i; j < i + 4; j++) {
          const Vector3f &v = qd_avPos[j];
          const FLOAT fClipW = m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33;
          const FLOAT fX = (m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03) / fClipW;
          const FLOAT fY = (m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13) / fClipW;
          const Vector2f vPixel(dq.dq_vOrigin.x + (fX + 1.0f) * 0.5f * fW, dq.dq_vOrigin.y + (1.0f - fY) * 0.5f * fH);
          dq.dq_boxProjected.x0 = std::min(dq.dq_boxProjected.x0, vPixel.x);
          dq.dq_boxProjected.y0 = std::min(dq.dq_boxProjected.y0, vPixel.y);
          dq.dq_boxProjected.x1 = std::max(dq.dq_boxProjected.x1, vPixel.x);
          dq.dq_boxProjected.y1 = std::max(dq.dq_boxProjected.y1, vPixel.y);
        }
      }
      qd_adq.push_back(dq);
    }
  }
};

#define WDS_FONT "WidgetDrawingTest"

// A screen with the handlers of widgets named "Name" and "Ok"; it notes
// each call, with the widget's identifier when it takes the widget.
class CWidgetHandlerScreen : public CMenuScreen {
public:
  std::vector<std::string> whs_astrCalls;
  CDataType *mdGetDataType(void) const override;
  void Name_OnClick(void) { whs_astrCalls.push_back("Name_OnClick"); }
  // Called from Ok_OnClick when set.
  std::function<void(void)> whs_fnOnOk;
  void Ok_OnClick(void) {
    whs_astrCalls.push_back("Ok_OnClick");
    if (whs_fnOnOk) whs_fnOnOk();
  }
  void Name_Rename(CWidget *pwid) {
    whs_astrCalls.push_back(std::string("Name_Rename ") + (pwid != nullptr ? pwid->wid_idIdentifier.GetName() : ""));
  }
};
// Declares it (again after the game's types were).
void DeclareWidgetHandlerScreen(void);

class WidgetDrawingFixture : public wts::WidgetFixture {
protected:
  CGfxDevice *wdf_pgdWas = nullptr;
  GfxAPI wdf_gaWas = GFX_API_NULL;
  ULONG wdf_ulCapabilitiesWas = 0;
  CFontInstance *wdf_pfiDefaultWas = nullptr;
  CQuadDevice wdf_qd;
  GfxTestCanvas wdf_pcv;
  Ptr<CStaticTexture> wdf_ptxFont;
  Ptr<CFont> wdf_pfnt;
  CFontInstance wdf_fi;
  // The textures of NewTexture, released after the test.
  std::vector<Ptr<CStaticTexture>> wdf_aptx;

  CWidgetHandlerScreen &Screen(void) { return *static_cast<CWidgetHandlerScreen *>(wf_pms); }
  CMenuScreen *NewScreen(void) override { return new CWidgetHandlerScreen; }

  void SetUp() override {
    wts::WidgetFixture::SetUp();
    DeclareWidgetHandlerScreen();
    wdf_pgdWas = gfx_pGfxDevice;
    wdf_gaWas = gfx_gaCurrentAPI;
    wdf_ulCapabilitiesWas = gfx_ulCapabilities;
    wdf_pfiDefaultWas = gfxGetDefaultFont();
    wdf_pcv = gfxTestMakeCurrentWithCanvas(wdf_qd);
    wdf_ptxFont = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    wdf_ptxFont->Initialize(20, 10, TXF_RGBA8, 0);
    wdf_ptxFont->tx_iGfxTexture = wdf_qd.CreateTexture(20, 10, 1, FALSE, GFX_RGBA8);
    wdf_pfnt = new (mdTypeOf<CFont>()) CFont;
    wdf_pfnt->fnt_pixScrCellHeight = 10;
    wdf_pfnt->fnt_ptexFont = wdf_ptxFont.Get();
    wdf_pfnt->fnt_afcFontCharacters.Push() = CFontCharacter(0, 0, 10, 10, 0, 0, 10, 0);
    wdf_pfnt->fnt_afcFontCharacters.Push() = CFontCharacter(10, 0, 10, 10, 0, 0, 10, 0);
    for (INDEX i = 0; i < 128; i++) wdf_pfnt->fnt_aiCharacterLUT.Push() = i == '.' ? 1 : 0;
    wdf_fi.SetFont(wdf_pfnt.Get());
    wdf_fi.SetSize(FNT_ABSOLUTE, 10.0f);
    wdf_fi.fi_fShadowDistance = 0.0f;
    menRegisterFontInstance(WDS_FONT, &wdf_fi);
  }
  void TearDown() override {
    wdf_aptx.clear();
    menRegisterFontInstance(WDS_FONT, nullptr);
    gfxSetDefaultFont(wdf_pfiDefaultWas);
    gfxClearDrawPortStack();
    wdf_qd.gd_pdpCurrent = nullptr;
    wdf_pcv.reset();
    GfxTestForgetTables();
    gfx_pGfxDevice = wdf_pgdWas;
    gfx_gaCurrentAPI = wdf_gaWas;
    gfx_ulCapabilities = wdf_ulCapabilitiesWas;
    wts::WidgetFixture::TearDown();
  }

  // A texture of the size on the recording device, kept for the test.
  CStaticTexture *NewTexture(PIX pixWidth, PIX pixHeight) {
    Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    ptx->Initialize(pixWidth, pixHeight, TXF_RGBA8, 0);
    ptx->tx_iGfxTexture = wdf_qd.CreateTexture(pixWidth, pixHeight, 1, FALSE, GFX_RGBA8);
    wdf_aptx.push_back(ptx);
    return ptx.Get();
  }
  // Lays the tree out on the canvas and draws it, after forgetting what was
  // drawn before.
  void Draw(CWidget *pwidRoot) {
    wdf_qd.qd_adq.clear();
    LayOut(pwidRoot);
    CDrawPort dp;
    wdf_pcv->cv_pdpDrawPort->GetSubDrawPort(dp, pwidRoot->wid_boxAbsolute);
    CWidget::RenderTree(pwidRoot, &dp);
  }
  // The glyphs drawn, in order.
  std::vector<SDrawnQuad> Glyphs(void) const {
    std::vector<SDrawnQuad> adq;
    for (const SDrawnQuad &dq : wdf_qd.qd_adq) {
      if (dq.dq_iTexture == wdf_ptxFont->tx_iGfxTexture) adq.push_back(dq);
    }
    return adq;
  }
  // What the glyphs printed: "A" for a letter, "." for a dot.
  std::string Printed(void) const {
    std::string str;
    for (const SDrawnQuad &dq : Glyphs()) str += dq.dq_vTex0.x > 0.25f ? '.' : 'A';
    return str;
  }
  // The quads drawn with another texture.
  std::vector<SDrawnQuad> QuadsOf(const CStaticTexture *ptx) const {
    std::vector<SDrawnQuad> adq;
    for (const SDrawnQuad &dq : wdf_qd.qd_adq) {
      if (dq.dq_iTexture == ptx->tx_iGfxTexture) adq.push_back(dq);
    }
    return adq;
  }
};

// The drawing fixture with a root holder, for widgets that follow the menus'
// clock: the start is the clock at set-up, and the clock is put back after.
class ClockedWidgetDrawingFixture : public WidgetDrawingFixture {
protected:
  CWidget *cdf_pwidRoot = nullptr;
  Time cdf_tmNowWas = wts::wts_tmNow;
  Time cdf_tmStart;

  void SetUp() override {
    WidgetDrawingFixture::SetUp();
    cdf_tmStart = wts::wts_tmNow;
    cdf_pwidRoot = NewWidget<CHolderWidget>(nullptr, wts::WTS_FULL, "Root");
  }
  void TearDown() override {
    delete cdf_pwidRoot;
    wts::wts_tmNow = cdf_tmNowWas;
    WidgetDrawingFixture::TearDown();
  }
};

}  // namespace wds
