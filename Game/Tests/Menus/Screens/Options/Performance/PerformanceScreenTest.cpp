// The performance screen over a running game with a Lua main console and
// preset files of the test's own: a level chosen executes its file once,
// customised variables show on their level, leaving with changes asks and
// No puts the recorded values and levels back, and Apply turns the reload
// requests of the graphics into reloads at the next layout.

#include "Game/Tests/Menus/Screens/Options/Performance/PerformanceScreenSupport.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"

using namespace prft;

namespace {

// Stands in for the customise screen while the program has none: it keeps
// the parameters it was opened with.
class CPrftCustomizeStandIn : public CMenuScreen {
public:
  static inline std::vector<std::string> pcs_astrParams;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CPrftCustomizeStandIn>(); }
  void BuildWidgets(const char *, const CMenuParamHolder *pmph) override {
    pcs_astrParams.clear();
    for (const char *strName : {"MenuTitle", "CustomizationFile", "DefaultValuesFile"}) {
      pcs_astrParams.push_back(pmph != nullptr && pmph->FindNamedValue(strName) >= 0
                                 ? std::string(strName) + "=" + pmph->GetNamedValue(strName).GetString().ConstData()
                                 : std::string(strName) + " none");
    }
  }
};

constexpr SDeclRecord _adrCustomizeStandIn[] = {
  mdStruct<CPrftCustomizeStandIn>(MEN_CUSTOMIZE_SETTINGS_CLASS).Base("CMenuScreen"),
};
}  // namespace

MD_DECLARE_BLOCK("PerformanceTestCustomize", "PerformanceTestCustomizeScreen", _adrCustomizeStandIn);

