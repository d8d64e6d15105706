/*
 * Builds one slider for each entry of a table of volumes and resets the same volumes from that
 * table. The sliders are linked to their console variables by name, so this code copies no values
 * between them, and closing hands over to the saving shared with other option screens. The Default
 * button only opens a question, and the reset happens in the handler for Yes.
 */
#include "Game/Menus/Screens/Options/Sound/SoundOptions.h"
#include "Game/Menus/Screens/Options/MenuCalls.h"
#include "Game/Menus/Screens/Dialogs/MessageBox.h"
#include "Game/Menus/Screens/Shared/PanelList.h"
#include "Game/Menus/Screens/Shared/StandardAuxButtons.h"
#include "Game/Menus/Framework/Frame/ScreenFrame.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Options/SliderWidget.h"
#include "Engine/Sound/System/SoundSettings.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Base/Format/FormatArgs.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {

constexpr INDEX _iSoundOptionsFrameKind = 17;

// vr_strCvar and vr_pfVariable must mean the same variable: the slider and the lookup of the
// default go by the name, while the reset writes through the pointer.
struct SVolumeRow {
  const char *vr_strIdentifier;  // null: none
  const char *vr_strCaption;
  const char *vr_strCvar;
  const char *vr_strTooltip;
  FLOAT *vr_pfVariable;
};

// The order here is the order of the rows on the screen. A volume added to the table gets both its
// slider and its reset.
const SVolumeRow _avrVolumes[] = {
  {"MasterVolume", "RORUMenu.MasterVolume=Master Volume", "sfx_fMasterVolume",
   "RORUMenu.MasterVolumeTooltip=Adjust overall volume.", &sfx_fMasterVolume},
  {nullptr, "RORUMenu.EffectsVolume=Effects Volume", "snd_fEffectsVolume",
   "RORUMenu.EffectsVolumeTooltip=Adjust effects volume.", &snd_fEffectsVolume},
  {nullptr, "RORUMenu.MusicVolume=Music Volume", "snd_fMusicVolume",
   "RORUMenu.MusicVolumeTooltip=Adjust music volume.", &snd_fMusicVolume},
};

}  // namespace

Box2f menSoundOptionsListBox(void) { return Box2f(1120000, 1137800, 1529600, 1332700); }

CSliderWidget *menNewOptionSlider(CWidget *pwidList, const char *strCaption, const char *strCvar,
                                  const char *strTooltip) {
  CSliderWidget *psw = new CSliderWidget;
  if (strCaption != nullptr) psw->SetWidgetText(strCaption, TRUE);
  // One step is 0.01.
  psw->SetRange(0.0f, 1.0f, 100);
  if (strCvar != nullptr) psw->LinkCvar(strCvar);
  if (strTooltip != nullptr) psw->SetTooltip(strTooltip);
  psw->SetParent(pwidList);
  return psw;
}

void CMSSoundOptions::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName, (void)pmph;
  menBuildScreenFrame(this, "RORUMenu.SoundOptions=Sound Options", nullptr, _iSoundOptionsFrameKind, FALSE, FALSE);
  CWidget *pwidPanel = CWidget::FindChild(ms_pwidRoot, IDENT("MainPanel"));
  if (CODEGUARD_CHECK(pwidPanel == nullptr)) return;
  // The last argument names a field of the palette, not a size, so the list reads the value
  // itself.
  CListWidget *plw = menCreatePanelList(pwidPanel, menSoundOptionsListBox(), &CMenuPalette::mp_fFontSizeMedium);
  for (const SVolumeRow &vr : _avrVolumes) {
    CSliderWidget *psw = menNewOptionSlider(plw, vr.vr_strCaption, vr.vr_strCvar, vr.vr_strTooltip);
    if (vr.vr_strIdentifier != nullptr) psw->SetIdentifier(IDENT(vr.vr_strIdentifier));
  }
  CAuxButtonHolder *pabh = menCreateStandardAuxButtons(ms_pwidRoot);
  if (pabh != nullptr) menAddDefaultAuxButton(pabh);
  // Creating the auxiliary buttons marks the Back button, so the mark is cleared after them.
  MarkWidget(nullptr);
}

void CMSSoundOptions::OnClosing(void) { menSaveOptionsOnClose(this); }

void CMSSoundOptions::Aux1_OnClick(void) {
  // The name "Default" goes with the handler Default_OnYes, so change them together.
  menShowMessageBox("Default", "RORUMenu.SoundOptionsReset=Do you want to reset the sound options?", WMBT_YESNO,
                    FALSE, nullptr, 0);
}

void CMSSoundOptions::Default_OnYes(void) {
  for (const SVolumeRow &vr : _avrVolumes) {
    CString strCurrent, strDefault;
    // A variable that cannot be looked up keeps its value, and the remaining ones are still reset.
    if (!cvarGetValues(vr.vr_strCvar, strCurrent, strDefault)) continue;
    // The default comes as text and is parsed into the float, so "0.5" would store 0.5.
    strScanF(strDefault, "%1", vr.vr_pfVariable);
  }
}

CDataType *CMSSoundOptions::mdGetDataType(void) const { return mdTypeOf<CMSSoundOptions>(); }

namespace {
// Both numbers are places in the record array below, where the two methods come first.
constexpr SDeclTypeLink _adtlSoundOptions[] = {mdByIndex(0), mdByIndex(1)};
constexpr SDeclRecord _adrSoundOptions[] = {
  MD_METHOD(0, CMSSoundOptions, Aux1_OnClick, "void"),
  MD_METHOD(1, CMSSoundOptions, Default_OnYes, "void"),
  mdStruct<CMSSoundOptions>("CMSSoundOptions").Base("CMenuScreen").Methods(_adtlSoundOptions),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Options/Sound/SoundOptions", _adrSoundOptions);
