/*
 * Builds the option hub screens from one table of rows, _aohrRows. BuildOptionsHub makes the
 * frame, the list and the link rows whose bit matches the calling screen, and hands the list back
 * so that CMSOptions can add a row of its own. Link rows open their screen by class name, while
 * the advanced row is a button because its screen needs parameters. The Controller row is the one
 * with changing state: it is set while building and again on each IsBusy call. The record block at
 * the end declares the screens and their handler to the reflection system.
 */
#include "Game/Menus/Screens/Options/OptionsMenu.h"
#include "Game/Menus/Screens/Shared/PanelList.h"
#include "Game/Menus/Screens/Shared/StandardAuxButtons.h"
#include "Game/Menus/Framework/Frame/ScreenFrame.h"
#include "Game/Menus/Framework/MenuParamHolder.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Lists/ScrollbarWidget.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Game/Menus/Widgets/Text/LinkWidget.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Input/Devices/InputDevices.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Variant/Variant.h"

namespace {

constexpr INDEX _iOptionsFrameKind = 17;
constexpr const char *_strGamepadTooltip = "RORUMenu.GamepadTooltip=View or change control settings.";
constexpr const char *_strNoGamepadTooltip = "RORUMenu.GamepadTooltip2=You don't have a controller connected.";

// Which hubs show a row.
enum EOptionsHubRows : ULONG {
  // Bits, so that a row can belong to both hubs: 1 | 2 gives 3, which matches either. A row with
  // just OHR_OPTIONS gives 1 & 2 = 0 for the settings hub and is skipped there.
  OHR_OPTIONS = 1UL << 0,
  OHR_SETTINGS = 1UL << 1,
};

// Caption and tooltip hold a translation key and the English text, joined by "=". The screen is a
// class name, looked up when the row is built.
struct SOptionsHubRow {
  const char *ohr_strCaption;
  const char *ohr_strScreen;
  const char *ohr_strTooltip;
  ULONG ohr_ulHubs;
  BOOL ohr_bVoice;  // only where the platform carries voice
};

// The table order is the order on screen. With voice, the options hub gets nine of these rows and
// the settings hub four; without it, eight and three.
constexpr SOptionsHubRow _aohrRows[] = {
  {"RORUMenu.KeyboardAndMouse=Keyboard and Mouse", MEN_KEYBOARD_AND_MOUSE_CLASS,
   "RORUMenu.KeyboardAndMouseTooltip=Configure mouse and keyboard.", OHR_OPTIONS, FALSE},
  {"RORUMenu.Gamepad=Controller", MEN_GAMEPAD_CLASS, _strGamepadTooltip, OHR_OPTIONS, FALSE},
  {"RORUMenu.GameOptions=Game Options", MEN_GAME_OPTIONS_CLASS, "RORUMenu.GameOptionsTooltip=Adjust game options.",
   OHR_OPTIONS | OHR_SETTINGS, FALSE},
  {"RORUMenu.GraphicsOptions=Graphics Options", MEN_GRAPHICS_OPTIONS_CLASS,
   "RORUMenu.GraphicsOptionsTooltip=Adjust graphics options.", OHR_OPTIONS | OHR_SETTINGS, FALSE},
  {"RORUMenu.SoundOptions=Sound Options", MEN_SOUND_OPTIONS_CLASS, "RORUMenu.SoundOptionsTooltip=Adjust sound options.",
   OHR_OPTIONS | OHR_SETTINGS, FALSE},
  {"RORUMenu.VoiceOptions=Voice Options", MEN_VOICE_OPTIONS_CLASS,
   "RORUMenu.VoiceOptionsTooltip=Adjust in game voice options.", OHR_OPTIONS | OHR_SETTINGS, TRUE},
  {"RORUMenu.MultiplayerOptions=Multiplayer Options", MEN_MULTIPLAYER_OPTIONS_CLASS,
   "RORUMenu.MultiplayerOptionsTooltip=Configure multiplayer options.", OHR_OPTIONS, FALSE},
  {"RORUMenu.Performance=Performance", MEN_PERFORMANCE_CLASS, "RORUMenu.PerformanceTooltip=Configure game performance.",
   OHR_OPTIONS, FALSE},
  {"RORUMenu.HowToPlay=How to Play", MEN_HELP_CLASS, "RORUMenu.HowToPlayTooltip=Learn the basic rules of play.",
   OHR_OPTIONS, FALSE},
};

// A row's caption sits left and in the middle of its height.
void OptionsHubRowLook(CButtonWidget *pbw, const char *strCaption, const char *strTooltip, CWidget *pwidList) {
  pbw->SetText(strCaption);
  pbw->SetTooltip(strTooltip);
  pbw->SetTextAlignment(GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_MIDDLE);
  // Joining the list comes last, once the row has its text. This call also fixes the row's
  // position, since rows show in the order they are added.
  pbw->SetParent(pwidList);
}

// The frame, the list with its scroll bar under "MainPanel" and the rows of
// the hub; the list, or null when the frame has no main panel.
CListWidget *BuildOptionsHub(CMenuScreen *pms, const char *strTitle, ULONG ulHub) {
  // The frame has to come first, because it creates the "MainPanel" looked up below.
  menBuildScreenFrame(pms, strTitle, nullptr, _iOptionsFrameKind, FALSE, FALSE);
  CWidget *pwidPanel = CWidget::FindChild(pms->ms_pwidRoot, IDENT("MainPanel"));
  // Callers must stop on null: the frame exists by then, but there is no list to add rows to.
  if (CODEGUARD_CHECK(pwidPanel == nullptr)) return nullptr;
  // Where every option screen of the frame keeps its rows.
  CListWidget *plw =
    menCreatePanelList(pwidPanel, Box2f(1235000, 1095000, 870000, 1390000), &CMenuPalette::mp_fFontSizeLarge);
  const BOOL bVoice = (genvGetFeatureFlags() & GEF_VOICE) != 0;
  for (const SOptionsHubRow &ohr : _aohrRows) {
    // A voice row has to pass both tests: its hub bit and the voice feature flag.
    if (!(ohr.ohr_ulHubs & ulHub) || (ohr.ohr_bVoice && !bVoice)) continue;
    CLinkWidget *plkw = new CLinkWidget;
    // The link carries the screen name as its action, so these rows need no click handler.
    // CMSOptions also uses that name to find its Controller row.
    plkw->SetAction(IDENT(ohr.ohr_strScreen), nullptr);
    OptionsHubRowLook(plkw, ohr.ohr_strCaption, ohr.ohr_strTooltip, plw);
    // A settings screen this program does not have is shown, but cannot be
    // opened.
    if (menFindScreenClass(ohr.ohr_strScreen) == nullptr) plkw->Gray();
  }
  return plw;
}

// The controller row can be opened only while a pad is connected.
void OptionsHubRefreshGamepadRow(CWidget *pwidGamepad) {
  // The pointer is null when the hub could not be built, and IsBusy still calls here then.
  if (pwidGamepad == nullptr) return;
  // Both tests are needed. With the pad test alone, connecting a pad would ungray a row that
  // BuildOptionsHub grayed because its screen class is absent.
  if (inpIsAnyGamepadConnected() && menFindScreenClass(MEN_GAMEPAD_CLASS) != nullptr) {
    pwidGamepad->Ungray();
    pwidGamepad->SetTooltip(_strGamepadTooltip);
  } else {
    pwidGamepad->Gray();
    pwidGamepad->SetTooltip(_strNoGamepadTooltip);
  }
}

}  // namespace