namespace {

TEST_F(PerformanceScreen, ALevelExecutesItsPresetOnceAndCustomisedVariablesShowOnIt) {
  CMSPerformance *pms = Open();
  ASSERT_NE(pms, nullptr);
  // Activation filled the choices, each at its level.
  for (CMultichoiceWidget *pmw : {pms->ms_pmwCPUSpeed, pms->ms_pmwGPUSpeed, pms->ms_pmwGPUMemory}) {
    ASSERT_NE(pmw, nullptr);
    EXPECT_EQ(Items(pmw), (std::vector<std::string>{"Lowest", "Low", "Medium", "High", "Ultra", "Customize"}));
    EXPECT_EQ(pmw->GetCurrentChoice(), 2);
  }
  struct SStep {
    const char *s_strCase;
    CMultichoiceWidget *s_pmw;
    INDEX s_iChoice;
    std::string s_strRuns;  // the preset files run so far
  } astep[] = {
    {"CPU Medium to High", pms->ms_pmwCPUSpeed, 3, "CPU-QL4,"},
    {"CPU High again", pms->ms_pmwCPUSpeed, 3, "CPU-QL4,"},
    {"GPU Medium to High", pms->ms_pmwGPUSpeed, 3, "CPU-QL4,GPU-QL4,"},
    {"GPU memory to Ultra", pms->ms_pmwGPUMemory, 4, "CPU-QL4,GPU-QL4,TEX-QL5,"},
  };
  for (const SStep &s : astep) {
    CLogLines ll(LL_INFO);
    s.s_pmw->SelectChoice(s.s_iChoice);
    EXPECT_EQ(ps_ptli->Global("perfRuns"), s.s_strRuns) << s.s_strCase;
    EXPECT_EQ(s.s_pmw->GetCurrentChoice(), s.s_iChoice) << s.s_strCase;
    EXPECT_EQ(ll.Count(LL_INFO, "Curent quality: "), 1) << s.s_strCase;
  }
  EXPECT_EQ(prj_iCPUSpeed, 3);
  EXPECT_EQ(prj_iGPUSpeed, 3);
  EXPECT_EQ(prj_iGPUMemory, 4);
  EXPECT_EQ(prj_ctMaxDebris, 80);
  EXPECT_EQ(shb_pixMaxShadowSize, 1024);
  EXPECT_EQ(tex_pixMaxSize, 2048);
  // One GPU variable customised (as the customise screen does) shows on the
  // level once the screen is active again.
  shb_pixMaxShadowSize = 512;
  pms->OnActivate();
  EXPECT_EQ(Items(pms->ms_pmwGPUSpeed),
            (std::vector<std::string>{"Lowest", "Low", "Medium", "High (1 Customized)", "Ultra", "Customize"}));
  EXPECT_EQ(pms->ms_pmwGPUSpeed->GetCurrentChoice(), 3);
  EXPECT_EQ(Items(pms->ms_pmwCPUSpeed)[3], "High");
  CLogLines ll(LL_INFO);
  prjLogQualitySummary("Curent");
  EXPECT_TRUE(ll.Has("Curent quality: CPU speed=High, GPU speed=High (1 customized), GPU memory=Ultra\n"));
  EXPECT_TRUE(ll.Has("shb_pixMaxShadowSize = 512 (was 1024)\n"));
}

TEST_F(PerformanceScreen, BackAsksOnlyAfterAChangeAndNoPutsTheRecordedValuesBack) {
  // Right after opening nothing differs: Back closes at once.
  CMSPerformance *pms = Open();
  ASSERT_NE(pms, nullptr);
  EXPECT_TRUE(pms->DispatchEvent(MC_BACK, 0));
  EXPECT_FALSE(menGetScreenStack().Contains(pms));
  EXPECT_EQ(dynamic_cast<CMSMessageBox *>(menGetActiveScreen()), nullptr);

  pms = Open();
  ASSERT_NE(pms, nullptr);
  pms->ms_pmwCPUSpeed->SelectChoice(4);
  pms->ms_pmwGPUSpeed->SelectChoice(0);
  pms->ms_pmwGPUMemory->SelectChoice(1);
  ASSERT_EQ(prj_ctMaxDebris, 100);
  // The Back button asks as the command does.
  CButtonWidget *pbwBack = Find<CButtonWidget>(pms, "Aux0");
  ASSERT_NE(pbwBack, nullptr);
  for (const char *strWay : {"command", "button"}) {
    if (strWay[0] == 'c') {
      EXPECT_TRUE(pms->DispatchEvent(MC_BACK, 0));
    } else {
      pbwBack->Act();
    }
    CMSMessageBox *pmb = dynamic_cast<CMSMessageBox *>(menGetActiveScreen());
    ASSERT_NE(pmb, nullptr) << strWay;
    EXPECT_STREQ(pmb->ms_strMenuName.ConstData(), "KeepSettings") << strWay;
    EXPECT_STREQ(pmb->GetMessageLabel()->wid_mtxtText.GetDisplayText().ConstData(),
                 "A change has been detected. Do you want to apply these settings?")
      << strWay;
    if (strWay[0] == 'c') pmb->Close(0);
  }
  CMSMessageBox *pmb = dynamic_cast<CMSMessageBox *>(menGetActiveScreen());
  pmb->AnswerWith(pmb->GetButtonBar()->GetButton(3), 3);
  EXPECT_FALSE(menGetScreenStack().Contains(pms));
  EXPECT_EQ(prj_iCPUSpeed, 2);
  EXPECT_EQ(prj_iGPUSpeed, 2);
  EXPECT_EQ(prj_iGPUMemory, 2);
  EXPECT_EQ(prj_ctMaxDebris, 60);
  EXPECT_EQ(shb_pixMaxShadowSize, 768);
  EXPECT_EQ(tex_pixMaxSize, 512);
  EXPECT_FLOAT_EQ(sha_fShadowTrilinearSpan, 0.5f);
}

TEST_F(PerformanceScreen, KeepingTheSettingsRecordsThemAndClosesAtTheNextLayout) {
  CMSPerformance *pms = Open();
  ASSERT_NE(pms, nullptr);
  pms->ms_pmwCPUSpeed->SelectChoice(0);
  EXPECT_TRUE(pms->DispatchEvent(MC_BACK, 0));
  CMSMessageBox *pmb = dynamic_cast<CMSMessageBox *>(menGetActiveScreen());
  ASSERT_NE(pmb, nullptr);
  CLogLines ll(LL_INFO);
  pmb->AnswerWith(pmb->GetButtonBar()->GetButton(0), 0);
  EXPECT_TRUE(ll.Has("Keep settings quality: CPU speed=Lowest, GPU speed=Medium, GPU memory=Medium\n"));
  ASSERT_TRUE(menGetScreenStack().Contains(pms));
  pms->LayoutRoot();
  EXPECT_FALSE(menGetScreenStack().Contains(pms));
  EXPECT_EQ(prj_iCPUSpeed, 0);
  EXPECT_EQ(prj_ctMaxDebris, 20);
}

TEST_F(PerformanceScreen, ApplyTurnsTheGraphicsReloadRequestsIntoReloadsAtTheNextLayout) {
  struct SCase {
    const char *c_strCase;
    BOOL c_bTextures, c_bShaders;
  } acase[] = {
    {"texture size", TRUE, FALSE},
    {"shadow span", FALSE, TRUE},
    {"both", TRUE, TRUE},
  };
  for (const SCase &c : acase) {
    CMSPerformance *pms = Open();
    ASSERT_NE(pms, nullptr) << c.c_strCase;
    pms->LayoutRoot();
    CButtonWidget *pbwApply = Find<CButtonWidget>(pms, "Apply");
    ASSERT_NE(pbwApply, nullptr) << c.c_strCase;
    EXPECT_FALSE(pbwApply->IsEnabled()) << c.c_strCase;
    // The variables change as the console changes them.
    if (c.c_bTextures) {
      ASSERT_TRUE((*ps_ptli)->RunChunk("tex_pixMaxSize = 2048", 0));
    }
    if (c.c_bShaders) {
      ASSERT_TRUE((*ps_ptli)->RunChunk("sha_fShadowTrilinearSpan = 1", 0));
    }
    EXPECT_EQ(gfx_bRequiredTextureReload, c.c_bTextures) << c.c_strCase;
    EXPECT_EQ(gfx_bRequiredShaderReload, c.c_bShaders) << c.c_strCase;
    pms->LayoutRoot();
    EXPECT_TRUE(pbwApply->IsEnabled()) << c.c_strCase;
    CLogLines ll(LL_INFO | LL_LOG);
    pbwApply->Act();
    EXPECT_EQ(ll.Count(LL_INFO, "Apply quality: "), 1) << c.c_strCase;
    EXPECT_FALSE(gfx_bRequiredTextureReload) << c.c_strCase;
    EXPECT_FALSE(gfx_bRequiredShaderReload) << c.c_strCase;
    EXPECT_EQ(pms->ms_ulPending, (c.c_bTextures ? PERF_RELOAD_TEXTURES : 0UL) | (c.c_bShaders ? PERF_RELOAD_SHADERS : 0UL))
      << c.c_strCase;
    // Nothing is reloaded before the layout.
    EXPECT_EQ(ll.Count(LL_LOG, "textures reloaded in"), 0) << c.c_strCase;
    const INDEX ctShaderReloads = shaGetShaderReloadCount();
    pms->LayoutRoot();
    EXPECT_EQ(pms->ms_ulPending, 0UL) << c.c_strCase;
    EXPECT_EQ(ll.Count(LL_LOG, "textures reloaded in"), c.c_bTextures ? 1 : 0) << c.c_strCase;
    EXPECT_EQ(shaGetShaderReloadCount(), ctShaderReloads + (c.c_bShaders ? 1 : 0)) << c.c_strCase;
    // The recorded values are the new ones: nothing differs, nothing more
    // is reloaded, and Back closes without a question.
    EXPECT_FALSE(pbwApply->IsEnabled()) << c.c_strCase;
    pms->LayoutRoot();
    EXPECT_EQ(ll.Count(LL_LOG, "textures reloaded in"), c.c_bTextures ? 1 : 0) << c.c_strCase;
    EXPECT_TRUE(pms->DispatchEvent(MC_BACK, 0));
    EXPECT_FALSE(menGetScreenStack().Contains(pms)) << c.c_strCase;
    PutPresetValues();
  }
}

TEST_F(PerformanceScreen, ALevelFromOutsideShowsClampedAndTheNextSummaryStoresIt) {
  struct SCase {
    const char *c_strCase;
    INDEX c_iLevel, c_iShown;
  } acase[] = {{"above Ultra", 7, 4}, {"below Lowest", -3, 0}};
  for (const SCase &c : acase) {
    prj_iGPUSpeed = c.c_iLevel;
    CMSPerformance *pms = Open();
    ASSERT_NE(pms, nullptr) << c.c_strCase;
    ASSERT_EQ(pms->ms_pmwGPUSpeed->GetChoiceCount(), 6) << c.c_strCase;
    EXPECT_EQ(pms->ms_pmwGPUSpeed->GetCurrentChoice(), c.c_iShown) << c.c_strCase;
    // A change of another row logs the summary, which stores the clamp.
    CLogLines ll(LL_INFO);
    pms->ms_pmwCPUSpeed->SelectChoice(1);
    EXPECT_EQ(prj_iGPUSpeed, c.c_iShown) << c.c_strCase;
    EXPECT_EQ(ll.Count(LL_INFO, c.c_iShown == 4 ? "GPU speed=Ultra" : "GPU speed=Lowest"), 1) << c.c_strCase;
    pms->Close(0);
    PutPresetValues();
  }
}

TEST_F(PerformanceScreen, AutodetectRunsTheDetectionAnewAndRecordsWhatItChose) {
  // A detection of the test's own: it notes the setup it was asked for,
  // chooses CPU Ultra and executes its preset.
  ps_ftr.Write("Content/BrovikVimo/Config/AutoDetect.lua",
               "perfAskedFor = prj_strLastAutoDetectSetup\n"
               "prj_iCPUSpeed = 4\n"
               "menExecuteCvars('Content/BrovikVimo/Config/CPU-QL5.cfg')\n"
               "prj_strLastAutoDetectSetup = 'CPU=4'\n");
  prj_strLastAutoDetectSetup = "CPU=2";
  CMSPerformance *pms = Open();
  ASSERT_NE(pms, nullptr);
  Find<CButtonWidget>(pms, "Autodetect")->Act();
  CMSMessageBox *pmb = dynamic_cast<CMSMessageBox *>(menGetActiveScreen());
  ASSERT_NE(pmb, nullptr);
  EXPECT_STREQ(pmb->ms_strMenuName.ConstData(), "Autodetect");
  EXPECT_STREQ(pmb->GetMessageLabel()->wid_mtxtText.GetDisplayText().ConstData(),
               "Do you want to set optimal configuration?");
  CLogLines ll(LL_INFO);
  pmb->AnswerWith(pmb->GetButtonBar()->GetButton(0), 0);
  EXPECT_EQ(ps_ptli->Global("perfAskedFor"), "*");
  EXPECT_STREQ(prj_strLastAutoDetectSetup, "CPU=4");
  EXPECT_EQ(prj_ctMaxDebris, 100);
  EXPECT_TRUE(ll.Has("Auto detect quality: CPU speed=Ultra, GPU speed=Medium, GPU memory=Medium\n"));
  EXPECT_EQ(pms->ms_pmwCPUSpeed->GetCurrentChoice(), 4);
  // Busy until the next layout: Back is consumed and nothing closes.
  EXPECT_TRUE(pms->DispatchEvent(MC_BACK, 0));
  EXPECT_EQ(menGetActiveScreen(), pms);
  pms->LayoutRoot();
  EXPECT_FALSE(pms->ms_bBusy);
  // What it chose is the snapshot: Back closes without a question.
  EXPECT_TRUE(pms->DispatchEvent(MC_BACK, 0));
  EXPECT_FALSE(menGetScreenStack().Contains(pms));
}

TEST_F(PerformanceScreen, CustomizeOpensTheCategorysScreenAndTheChoiceComesBackToItsLevel) {
  const BOOL bStandIn = menFindScreenClass(MEN_CUSTOMIZE_SETTINGS_CLASS) == nullptr;
  if (bStandIn) {
    if (modFindModule("PerformanceTestCustomize") == nullptr) mdDeclareModule("PerformanceTestCustomize");
    else mdDeclareModuleBlocks("PerformanceTestCustomize");
  }
  CMSPerformance *pms = Open();
  ASSERT_NE(pms, nullptr);
  CLogLines ll(LL_INFO);
  pms->ms_pmwGPUSpeed->SelectChoice(5);
  CMenuScreen *pmsTop = menGetActiveScreen();
  ASSERT_NE(pmsTop, pms);
  EXPECT_STREQ(menGetScreenClassName(pmsTop).ConstData(), MEN_CUSTOMIZE_SETTINGS_CLASS);
  if (bStandIn) {
    EXPECT_EQ(CPrftCustomizeStandIn::pcs_astrParams,
              (std::vector<std::string>{"MenuTitle=RORUMenu.GPUSettings=GPU Settings",
                                        "CustomizationFile=Content/BrovikVimo/Config/GPU-options.xml",
                                        "DefaultValuesFile=Content/BrovikVimo/Config/GPU-QL3.cfg"}));
  }
  // Nothing was executed, and the summary was logged.
  EXPECT_EQ(prj_iGPUSpeed, 2);
  EXPECT_EQ(ps_ptli->Global("perfRuns"), "nil");
  EXPECT_EQ(ll.Count(LL_INFO, "Curent quality: CPU speed=Medium, GPU speed=Medium, GPU memory=Medium"), 1);
  // Back from the customise screen the choice shows the level again.
  pmsTop->Close(0);
  EXPECT_EQ(menGetActiveScreen(), pms);
  EXPECT_EQ(pms->ms_pmwGPUSpeed->GetCurrentChoice(), 2);
}

}  // namespace
