/*
 * Builds the voice chat rows and keeps their grayed state in step with the voice variables and the
 * microphone test. ApplyRowStates works the whole state out anew from the variables, the test flag
 * and the current environment, and it runs after building, on each layout pass and after a click
 * on the test button. The flag ms_bMicTestRunning links the parts: the click handler sets it,
 * StopMicTest clears it, and LayoutRoot feeds the level meter only while it is set.
 */
#include "Game/Menus/Screens/Options/Sound/SoundOptions.h"
#include "Game/Menus/Screens/Options/MenuCalls.h"
#include "Game/Menus/Screens/Difficulty/LinkedCvars.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Screens/Shared/PanelList.h"
#include "Game/Menus/Screens/Shared/StandardAuxButtons.h"
#include "Game/Menus/Framework/Frame/ScreenFrame.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Options/CheckboxWidget.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Menus/Widgets/Options/SliderWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Network/VoiceChat/VoiceChatManager.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {

constexpr INDEX _iVoiceOptionsFrameKind = 17;

// Returns the widget with its own type, so the result goes into the typed members without a cast.
// Caption, variable and tooltip are passed on unchecked, unlike in menNewOptionSlider, so give all
// three.
template<class T> T *VoiceRow(T *pwid, const char *strCaption, const char *strCvar, const char *strTooltip,
                              CWidget *pwidList) {
  pwid->SetWidgetText(strCaption, TRUE);
  pwid->LinkCvar(strCvar);
  pwid->SetTooltip(strTooltip);
  pwid->SetParent(pwidList);
  return pwid;
}

// Graying and focus are set separately because a row may be grayed and still take the focus, as
// the rows do while voice is off.
void SetRowUsable(CWidget *pwid, BOOL bEnabled, BOOL bFocusable) {
  if (pwid == nullptr) return;
  if (bEnabled) pwid->Ungray();
  else pwid->Gray();
  pwid->SetFocusable(bFocusable);
}

}  // namespace

void CMSVoiceOptions::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName, (void)pmph;
  // Cleared first so that a return at the guard below leaves no pointers to earlier widgets.
  // ApplyRowStates takes a null ms_pcwEnableVoice to mean that no rows exist, which works because
  // nothing returns between the making of the first row and the last.
  ms_pcwEnableVoice = nullptr;
  ms_pmwCommunicationStyle = nullptr;
  ms_pswMicSensitivity = ms_pswTransmitVolume = ms_pswReceiveVolume = ms_pswMicLevel = nullptr;
  ms_pcwMicBoost = nullptr;
  ms_pbwMicTest = nullptr;
  menBuildScreenFrame(this, "RORUMenu.VoiceOptions=Voice Options", nullptr, _iVoiceOptionsFrameKind, FALSE, FALSE);
  CWidget *pwidPanel = CWidget::FindChild(ms_pwidRoot, IDENT("MainPanel"));
  if (CODEGUARD_CHECK(pwidPanel == nullptr)) return;
  CListWidget *plw = menCreatePanelList(pwidPanel, menSoundOptionsListBox(), &CMenuPalette::mp_fFontSizeMedium);

  ms_pcwEnableVoice = VoiceRow(new CCheckboxWidget, "RORUMenu.EnableVoice=Enable Voice", "vo_bVoiceEnabled",
                               "RORUMenu.EnableVoiceTooltip=Do you want to enable voice in this game?", plw);
  ms_pcwEnableVoice->SetIdentifier(IDENT("EnableVoice"));
  ms_pmwCommunicationStyle =
    VoiceRow(new CMultichoiceWidget, "RORUMenu.VoiceCommunicationStyle=Voice Communication Style",
             "vo_bUsingPushToTalk", "RORUMenu.VoiceCommunicationStyleTooltip=How do you wish to communicate?", plw);
  // The link exists only once VoiceRow has called LinkCvar, so the choices are added afterwards.
  // Their second argument is the variable's value as text: "1" is push-to-talk and "0" the open
  // microphone.
  if (CWidgetCvarLink *pwcl = ms_pmwCommunicationStyle->wid_pwclCvarLink) {
    pwcl->AddChoice("RORUMenu.PushToTalk=Push to Talk", "1");
    pwcl->AddChoice("RORUMenu.OpenMicrophone=Open Microphone", "0");
  }
  ms_pswMicSensitivity =
    menNewOptionSlider(plw, "RORUMenu.MicrophoneSensitivity=Microphone Sensitivity", "vo_fMicSensitivity",
                       "RORUMenu.MicrophoneSensitivityTooltip=How loud you need to speak to activate voice.");
  ms_pcwMicBoost = VoiceRow(new CCheckboxWidget, "RORUMenu.BoostMicrophone=Boost Microphone", "vo_bMicBoost",
                            "RORUMenu.BoostMicrophoneTooltip=Do you want to boost microphone gain?", plw);
  ms_pswTransmitVolume =
    menNewOptionSlider(plw, "RORUMenu.VoiceTransmitVolume=Voice Transmit Volume", "vo_fVoiceTransmitVolume",
                       "RORUMenu.VoiceTransmitVolumeTooltip=How loud you want your own voice to be?");
  ms_pswReceiveVolume =
    menNewOptionSlider(plw, "RORUMenu.VoiceReceiveVolume=Voice Receive Volume", "vo_fVoiceReceiveVolume",
                       "RORUMenu.VoiceReceiveVolumeTooltip=How loud you want hear received voice?");
  ms_pbwMicTest = new CButtonWidget;
  // The identifier goes with the declared handler MicTest_OnClick, so keep the names in step.
  ms_pbwMicTest->SetIdentifier(IDENT("MicTest"));
  ms_pbwMicTest->SetText("RORUMenu.TestMicrophone=Test Microphone");
  ms_pbwMicTest->SetTooltip("RORUMenu.TestMicrophoneTooltip=Test microphone by speaking and hearing your own voice.");
  ms_pbwMicTest->SetParent(plw);
  // The meter is a slider without caption, variable or tooltip. Only code moves it, and it cannot
  // take the focus, so the player does not reach it like the other rows.
  ms_pswMicLevel = menNewOptionSlider(plw, nullptr, nullptr, nullptr);
  ms_pswMicLevel->SetValue(0.0f, TRUE);
  ms_pswMicLevel->SetFocusable(FALSE);

  CAuxButtonHolder *pabh = menCreateStandardAuxButtons(ms_pwidRoot);
  if (pabh != nullptr) menAddDefaultAuxButton(pabh);
  // Clears the mark that creating the auxiliary buttons put on the Back button.
  MarkWidget(nullptr);
  // Gives the rows their right state before the first layout pass. The test flag is not reset in
  // this method, so rows built again during a test come up in the test state.
  ApplyRowStates();
}

