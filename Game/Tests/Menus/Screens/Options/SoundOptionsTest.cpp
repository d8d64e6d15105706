// The sound and voice options over a running game: the volume rows write
// their variables at once and Default with Yes reads the declared 0.9, 0.8
// and 0.6 straight back; the voice rows follow voice on or off, push-to-talk
// or the open microphone, the environment's microphone mixer and the
// microphone test, whose meter shows the environment's level and which
// stops when the screen is left.
#include "Game/Tests/Menus/Frame/FrameTestSupport.h"
#include "Game/Menus/Screens/Options/Sound/SoundOptions.h"
#include "Game/Menus/Screens/Options/OptionsMenu.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Options/CheckboxWidget.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Menus/Widgets/Options/SliderWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Menus/Widgets/Text/LinkWidget.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Profile/PlayerProfile.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Network/VoiceChat/VoiceChatManager.h"
#include "Engine/Sound/System/SoundSettings.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Core/Cvars/CvarDefaults.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <memory>
#include <string>
#include <vector>

using namespace frt;

namespace {

// A platform with voice chat whose microphone mixer and level the test
// sets, counting the test's starts and stops.
class CSoundOptionsVoiceEnv : public CGameEnvInterface {
public:
  BOOL sve_bMicrophone = TRUE;
  FLOAT sve_fLevel = 0.0f;
  INDEX sve_ctStarts = 0, sve_ctStops = 0;
  ULONG GetFlags(void) override { return GEF_VOICE; }
  BOOL IsMicrophoneAvailable(void) override { return sve_bMicrophone; }
  void StartMicrophoneTest(void) override { sve_ctStarts++; }
  void StopMicrophoneTest(void) override { sve_ctStops++; }
  FLOAT GetMicrophoneLevel(void) override { return sve_fLevel; }
  // What the voice chat was last given (-1: nothing yet).
  INDEX sve_iPushToTalk = -1;
  void SetVoiceOptions(BOOL bEnabled, BOOL bPushToTalk, FLOAT fSensitivity, BOOL bBoost, FLOAT fTransmitVolume,
                       FLOAT fReceiveVolume) override {
    (void)bEnabled, (void)fSensitivity, (void)bBoost, (void)fTransmitVolume, (void)fReceiveVolume;
    sve_iPushToTalk = bPushToTalk;
  }
};

class SoundOptions : public FrameFixture {
protected:
  std::unique_ptr<CTestLuaInterface> so_ptli;
  CScriptInterface *so_psiMainWas = nullptr;
  CPlayerProfile *so_pppWas = nullptr;
  FLOAT so_afVolumesWas[3] = {};
  BOOL so_abVoiceWas[3] = {};
  FLOAT so_afVoiceWas[3] = {};
  CSoundOptionsVoiceEnv so_sve;