CDataType *CMSOptions::mdGetDataType(void) const { return mdTypeOf<CMSOptions>(); }
CDataType *CMSSettings::mdGetDataType(void) const { return mdTypeOf<CMSSettings>(); }
CDataType *CMSExtraOptions::mdGetDataType(void) const { return mdTypeOf<CMSExtraOptions>(); }
CDataType *CMSOptionsSelection::mdGetDataType(void) const { return mdTypeOf<CMSOptionsSelection>(); }

void CMSOptions::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName, (void)pmph;
  // Cleared before anything can fail, so that the early return below leaves null and not a row
  // from an earlier build, which IsBusy would go on using.
  wid_pwidGamepad = nullptr;
  CListWidget *plw = BuildOptionsHub(this, "RORUMenu.Options=Options", OHR_OPTIONS);
  if (plw == nullptr) return;
  for (INDEX i = 0; i < plw->wid_cwidWidgets.Count(); i++) {
    const CLinkWidget *plkw = dynamic_cast<const CLinkWidget *>(plw->wid_cwidWidgets[i]);
    // Found by its target screen and not by its position, so rows can be added to or moved within
    // the table without a change here.
    if (plkw != nullptr && plkw->wid_idScreenMenu == IDENT(MEN_GAMEPAD_CLASS)) wid_pwidGamepad = plw->wid_cwidWidgets[i];
  }
  // As the screen first shows, not only from its first busy step on.
  OptionsHubRefreshGamepadRow(wid_pwidGamepad);
  CButtonWidget *pbwAdvanced = new CButtonWidget;
  // The identifier is the first part of the handler's name, AdvancedOptions_OnClick. Rename the
  // two together, along with the handler's record below.
  pbwAdvanced->SetIdentifier(IDENT("AdvancedOptions"));
  OptionsHubRowLook(pbwAdvanced, "RORUMenu.AdvancedOptions=Advanced Options",
                    "RORUMenu.AdvancedOptionsTooltip=Configure advanced options.", plw);
  // The button gets the same treatment as the link rows, but has to do the check itself because it
  // is made outside BuildOptionsHub.
  if (menFindScreenClass(MEN_CUSTOMIZE_SETTINGS_CLASS) == nullptr) pbwAdvanced->Gray();
  menCreateStandardAuxButtons(ms_pwidRoot);
  MarkWidget(nullptr);
}