void CMSVoiceOptions::ApplyRowStates(void) {
  if (ms_pcwEnableVoice == nullptr) return;
  // The test button and the meter are left out, because they follow rules of their own below.
  CWidget *const apwidRows[] = {ms_pcwEnableVoice, ms_pmwCommunicationStyle, ms_pswMicSensitivity,
                                ms_pcwMicBoost,    ms_pswTransmitVolume,     ms_pswReceiveVolume};
  if (ms_bMicTestRunning) {
    for (CWidget *pwid : apwidRows) SetRowUsable(pwid, FALSE, FALSE);
    // Stays usable during the test, since a second click on it is what stops the test.
    SetRowUsable(ms_pbwMicTest, TRUE, TRUE);
    ms_pswMicLevel->Show();
  } else {
    ms_pswMicLevel->Hide();
    // Usable whatever the variable says, or voice could not be switched on again from this screen.
    SetRowUsable(ms_pcwEnableVoice, TRUE, TRUE);
    const BOOL bVoice = vo_bVoiceEnabled;
    for (CWidget *pwid : apwidRows) {
      // With voice on and push-to-talk chosen, this loop ungrays the sensitivity along with the
      // others, and the check after it grays that one row again.
      if (pwid != ms_pcwEnableVoice) SetRowUsable(pwid, bVoice, TRUE);
    }
    SetRowUsable(ms_pbwMicTest, bVoice, TRUE);
    // The sensitivity decides only when the microphone stays open.
    if (bVoice && vo_bUsingPushToTalk) ms_pswMicSensitivity->Gray();
  }
  // Has to come last, because the loop above ungrays the boost and the transmit volume whenever
  // voice is on. Only the graying changes here, and the focus stays as set above.
  CGameEnvInterface *pgei = genvGetCurrent();
  if (pgei == nullptr || !pgei->IsMicrophoneAvailable()) {
    ms_pcwMicBoost->Gray();
    ms_pswTransmitVolume->Gray();
  }
}

void CMSVoiceOptions::LayoutRoot(void) {
  CMenuScreen::LayoutRoot();
  // Run on each pass, so a changed variable or a microphone that comes or goes shows in the rows
  // without a change handler.
  ApplyRowStates();
  if (!ms_bMicTestRunning || ms_pswMicLevel == nullptr) return;
  CGameEnvInterface *pgei = genvGetCurrent();
  // A level outside 0 to 1 trips the slider's code guard and is not shown.
  if (pgei != nullptr) ms_pswMicLevel->SetValue(pgei->GetMicrophoneLevel(), TRUE);
}

