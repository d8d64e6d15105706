// The assistant browser's panels sliding in and out, the fade, the turning
// background, the preview of a message's picture or model in the
// assistant's world, and the close once all has slid out.

#include "Game/Tests/Menus/Screens/Assistant/BrowserSupport.h"
#include "Game/Menus/Framework/HolderWidget.h"
#include "Game/Menus/Widgets/Images/ImageWidget2.h"
#include "Game/Menus/MenuSimulation.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Input/Controllers/PlayerController.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"

using namespace orvt;

namespace {

class OrvantaLayout : public BrowserFixture {
protected:
  // The panels' boxes as laid out now.
  struct SPanels {
    Box2l p_boxTabs, p_boxMessages, p_boxPicture, p_boxText;
  };
  SPanels Panels(void) const {
    return SPanels{bf_pms->ms_plwThemes->wid_boxAbsolute, bf_pms->ms_phwMessagePanel->wid_boxAbsolute,
                   bf_pms->ms_phwRenderPanel->wid_boxAbsolute, bf_pms->ms_phwInfoPanel->wid_boxAbsolute};
  }
  // The black laid over the whole screen in the last frame; 0 for none.
  ULONG FadeAlpha(void) const {
    ULONG ulAlpha = 0;
    for (const wds::SDrawnQuad &dq : bf_qd.qd_adq) {
      if (dq.OnCanvas() == Box2f(0, 0, 640, 480) && (dq.dq_col & 0x00FFFFFFUL) == 0) ulAlpha = dq.dq_col >> 24;
    }
    return ulAlpha;
  }
};

TEST_F(OrvantaLayout, TheTabsArriveAtHalfTheMessagesAtThreeQuartersThePictureAndTextAtTheEnd) {
  ASSERT_NE(Open(), nullptr);
  // Where everything ends.
  Frame();
  const Time tmOpened = bf_pms->ms_tmScrollTimestamp;
  orvt_tmNow = tmOpened + timFromSeconds(1.0f);
  Frame();
  const SPanels pFinal = Panels();
  EXPECT_EQ(FadeAlpha(), 0u);
  const struct {
    FLOAT fProgress;
    BOOL bTabs, bMessages, bPictureAndText;
    ULONG ulFade;
  } aCases[] = {
    {0.0f, FALSE, FALSE, FALSE, 255}, {0.25f, FALSE, FALSE, FALSE, 128}, {0.5f, TRUE, FALSE, FALSE, 0},
    {0.75f, TRUE, TRUE, FALSE, 0},    {0.9f, TRUE, TRUE, FALSE, 0},     {1.0f, TRUE, TRUE, TRUE, 0},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fProgress);
    orvt_tmNow = tmOpened + timFromSeconds(c.fProgress * bf_pms->ms_fScrollDuration);
    bf_pms->LayoutRoot();
    bf_qd.qd_adq.clear();
    bf_pms->Render(bf_pcv->cv_pdpDrawPort);
    const SPanels p = Panels();
    EXPECT_EQ(p.p_boxTabs == pFinal.p_boxTabs, c.bTabs);
    EXPECT_EQ(p.p_boxMessages.y0 == pFinal.p_boxMessages.y0, c.bMessages);
    EXPECT_EQ(p.p_boxPicture == pFinal.p_boxPicture, c.bPictureAndText);
    EXPECT_EQ(p.p_boxText == pFinal.p_boxText, c.bPictureAndText);
    EXPECT_EQ(FadeAlpha(), c.ulFade);
    // Hidden panels wait left, above and right of their places.
    if (!c.bTabs) EXPECT_LT(p.p_boxTabs.x1, pFinal.p_boxTabs.x1);
    if (!c.bMessages) EXPECT_LT(p.p_boxMessages.y0, pFinal.p_boxMessages.y0);
    if (!c.bPictureAndText) {
      EXPECT_LT(p.p_boxPicture.x0, pFinal.p_boxPicture.x0);
      EXPECT_GT(p.p_boxText.x0, pFinal.p_boxText.x0);
    }
  }
  // In place, the message panel ends with the last tab, and the picture
  // starts just below the tabs.
  const Box2l &boxLastTab = bf_pms->ms_plwThemes->wid_cwidWidgets[4]->wid_boxAbsolute;
  EXPECT_EQ(pFinal.p_boxMessages.y1, pFinal.p_boxTabs.y0 + boxLastTab.y1);
  EXPECT_EQ(pFinal.p_boxMessages.x1, pFinal.p_boxPicture.x1);
  EXPECT_GT(pFinal.p_boxPicture.y0, pFinal.p_boxMessages.y1);
  EXPECT_EQ(pFinal.p_boxPicture.y1, pFinal.p_boxText.y1);
  EXPECT_LT(pFinal.p_boxTabs.x1, pFinal.p_boxMessages.x0);
}