// Serves as a regular refresh point: a pad connected or removed while the screen is open changes
// the row at the next call.
BOOL CMSOptions::IsBusy(void) {
  OptionsHubRefreshGamepadRow(wid_pwidGamepad);
  return CMenuScreen::IsBusy();
}

void CMSOptions::AdvancedOptions_OnClick(void) {
  CMenuParamHolder mph;
  // The customise screen serves several option files, so the title and the file to show travel as
  // named values. CMSPerformance opens the same screen with its own pair.
  mph.SetNamedValue("MenuTitle", CVariant::FromString("RORUMenu.AdvancedOptions=Advanced Options"));
  mph.SetNamedValue("CustomizationFile", CVariant::FromString("Content/BrovikVimo/Config/AdvancedGfxOptions.xml"));
  menPushScreen(MEN_CUSTOMIZE_SETTINGS_CLASS, &mph);
  mph.ClearNamedValues();
}

void CMSSettings::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName, (void)pmph;
  // The list itself is not needed here, just the news that it was built.
  if (BuildOptionsHub(this, "RORUMenu.Settings=Settings", OHR_SETTINGS) == nullptr) return;
  menCreateStandardAuxButtons(ms_pwidRoot);
  MarkWidget(nullptr);
}

void CMSExtraOptions::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName, (void)pmph;
  menBuildScreenFrame(this, "RORUMenu.ExtraOptions=Extra Options", nullptr, _iOptionsFrameKind, FALSE, FALSE);
  menCreateStandardAuxButtons(ms_pwidRoot);
  MarkWidget(nullptr);
}

namespace {
// The numbers point at records in _adrOptionsMenu: 0 is the AdvancedOptions_OnClick method and 1
// the widget pointer type used by the member below. Inserting a record ahead of them means
// renumbering these links.
constexpr SDeclTypeLink _adtlOptions[] = {mdByIndex(0)};
constexpr SDeclMember _admOptions[] = {
  MD_MEMBER(CMSOptions, wid_pwidGamepad, mdByIndex(1)),
};
constexpr SDeclRecord _adrOptionsMenu[] = {
  MD_METHOD(0, CMSOptions, AdvancedOptions_OnClick, "void"),
  mdPointerType(1, "CWidget*", "CWidget"),
  mdStruct<CMSOptions>("CMSOptions").Base("CMenuScreen").Members(_admOptions).Methods(_adtlOptions),
  mdStruct<CMSSettings>("CMSSettings").Base("CMenuScreen"),
  mdStruct<CMSExtraOptions>("CMSExtraOptions").Base("CMenuScreen"),
  mdStruct<CMSOptionsSelection>("CMSOptionsSelection").Base("CMenuScreen"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Options/OptionsMenu", _adrOptionsMenu);
