#pragma once
// What the option-row tests share: console variables of their own that a
// main console of the test sets, a screen whose handlers note every
// "OnChange" with the linked variable's value at that moment, and a font
// whose every character is half as wide as the size.

#include "Game/Tests/Menus/Framework/WidgetTestSupport.h"
#include "Game/Tests/Hud/Elements/HudDrawingSupport.h"
#include "Game/Menus/Framework/Input/MenuFocus.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Rendering/Text/Font.h"
#include "Engine/Rendering/Text/FontInstance.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <memory>
#include <string>
#include <vector>

namespace owt {

// The variables the rows are linked to, at their defaults.
extern FLOAT owt_fTestVolume;   // 40
extern INDEX owt_iTestDetail;   // 1
extern BOOL owt_bTestFlag;      // TRUE
void ResetTestVariables(void);

// Notes "<identifier> <the linked variable's value>" for each "OnChange".
class COptionsScreen : public CMenuScreen {
public:
  std::vector<std::string> os_astrChanges;
  CDataType *mdGetDataType(void) const override;
  void Volume_OnChange(void);
  void Detail_OnChange(void);
  void Flag_OnChange(void);
};

// The screen of COptionsScreen under a framework of the test's own, a Lua
// main console, the test variables and the font template "OptionTest".
class OptionWidgetFixture : public wts::WidgetFixture {
protected:
  CScriptInterface *owf_psiMainWas = nullptr;
  std::unique_ptr<CTestLuaInterface> owf_ptli;
  Ptr<CFont> owf_pfnt;
  CFontInstance owf_fi;

  void SetUp() override;
  void TearDown() override;
  CMenuScreen *NewScreen(void) override { return new COptionsScreen; }
  COptionsScreen &Screen(void) { return *static_cast<COptionsScreen *>(wf_pms); }
  // A row of the widget kind at the box under a root (the screen's own for
  // the first), given the font template; its tree initialised and laid
  // out.
  template<class T> T *NewRow(const Box2f &box, const char *strName) {
    CWidget *pwidRoot = NewWidget(nullptr, wts::WTS_FULL, "Root");
    T *pwid = NewWidget<T>(pwidRoot, box, strName);
    pwid->wid_mtxtWidgetText.mtxt_idFontTemplate = IDENT("OptionTest");
    if (wf_pms->ms_pwidRoot == nullptr) wf_pms->ms_pwidRoot = pwidRoot;
    else owf_apwidRoots.push_back(std::unique_ptr<CWidget>(pwidRoot));
    menPostCreateWidgets(pwidRoot);
    LayOut(pwidRoot);
    return pwid;
  }
  static void Link(CWidget *pwid, const char *strCvar) {
    pwid->wid_pwclCvarLink = new CWidgetCvarLink;
    pwid->wid_pwclCvarLink->wcl_strCvarName = strCvar;
  }
  // Lays out the tree the widget is in.
  static void LayOutTree(CWidget *pwid) {
    while (pwid->GetParent() != nullptr) pwid = pwid->GetParent();
    LayOut(pwid);
  }
  std::vector<std::unique_ptr<CWidget>> owf_apwidRoots;
};

// The same with a recording device current over a 640 x 480 canvas.
class OptionDrawingFixture : public OptionWidgetFixture {
protected:
  CGfxDevice *odf_pgdWas = nullptr;
  CHudQuadDevice odf_hqd;
  std::unique_ptr<CRenderCanvas> odf_pcv;
  std::vector<Ptr<CStaticTexture>> odf_aptx;

  void SetUp() override {
    OptionWidgetFixture::SetUp();
    odf_pgdWas = gfx_pGfxDevice;
    odf_pcv = gfxTestMakeCurrentWithCanvas(odf_hqd);
  }
  void TearDown() override {
    odf_aptx.clear();
    odf_hqd.SetDrawPort(nullptr, 0);
    odf_pcv.reset();
    gfxClearDrawPortStack();
    GfxTestForgetTables();
    gfx_pGfxDevice = odf_pgdWas;
    gfx_gaCurrentAPI = GFX_API_NULL;
    gfx_ulCapabilities = 0;
    OptionWidgetFixture::TearDown();
  }
  // An image of a texture of its own, 8 x 8 texels, with no borders.
  CImageMatrix *NewImage(void) {
    Ptr<CStaticTexture> ptx = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    ptx->Initialize(8, 8, TXF_RGBA8, 0);
    ptx->tx_iGfxTexture = odf_hqd.CreateTexture(8, 8, 1, FALSE, GFX_RGBA8);
    odf_aptx.push_back(ptx);
    return new (mdTypeOf<CImageMatrix>()) CImageMatrix(ptx.Get());
  }
  // The sizes of the quads the widget draws with the image's texture.
  std::vector<Vector2f> Drawn(CWidget *pwid, CImageMatrix *pim) {
    odf_hqd.hqd_ahq.clear();
    CDrawPort dp;
    odf_pcv->cv_pdpDrawPort->GetSubDrawPort(dp, pwid->wid_boxAbsolute);
    pwid->Render(&dp);
    std::vector<Vector2f> av;
    for (const SHudQuad &hq : odf_hqd.hqd_ahq) {
      if (hq.hq_iTexture == pim->wim_ptexTexture->GetGfxTexture()) av.push_back(Vector2f(hq.Width(), hq.Height()));
    }
    return av;
  }
};

}  // namespace owt