  void SetUp(void) override {
    FrameFixture::SetUp();
    sltDeclareScriptLua();
    cvarTakeDefaultCopies();
    dbgRearmCodeGuardSites();
    so_afVolumesWas[0] = sfx_fMasterVolume, so_afVolumesWas[1] = snd_fEffectsVolume;
    so_afVolumesWas[2] = snd_fMusicVolume;
    so_abVoiceWas[0] = vo_bVoiceEnabled, so_abVoiceWas[1] = vo_bUsingPushToTalk, so_abVoiceWas[2] = vo_bMicBoost;
    so_afVoiceWas[0] = vo_fMicSensitivity, so_afVoiceWas[1] = vo_fVoiceTransmitVolume;
    so_afVoiceWas[2] = vo_fVoiceReceiveVolume;
    // The rows write their variables as the main console would.
    so_psiMainWas = conGetMainConsole();
    so_ptli = std::make_unique<CTestLuaInterface>(SENV_CONSOLE);
    conSetMainConsole(so_ptli->tli_plsi.get());
    // No profile: closing only forgets the option index.
    so_pppWas = prjGetPlayerProfile();
    prjSetPlayerProfile(nullptr);
    genvSetCurrent(&so_sve);
  }
  void TearDown(void) override {
    FrameFixture::TearDown();
    genvSetCurrent(nullptr);
    prjSetPlayerProfile(so_pppWas);
    conSetMainConsole(so_psiMainWas);
    so_ptli.reset();
    sfx_fMasterVolume = so_afVolumesWas[0], snd_fEffectsVolume = so_afVolumesWas[1];
    snd_fMusicVolume = so_afVolumesWas[2];
    vo_bVoiceEnabled = so_abVoiceWas[0], vo_bUsingPushToTalk = so_abVoiceWas[1], vo_bMicBoost = so_abVoiceWas[2];
    vo_fMicSensitivity = so_afVoiceWas[0], vo_fVoiceTransmitVolume = so_afVoiceWas[1];
    vo_fVoiceReceiveVolume = so_afVoiceWas[2];
  }
  template<class T> T *Open(const char *strClass) {
    T *pms = dynamic_cast<T *>(menPushScreen(strClass, nullptr));
    if (pms != nullptr) {
      pms->ms_vClientSize = Vector2l(640, 480);
      pms->LayoutRoot();
    }
    return pms;
  }
  static CListWidget *List(CMenuScreen *pms) {
    CWidget *pwidPanel = CWidget::FindChild(pms->ms_pwidRoot, IDENT("MainPanel"));
    for (INDEX i = 0; pwidPanel != nullptr && i < pwidPanel->wid_cwidWidgets.Count(); i++) {
      if (auto *plw = dynamic_cast<CListWidget *>(pwidPanel->wid_cwidWidgets[i])) return plw;
    }
    return nullptr;
  }
  static std::string Tooltip(const CWidget *pwid) {
    return pwid->wid_pwiInfo != nullptr ? pwid->wid_pwiInfo->wi_mtxtToolTip.GetStoredText().ConstData() : "";
  }
  // Answers the box on top with its first button (Yes).
  static std::string AnswerYes(void) {
    auto *pmb = dynamic_cast<CMSMessageBox *>(menGetActiveScreen());
    if (pmb == nullptr) return "(no box)";
    const std::string strBox =
      std::string(pmb->ms_strMenuName.ConstData()) + ": " + pmb->GetMessageLabel()->wid_mtxtText.GetDisplayText().ConstData();
    pmb->AnswerWith(pmb->GetButtonBar()->GetButton(0), 0);
    return strBox;
  }
};

TEST_F(SoundOptions, TheVolumeRowsWriteAtOnceAndDefaultReadsTheDeclaredVolumesBack) {
  sfx_fMasterVolume = snd_fEffectsVolume = snd_fMusicVolume = 0.3f;
  // The hub opens the screen.
  CMSOptions *pmsHub = Open<CMSOptions>("CMSOptions");
  ASSERT_NE(pmsHub, nullptr);
  CListWidget *plwHub = List(pmsHub);
  ASSERT_NE(plwHub, nullptr);
  for (INDEX i = 0; i < plwHub->wid_cwidWidgets.Count(); i++) {
    auto *plkw = dynamic_cast<CLinkWidget *>(plwHub->wid_cwidWidgets[i]);
    if (plkw == nullptr || plkw->wid_idScreenMenu != IDENT(MEN_SOUND_OPTIONS_CLASS)) continue;
    EXPECT_TRUE(plkw->IsEnabled());
    plkw->Open();
  }
  CMSSoundOptions *pms = dynamic_cast<CMSSoundOptions *>(menGetActiveScreen());
  ASSERT_NE(pms, nullptr);
  pms->ms_vClientSize = Vector2l(640, 480);
  pms->LayoutRoot();
  EXPECT_STREQ(pms->ms_strMenuName.ConstData(), "RORUMenu.SoundOptions=Sound Options");
  CListWidget *plw = List(pms);
  ASSERT_NE(plw, nullptr);
  const struct {
    const char *c_strIdentifier, *c_strCvar, *c_strTooltip;
    FLOAT *c_pfVariable;
    FLOAT c_fDefault;
  } acase[] = {
    {"MasterVolume", "sfx_fMasterVolume", "RORUMenu.MasterVolumeTooltip=Adjust overall volume.", &sfx_fMasterVolume,
     0.9f},
    {"", "snd_fEffectsVolume", "RORUMenu.EffectsVolumeTooltip=Adjust effects volume.", &snd_fEffectsVolume, 0.8f},
    {"", "snd_fMusicVolume", "RORUMenu.MusicVolumeTooltip=Adjust music volume.", &snd_fMusicVolume, 0.6f},
  };
  ASSERT_EQ(plw->wid_cwidWidgets.Count(), 3);
  for (INDEX i = 0; i < 3; i++) {
    const auto &c = acase[i];
    SCOPED_TRACE(c.c_strCvar);
    auto *psw = dynamic_cast<CSliderWidget *>(plw->wid_cwidWidgets[i]);
    ASSERT_NE(psw, nullptr);
    EXPECT_STREQ(psw->wid_idIdentifier.GetName(), c.c_strIdentifier);
    ASSERT_NE(psw->wid_pwclCvarLink, nullptr);
    EXPECT_STREQ(psw->wid_pwclCvarLink->wcl_strCvarName, c.c_strCvar);
    EXPECT_EQ(Tooltip(psw), c.c_strTooltip);
    EXPECT_EQ(psw->wid_fMinValue, 0.0f);
    EXPECT_EQ(psw->wid_fMaxValue, 1.0f);
    EXPECT_FLOAT_EQ(psw->wid_fStep, 0.01f);
    // A system option, saved with the system's.
    const CDeclaredGlobal *pdg = cvarFindDeclared(c.c_strCvar);
    ASSERT_NE(pdg, nullptr);
    EXPECT_TRUE(cvarHasHint(pdg, "systemoption"));
    // Left lowers the variable at once.
    *c.c_pfVariable = 0.5f;
    pms->LayoutRoot();
    EXPECT_TRUE(psw->OnCommandPressed(MC_LEFT, 0));
    EXPECT_NEAR(*c.c_pfVariable, 0.49f, 1e-5f);
    *c.c_pfVariable = 0.1f * (FLOAT)(i + 1);
  }
  // Default asks; Yes puts the declared volumes back at once.
  auto *pbwDefault = dynamic_cast<CButtonWidget *>(CWidget::FindChild(pms->ms_pwidRoot, IDENT("Aux1")));
  ASSERT_NE(pbwDefault, nullptr);
  pbwDefault->Act();
  EXPECT_EQ(AnswerYes(), "Default: Do you want to reset the sound options?");
  EXPECT_EQ(menGetActiveScreen(), pms);
  for (const auto &c : acase) EXPECT_EQ(*c.c_pfVariable, c.c_fDefault) << c.c_strCvar;
  // Leaving after a change forgets the running game's option index.
  if_ppi->pi_iOptionIndex = 0;
  EXPECT_TRUE(pms->DispatchEvent(MC_BACK, 0));
  EXPECT_EQ(if_ppi->pi_iOptionIndex, -1);
}

TEST_F(SoundOptions, TheVoiceRowsFollowTheVoiceTheStyleAndTheMicrophoneMixer) {
  // Rows 1 to 7 as each state leaves them: usable, focusable.
  struct SRow {
    BOOL r_bEnabled, r_bFocusable;
  };
  const SRow U = {TRUE, TRUE}, G = {FALSE, TRUE};
  const struct {
    const char *c_strCase;
    BOOL c_bVoice, c_bPushToTalk, c_bMixer;
    SRow c_ar[7];
  } acase[] = {
    {"push to talk", TRUE, TRUE, TRUE, {U, U, G, U, U, U, U}},
    {"open microphone", TRUE, FALSE, TRUE, {U, U, U, U, U, U, U}},
    {"voice off", FALSE, FALSE, TRUE, {U, G, G, G, G, G, G}},
    {"no mixer", TRUE, FALSE, FALSE, {U, U, U, G, G, U, U}},
    {"voice off, no mixer", FALSE, TRUE, FALSE, {U, G, G, G, G, G, G}},
  };
  for (const auto &c : acase) {
    SCOPED_TRACE(c.c_strCase);
    vo_bVoiceEnabled = c.c_bVoice;
    vo_bUsingPushToTalk = c.c_bPushToTalk;
    so_sve.sve_bMicrophone = c.c_bMixer;
    CMSVoiceOptions *pms = Open<CMSVoiceOptions>(MEN_VOICE_OPTIONS_CLASS);
    ASSERT_NE(pms, nullptr);
    CListWidget *plw = List(pms);
    ASSERT_NE(plw, nullptr);
    ASSERT_EQ(plw->wid_cwidWidgets.Count(), 8);
    for (INDEX i = 0; i < 7; i++) {
      EXPECT_EQ(plw->wid_cwidWidgets[i]->IsEnabled(), c.c_ar[i].r_bEnabled) << "row " << i + 1;
      EXPECT_EQ(plw->wid_cwidWidgets[i]->IsFocusable(), c.c_ar[i].r_bFocusable) << "row " << i + 1;
    }
    EXPECT_EQ(plw->wid_cwidWidgets[7], pms->ms_pswMicLevel);
    EXPECT_FALSE(pms->ms_pswMicLevel->IsVisible());
    EXPECT_FALSE(pms->ms_pswMicLevel->IsFocusable());
    menCloseAllScreens();
  }

  // The rows' variables, and the style's choices push-to-talk first.
  vo_bVoiceEnabled = TRUE;
  vo_bUsingPushToTalk = TRUE;
  CMSVoiceOptions *pms = Open<CMSVoiceOptions>(MEN_VOICE_OPTIONS_CLASS);
  ASSERT_NE(pms, nullptr);
  const std::vector<std::string> astrCvars = {"vo_bVoiceEnabled",   "vo_bUsingPushToTalk",     "vo_fMicSensitivity",
                                              "vo_bMicBoost",       "vo_fVoiceTransmitVolume", "vo_fVoiceReceiveVolume"};
  CListWidget *plw = List(pms);
  for (INDEX i = 0; i < 6; i++) {
    const CWidgetCvarLink *pwcl = plw->wid_cwidWidgets[i]->wid_pwclCvarLink;
    ASSERT_NE(pwcl, nullptr) << i;
    EXPECT_EQ(std::string(pwcl->wcl_strCvarName.ConstData()), astrCvars[i]);
  }
  EXPECT_EQ(pms->ms_pbwMicTest->wid_pwclCvarLink, nullptr);
  CMultichoiceWidget *pmw = pms->ms_pmwCommunicationStyle;
  ASSERT_EQ(pmw->GetChoiceCount(), 2);
  EXPECT_STREQ(pmw->GetChoiceText(0), "RORUMenu.PushToTalk=Push to Talk");
  EXPECT_STREQ(pmw->GetChoiceText(1), "RORUMenu.OpenMicrophone=Open Microphone");
  // The open microphone ungrays the sensitivity at the next layout, and
  // push-to-talk grays it again.
  EXPECT_FALSE(pms->ms_pswMicSensitivity->IsEnabled());
  pmw->SelectChoice(1);
  EXPECT_FALSE(vo_bUsingPushToTalk);
  // The voice chat hears of it at once.
  EXPECT_EQ(so_sve.sve_iPushToTalk, 0);
  pms->LayoutRoot();
  EXPECT_TRUE(pms->ms_pswMicSensitivity->IsEnabled());
  pmw->SelectChoice(0);
  EXPECT_TRUE(vo_bUsingPushToTalk);
  EXPECT_EQ(so_sve.sve_iPushToTalk, 1);
  pms->LayoutRoot();
  EXPECT_FALSE(pms->ms_pswMicSensitivity->IsEnabled());
  // Clearing the voice grays every other row, all still focusable.
  pms->ms_pcwEnableVoice->Toggle();
  EXPECT_FALSE(vo_bVoiceEnabled);
  pms->LayoutRoot();
  for (INDEX i = 1; i < 7; i++) {
    EXPECT_FALSE(plw->wid_cwidWidgets[i]->IsEnabled()) << "row " << i + 1;
    EXPECT_TRUE(plw->wid_cwidWidgets[i]->IsFocusable()) << "row " << i + 1;
  }
  // Default and Yes write the declared defaults, as a change of the player's.
  vo_fVoiceReceiveVolume = 0.2f;
  vo_bMicBoost = FALSE;
  dynamic_cast<CButtonWidget *>(CWidget::FindChild(pms->ms_pwidRoot, IDENT("Aux1")))->Act();
  EXPECT_EQ(AnswerYes(), "ResetToDefaults: Do you want to reset all these options to defaults?");
  EXPECT_TRUE(vo_bVoiceEnabled);
  EXPECT_TRUE(vo_bMicBoost);
  EXPECT_FLOAT_EQ(vo_fVoiceReceiveVolume, 0.7f);
  EXPECT_FLOAT_EQ(vo_fVoiceTransmitVolume, 1.0f);
}

TEST_F(SoundOptions, TheMicrophoneTestShowsTheLevelAndStopsWhenTheScreenIsLeft) {
  vo_bVoiceEnabled = TRUE;
  vo_bUsingPushToTalk = FALSE;
  CMSVoiceOptions *pms = Open<CMSVoiceOptions>(MEN_VOICE_OPTIONS_CLASS);
  ASSERT_NE(pms, nullptr);
  CListWidget *plw = List(pms);
  ASSERT_NE(plw, nullptr);
  // The button, as the player clicks it.
  pms->ms_pbwMicTest->Act();
  EXPECT_TRUE(pms->ms_bMicTestRunning);
  EXPECT_EQ(so_sve.sve_ctStarts, 1);
  for (INDEX i = 0; i < 6; i++) {
    EXPECT_FALSE(plw->wid_cwidWidgets[i]->IsEnabled()) << "row " << i + 1;
    EXPECT_FALSE(plw->wid_cwidWidgets[i]->IsFocusable()) << "row " << i + 1;
  }
  EXPECT_TRUE(pms->ms_pbwMicTest->IsEnabled());
  EXPECT_TRUE(pms->ms_pswMicLevel->IsVisible());
  // The meter follows the level at each layout and touches no variable; a
  // level out of its range trips the guard once and leaves it.
  const FLOAT fReceive = vo_fVoiceReceiveVolume;
  so_sve.sve_fLevel = 0.4f;
  pms->LayoutRoot();
  EXPECT_FLOAT_EQ(pms->ms_pswMicLevel->wid_fValue, 0.4f);
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  so_sve.sve_fLevel = 1.5f;
  pms->LayoutRoot();
  pms->LayoutRoot();
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  EXPECT_FLOAT_EQ(pms->ms_pswMicLevel->wid_fValue, 0.4f);
  EXPECT_EQ(vo_fVoiceReceiveVolume, fReceive);
  // A second click stops it: the meter at 0 and hidden, the rows back.
  so_sve.sve_fLevel = 0.3f;
  pms->MicTest_OnClick();
  EXPECT_FALSE(pms->ms_bMicTestRunning);
  EXPECT_EQ(so_sve.sve_ctStops, 1);
  EXPECT_EQ(pms->ms_pswMicLevel->wid_fValue, 0.0f);
  pms->LayoutRoot();
  EXPECT_FALSE(pms->ms_pswMicLevel->IsVisible());
  EXPECT_TRUE(pms->ms_pswMicSensitivity->IsEnabled());
  EXPECT_TRUE(pms->ms_pcwEnableVoice->IsFocusable());
  // Leaving during a test stops it; leaving without one stops nothing.
  pms->MicTest_OnClick();
  EXPECT_EQ(so_sve.sve_ctStarts, 2);
  EXPECT_TRUE(pms->DispatchEvent(MC_BACK, 0));
  EXPECT_FALSE(menGetScreenStack().Contains(pms));
  EXPECT_EQ(so_sve.sve_ctStops, 2);
  pms = Open<CMSVoiceOptions>(MEN_VOICE_OPTIONS_CLASS);
  ASSERT_NE(pms, nullptr);
  EXPECT_TRUE(pms->DispatchEvent(MC_BACK, 0));
  EXPECT_EQ(so_sve.sve_ctStops, 2);
}

}  // namespace
