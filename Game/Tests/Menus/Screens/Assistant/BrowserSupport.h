#pragma once
// The assistant browser in a running cooperative game of a test world with a
// world and a game information, on a menu framework of the test's own, under
// a real-time clock the test moves and a device that records what is drawn.
// The game's own holder is the one the browser shows.

#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/Tests/Menus/Widgets/WidgetDrawingSupport.h"
#include "Game/Menus/Screens/Assistant/OrvantaScreen.h"
#include "Game/Menus/Screens/Assistant/OrvantaHolderAccess.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Game/Menus/Framework/Frame/AuxButtonHolder.h"
#include "Game/Menus/Framework/MenuParamHolder.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/States/MenuState.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Menus/Widgets/Text/TextWidget.h"
#include "Game/Player/Inventory/OrvantaMessageData.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Core/Translation/Translation.h"
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace orvt {

inline Time orvt_tmNow = Time{(SQUAD)170000000 * TIM_ONESECOND};
inline Time OrvtNow(void) { return orvt_tmNow; }

class BrowserFixture : public GameInfoFixture {
protected:
  CMenuFramework bf_mf;
  CMenuFramework *bf_pmfWas = nullptr;
  CMSOrvanta2 *bf_pms = nullptr;
  Time bf_tmNowWas = orvt_tmNow;
  // The recording device with its canvas, and what it replaced.
  wds::CQuadDevice bf_qd;
  GfxTestCanvas bf_pcv;
  CGfxDevice *bf_pgdWas = nullptr;
  GfxAPI bf_gaWas = GFX_API_NULL;
  ULONG bf_ulCapabilitiesWas = 0;
  // The code guard's reports at the start: a test that expects some says
  // how many.
  INDEX bf_ctGuardsAtStart = 0;
  INDEX bf_ctGuardsExpected = 0;

  void SetUp(void) override {
    GameInfoFixture::SetUp();
    bf_pmfWas = menGetFramework();
    menSetFramework(&bf_mf);
    timSetRealTimeSource(OrvtNow);
    bf_pgdWas = gfx_pGfxDevice;
    bf_gaWas = gfx_gaCurrentAPI;
    bf_ulCapabilitiesWas = gfx_ulCapabilities;
    bf_pcv = gfxTestMakeCurrentWithCanvas(bf_qd);
    SetGameType(GT_COOPERATIVE);
    ecf_pwo->wo_penWorldInfo = gi_pwie;
    ecf_game.pi_psimSimulation->sim_pwoWorld = ecf_pwo;
    Holder().Reset();
    dbgRearmCodeGuardSites();
    bf_ctGuardsAtStart = dbgGetCodeGuardReportCount();
  }
  void TearDown(void) override {
    EXPECT_EQ(dbgGetCodeGuardReportCount() - bf_ctGuardsAtStart, bf_ctGuardsExpected);
    menCloseAllScreens();
    menDeleteClosedScreens();
    bf_pms = nullptr;
    ecf_game.pi_psimSimulation->sim_pwoWorld = nullptr;
    ecf_game.pi_nmhOrvantaMessages.Reset();
    gfxClearDrawPortStack();
    bf_qd.gd_pdpCurrent = nullptr;
    bf_pcv.reset();
    GfxTestForgetTables();
    gfx_pGfxDevice = bf_pgdWas;
    gfx_gaCurrentAPI = bf_gaWas;
    gfx_ulCapabilities = bf_ulCapabilitiesWas;
    timSetRealTimeSource(nullptr);
    orvt_tmNow = bf_tmNowWas;
    menSetFramework(bf_pmfWas);
    GameInfoFixture::TearDown();
  }

  void SetGameType(EGameType gt) {
    ecf_game.pi_pppParams->sgp_gtGameType = gt;
    gi_pgie->en_gamGameParams.sgp_gtGameType = gt;
  }
  COrvantaMessageHolder &Holder(void) { return ecf_game.pi_nmhOrvantaMessages; }

  // A message of the category with the text, and the picture and the
  // model when given.
  static Ptr<COrvantaMessageData> NewMessage(OrvantaMessageCategory omc, const char *strText,
                                             CTexture *ptxImage = nullptr, CModelConfiguration *pmcModel = nullptr) {
    Ptr<COrvantaMessageData> pnmd(new (mdTypeOf<COrvantaMessageData>()) COrvantaMessageData);
    pnmd->nmd_nmcCategory = omc;
    pnmd->nmd_ptrText = new (mdTypeOf<CTextResource>()) CTextResource;
    pnmd->nmd_ptrText->tr_str = strText;
    pnmd->nmd_ptxImage = ptxImage;
    pnmd->nmd_pmcModel = pmcModel;
    return pnmd;
  }
  // The game's holder holds it now (the path where it went).
  OrvantaMessagePath Hold(const Ptr<COrvantaMessageData> &pnmd, BOOL bRead = FALSE) {
    OrvantaMessagePath nmp;
    EXPECT_TRUE(Holder().AddMessage(pnmd.Get(), nmp, bRead));
    return nmp;
  }
  BOOL IsRead(const OrvantaMessagePath &nmp) {
    return orvMessageAt(Holder(), orvPathTheme(nmp), orvPathMessage(nmp))->nm_bRead;
  }

  // The browser opened as the game opens it, with these parameters.
  CMSOrvanta2 *Open(const std::vector<std::pair<const char *, const char *>> &astrParams = {}) {
    CMenuParamHolder mph;
    for (const auto &p : astrParams) mph.SetNamedValue(p.first, CVariant::FromString(p.second));
    return OpenWith(mph);
  }
  CMSOrvanta2 *OpenWith(const CMenuParamHolder &mph) {
    bf_pms = dynamic_cast<CMSOrvanta2 *>(menPushScreen(MEN_ASSISTANT_CLASS, &mph));
    if (bf_pms != nullptr) {
      bf_pms->ms_vClientSize = Vector2l(640, 480);
      bf_pms->ms_fScale = 1.0f;
    }
    return bf_pms;
  }
  BOOL IsOpen(void) const { return bf_pms != nullptr && menGetScreenStack().Contains(bf_pms); }
  // The clock moves on by the seconds.
  static void Pass(DOUBLE dSeconds) { orvt_tmNow.value += (SQUAD)std::llround(dSeconds * (DOUBLE)TIM_ONESECOND); }
  // One frame of the menus after the seconds: the step, the layout and
  // the drawing on the recording canvas.
  void Frame(DOUBLE dSeconds = 0.0) {
    Pass(dSeconds);
    if (!IsOpen()) return;
    bf_pms->Step();
    if (!IsOpen()) return;
    bf_pms->LayoutRoot();
    bf_qd.qd_adq.clear();
    bf_pms->Render(bf_pcv->cv_pdpDrawPort);
  }
  // Frames until the slide-in is over.
  void SlideIn(void) {
    Frame();
    Frame(0.25);
    Frame(0.3);
  }
  // The tab's caption as shown.
  CString Caption(OrvantaTheme nt) const {
    CButtonWidget *pbw = bf_pms->FindThemeButton(nt);
    return pbw != nullptr ? pbw->GetTitleText() : CString("<none>");
  }
  CString ShownTitle(void) const { return bf_pms->ms_plwMessageTitle->wid_mtxtText.GetDisplayText(); }
  // A button of the bar: its caption in the mode, whether it shows and
  // takes presses.
  CString ButtonCaption(INDEX iButton, const char *strMode) const {
    CAuxButtonModeData *pabmd = bf_pms->ms_abhButtonBar->wid_aabAuxButton[iButton].FindMode(IDENT(strMode));
    return pabmd != nullptr ? CString(strTranslate(pabmd->abmd_strLabel.ConstData())) : CString("<none>");
  }
  BOOL ButtonShown(INDEX iButton) const {
    CButtonWidget *pbw = bf_pms->ms_abhButtonBar->GetButton(iButton);
    return pbw != nullptr && pbw->IsVisible();
  }
  BOOL ButtonEnabled(INDEX iButton) const {
    CButtonWidget *pbw = bf_pms->ms_abhButtonBar->GetButton(iButton);
    return pbw != nullptr && pbw->IsEnabled();
  }
};

}  // namespace orvt