TEST_F(OrvantaLayout, TheBackgroundTurnsAFifthOfARadianASecondWithinMinusPiToPi) {
  ASSERT_NE(Open(), nullptr);
  Frame();
  const FLOAT fStart = bf_pms->ms_fBackgroundAngle;
  Frame(2.0);
  EXPECT_NEAR(bf_pms->ms_fBackgroundAngle - fStart, 0.4f, 1e-4f);
  bf_pms->ms_fBackgroundAngle = 3.1f;
  Frame(1.0);
  EXPECT_NEAR(bf_pms->ms_fBackgroundAngle, 3.3f - 2.0f * (FLOAT)M_PI, 1e-4f);
  for (INDEX i = 0; i < 40; i++) {
    Frame(0.9);
    EXPECT_GE(bf_pms->ms_fBackgroundAngle, -(FLOAT)M_PI);
    EXPECT_LT(bf_pms->ms_fBackgroundAngle, (FLOAT)M_PI);
  }
}

TEST_F(OrvantaLayout, SlidOutTheScreenClosesAndTheGameViewFadesBackIn) {
  CPlayerPuppetEntity *ppup = NewPlayer(0, "Player", Vector3f(0, 0, 0));
  CPlayerBrainEntity *penBrain = dynamic_cast<CPlayerBrainEntity *>(ppup->en_henBrain.Get());
  ASSERT_NE(penBrain, nullptr);
  CPlayerController *ppc = new CPlayerController;
  ppc->plc_iLocalPlayer = 0;
  ecf_game.pi_picController = ppc;
  penBrain->en_tmStartFadein = Time{0};
  // The test's player has no model to show.
  bf_ctGuardsAtStart = dbgGetCodeGuardReportCount();
  ASSERT_NE(Open(), nullptr);
  SlideIn();
  bf_pms->BeginExit();
  ASSERT_TRUE(bf_pms->ms_bExitOrvanta);
  // A second start of the exit changes nothing.
  const Time tmEnd = bf_pms->ms_tmScrollTimestamp;
  bf_pms->BeginExit();
  EXPECT_EQ(bf_pms->ms_tmScrollTimestamp, tmEnd);
  Frame(0.3);
  EXPECT_TRUE(IsOpen());
  EXPECT_EQ(penBrain->en_tmStartFadein, Time{0});
  Frame(0.25);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(penBrain->en_tmStartFadein, orvt_tmNow);
  ecf_game.pi_picController = nullptr;
  delete ppc;
}

// The assistant's world in a simulation the test sets up: no load, its step
// runs the scripts, and the world's scripting domain has an interface.
class CTestAssistantSimulation : public CMenuSimulation {
public:
  INDEX tas_ctSteps = 0;
  Ptr<CWorld> tas_pwo;
  CTestAssistantSimulation() {
    tas_pwo = new (mdTypeOf<CWorld>()) CWorld;
    ms_psimWorldSim = memNewObject<CSimulation>();
    ms_psimWorldSim->sim_pwoWorld = tas_pwo;
  }
  ~CTestAssistantSimulation() override {
    ms_psimWorldSim->sim_pwoWorld = nullptr;
    memDeleteObject(ms_psimWorldSim);
    ms_psimWorldSim = nullptr;
  }
  BOOL Step(void) override {
    tas_ctSteps++;
    tas_pwo->wo_psdScripting->Step();
    return TRUE;
  }
  CScriptInterface *Script(void) { return tas_pwo->wo_psdScripting->sd_psiScriptInterface; }
};

CScriptInterface *OrvtCreateInterface(void) { return scrCreateInterface(); }

class OrvantaPreview : public OrvantaLayout {
protected:
  CTestAssistantSimulation *op_ptas = nullptr;
  CScriptInterface *op_psiWas = nullptr;
  Ptr<CStaticTexture> op_ptxPicture;
  Ptr<CModelConfiguration> op_pmcModel;