// Does nothing when no test runs, so OnClosing can call it without asking. The flag is cleared
// even if there is no current environment.
void CMSVoiceOptions::StopMicTest(void) {
  if (!ms_bMicTestRunning) return;
  if (CGameEnvInterface *pgei = genvGetCurrent()) pgei->StopMicrophoneTest();
  ms_bMicTestRunning = FALSE;
  // Puts the meter back to 0, so the next test does not begin with the last level of this one.
  if (ms_pswMicLevel != nullptr) ms_pswMicLevel->SetValue(0.0f, TRUE);
}

void CMSVoiceOptions::MicTest_OnClick(void) {
  if (ms_bMicTestRunning) {
    StopMicTest();
  } else {
    if (CGameEnvInterface *pgei = genvGetCurrent()) pgei->StartMicrophoneTest();
    ms_bMicTestRunning = TRUE;
  }
  // Applied at once, so the rows change with the click and do not wait for the next layout pass.
  ApplyRowStates();
}

void CMSVoiceOptions::OnClosing(void) {
  menSaveOptionsOnClose(this);
  // A test must not go on after its screen is gone, as the button that stops it goes too.
  StopMicTest();
}

void CMSVoiceOptions::Aux1_OnClick(void) {
  // The name "ResetToDefaults" goes with the handler ResetToDefaults_OnYes.
  menShowMessageBox("ResetToDefaults",
                    "RORUMenu.ResetToDefaults.Confirmation=Do you want to reset all these options to defaults?",
                    WMBT_YESNO, FALSE, nullptr, 0);
}

// Works from the screen and not from a table of variables, unlike the reset of the sound options.
void CMSVoiceOptions::ResetToDefaults_OnYes(void) { menResetLinkedCvars(this); }

CDataType *CMSVoiceOptions::mdGetDataType(void) const { return mdTypeOf<CMSVoiceOptions>(); }

namespace {
// Places 4 to 6 in the record array below, after the four pointer types.
constexpr SDeclTypeLink _adtlVoiceOptions[] = {mdByIndex(4), mdByIndex(5), mdByIndex(6)};
constexpr SDeclMember _admVoiceOptions[] = {
  MD_MEMBER(CMSVoiceOptions, ms_pcwEnableVoice, mdByIndex(0)),
  MD_MEMBER(CMSVoiceOptions, ms_pmwCommunicationStyle, mdByIndex(1)),
  MD_MEMBER(CMSVoiceOptions, ms_pswMicSensitivity, mdByIndex(2)),
  MD_MEMBER(CMSVoiceOptions, ms_pcwMicBoost, mdByIndex(0)),
  MD_MEMBER(CMSVoiceOptions, ms_pswTransmitVolume, mdByIndex(2)),
  MD_MEMBER(CMSVoiceOptions, ms_pswReceiveVolume, mdByIndex(2)),
  MD_MEMBER(CMSVoiceOptions, ms_pbwMicTest, mdByIndex(3)),
  MD_MEMBER(CMSVoiceOptions, ms_pswMicLevel, mdByIndex(2)),
  MD_MEMBER(CMSVoiceOptions, ms_bMicTestRunning, "BOOL"),
};
// The leading numbers must match the order of the records. The members above share the pointer
// types through them: 2, the slider pointer, serves four members, and 0, the checkbox pointer,
// serves two.
constexpr SDeclRecord _adrVoiceOptions[] = {
  mdPointerType(0, "CCheckboxWidget*", "CCheckboxWidget"),
  mdPointerType(1, "CMultichoiceWidget*", "CMultichoiceWidget"),
  mdPointerType(2, "CSliderWidget*", "CSliderWidget"),
  mdPointerType(3, "CButtonWidget*", "CButtonWidget"),
  MD_METHOD(4, CMSVoiceOptions, Aux1_OnClick, "void"),
  MD_METHOD(5, CMSVoiceOptions, ResetToDefaults_OnYes, "void"),
  MD_METHOD(6, CMSVoiceOptions, MicTest_OnClick, "void"),
  mdStruct<CMSVoiceOptions>("CMSVoiceOptions").Base("CMenuScreen").Members(_admVoiceOptions).Methods(_adtlVoiceOptions),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Options/Sound/VoiceOptions", _adrVoiceOptions);