  void SetUp(void) override {
    OrvantaLayout::SetUp();
    sltDeclareScriptLua();
    scrSetInterfaceFactory(&OrvtCreateInterface);
    op_ptas = new CTestAssistantSimulation;
    ecf_game.pi_miMenus.mi_pmsOrvantaSim.reset(op_ptas);
    op_psiWas = conSetCurrentConsole(op_ptas->Script());
    op_ptxPicture = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
    op_pmcModel = new (mdTypeOf<CModelConfiguration>()) CModelConfiguration;
  }
  void TearDown(void) override {
    menCloseAllScreens();
    menDeleteClosedScreens();
    conSetCurrentConsole(op_psiWas);
    ecf_game.pi_miMenus.mi_pmsOrvantaSim.reset();
    scrSetInterfaceFactory(nullptr);
    op_ptxPicture = nullptr;
    op_pmcModel = nullptr;
    OrvantaLayout::TearDown();
  }
  // The script of the assistant's world takes the model events.
  void AnswerModels(void) {
    ASSERT_NE(op_ptas->Script(), nullptr);
    ASSERT_TRUE(op_ptas->Script()->RunChunk(
      "RunAsync(function() while true do local e = Wait(CustomEvent('SetOrvantaModel')) "
      "worldGlobals.models = (worldGlobals.models or 0) + 1 "
      "worldGlobals.shown = e:GetOrvantaModel() ~= nil end end)",
      0));
  }
  std::vector<const CTexture *> Pictures(void) const {
    std::vector<const CTexture *> aptx;
    for (INDEX i = 0; i < bf_pms->ms_piwMessageImage->wid_afiImages.Count(); i++) {
      aptx.push_back(bf_pms->ms_piwMessageImage->wid_afiImages[i].fi_ptxImage.Get());
    }
    return aptx;
  }
};

TEST_F(OrvantaPreview, APictureShowsUntilTheModelTakesItsPlaceInTheSameFrame) {
  Ptr<COrvantaMessageData> pnmd = NewMessage(NMC_ENEMY, "Foe\nIts look", op_ptxPicture.Get(), op_pmcModel.Get());
  Hold(pnmd);
  AnswerModels();
  ASSERT_NE(Open(), nullptr);
  // Slid in, the browser opens on the message: the next frame shows it.
  SlideIn();
  ASSERT_EQ(bf_pms->GetSelectedTheme(), NT_ENEMIES);
  EXPECT_FALSE(bf_pms->ms_bRenderWorldSim);
  // Stepped only: the test draws no view of the world.
  bf_pms->Step();
  EXPECT_TRUE(bf_pms->ms_bRenderWorldSim);
  EXPECT_EQ(bf_pms->ms_tmRenderWorldSim, orvt_tmNow);
  EXPECT_EQ(Pictures(), (std::vector<const CTexture *>{op_ptxPicture.Get(), bf_pms->ms_pctxWorld.Get()}));
  // The world goes on behind the preview, a step a frame.
  const INDEX ctSteps = op_ptas->tas_ctSteps;
  Pass(0.1);
  bf_pms->Step();
  EXPECT_EQ(op_ptas->tas_ctSteps, ctSteps + 1);
  EXPECT_EQ(Pictures().size(), 2u);
  // Another message stops the model: the world hears it is gone.
  bf_pms->SelectMessage(-1, FALSE, FALSE);
  EXPECT_FALSE(bf_pms->ms_bRenderWorldSim);
  op_ptas->Step();
  EXPECT_TRUE(op_ptas->Script()->RunChunk("assert(worldGlobals.models == 2 and not worldGlobals.shown)", SCR_RUN_SILENT));
}

TEST_F(OrvantaPreview, WithoutAHandlerForTheModelThePictureStays) {
  Ptr<COrvantaMessageData> pnmd = NewMessage(NMC_ENEMY, "Foe\nIts look", op_ptxPicture.Get(), op_pmcModel.Get());
  Hold(pnmd);
  ASSERT_NE(Open(), nullptr);
  SlideIn();
  Frame();
  Frame(0.1);
  EXPECT_FALSE(bf_pms->ms_bRenderWorldSim);
  EXPECT_EQ(Pictures(), (std::vector<const CTexture *>{op_ptxPicture.Get()}));
}

}  // namespace
