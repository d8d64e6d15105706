#include "Game/Menus/Screens/Multiplayer/MultiplayerOptions.h"
#include "Game/Menus/Framework/Frame/ScreenFrame.h"
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Screens/Options/PlayerModelScreen.h"
#include "Game/Menus/Screens/Shared/PanelList.h"
#include "Game/Menus/Screens/Shared/StandardAuxButtons.h"
#include "Game/Menus/Widgets/Lists/ListWidget.h"
#include "Game/Menus/Widgets/Options/CheckboxWidget.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Menus/Widgets/Text/LabelWidget.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Profile/ProfileSaving.h"
#include "Game/Project/GameConstants.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Base/Text/WString.h"
#include "Engine/Files/GameData/LevelList.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Network/GameEnv/GameEnvInterface.h"

namespace {

constexpr INDEX _iMultiplayerOptionsFrameKind = 17;

// A row of the list: a caption on the right of its title part, the value on
// the left of its text part.
CLabelWidget *NewMultiplayerOptionsLabel(CWidget *pwidList, const char *strIdentifier, const char *strCaption,
                                         const char *strTooltip) {
  CLabelWidget *plw = new CLabelWidget;
  plw->SetIdentifier(IDENT(strIdentifier));
  plw->SetFocusable(TRUE);
  plw->SetEditable(FALSE);
  plw->SetTextAlignment(GFU_TEXTALIGN_RIGHT, GFU_TEXTALIGN_MIDDLE);
  plw->SetValueAlignment(GFU_TEXTALIGN_LEFT, GFU_TEXTALIGN_MIDDLE);
  plw->SetWidgetText(strCaption, TRUE);
  plw->SetTooltip(strTooltip);
  plw->SetParent(pwidList);
  return plw;
}

}  // namespace

CDataType *CMSMultiplayerOptions::mdGetDataType(void) const { return mdTypeOf<CMSMultiplayerOptions>(); }

void CMSMultiplayerOptions::BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) {
  (void)strClassName, (void)pmph;
  ms_plwPlayerName = nullptr;
  ms_plwPlayerModel = nullptr;
  menBuildScreenFrame(this, "RORUMenu.MultiplayerOptions=Multiplayer Options", nullptr, _iMultiplayerOptionsFrameKind,
                      FALSE, FALSE);
  CWidget *pwidPanel = CWidget::FindChild(ms_pwidRoot, IDENT("MainPanel"));
  if (CODEGUARD_CHECK(pwidPanel == nullptr)) return;
  const ULONG ulFeatures = genvGetFeatureFlags();
  CListWidget *plw =
    menCreatePanelList(pwidPanel, Box2f(1120000, 1005000, 1529600, 995000), &CMenuPalette::mp_fFontSizeMedium);

  if (!(ulFeatures & GEF_PLATFORM_PLAYER_NAME)) {
    ms_plwPlayerName = NewMultiplayerOptionsLabel(plw, "PlayerName", "RORUScores.PlayerName=Player name",
                                                  "RORUMenu.PlayerNameTooltip=Change cooperative player name.");
    ms_plwPlayerName->SetEditable(TRUE);
    // The player's own text, never a translation key.
    ms_plwPlayerName->wid_mtxtText.SetStoredText(prj_strGameOptionPlayerName);
    ms_plwPlayerName->wid_idEditFontTemplate = IDENT("InfoFont");
    ms_plwPlayerName->SetEditTextLimit(MEN_PLAYER_NAME_LIMIT);
    ms_plwPlayerName->wid_bDecorateEditBox = TRUE;
    ms_plwPlayerName->wid_bTargetSizeEditBox = FALSE;
  }
  ms_plwPlayerModel = NewMultiplayerOptionsLabel(plw, "PlayerModel", "RORUMenu.PlayerModel=Multiplayer Model",
                                                 "RORUMenu.PlayerModelTooltip=Choose cooperative player model.");

  // Downloading content has nothing to download yet: kept out of sight.
  CCheckboxWidget *pcw = new CCheckboxWidget;
  pcw->SetIdentifier(IDENT("AllowDownloadingCheckbox"));
  pcw->SetWidgetText("RORUMenu.AllowDownloading=Allow Downloading", TRUE);
  pcw->SetTooltip("RORUMenu.AllowDownloadingTooltip=Enable content download.");
  pcw->Gray();
  pcw->Hide();
  pcw->SetParent(plw);

  CMultichoiceWidget *pmw = new CMultichoiceWidget;
  pmw->SetIdentifier(IDENT("NetworkSpeedMultichoice"));
  pmw->SetWidgetText("RORUMenu.NetworkSpeed=Network speed", TRUE);
  pmw->SetTooltip("RORUMenu.NetworkSpeedTooltip=Select your network speed.");
  pmw->LinkCvar("cli_iMaxBPS");
  if (CWidgetCvarLink *pwcl = pmw->wid_pwclCvarLink) {
    pwcl->AddChoice("RORUMenu.ISDN=ISDN", "6000");
    pwcl->AddChoice("RORUMenu.Cable=DSL/Cable", "11000");
    pwcl->AddChoice("RORUMenu.LAN=LAN", "50000");
  }
  pmw->SetParent(plw);

  menCreateStandardAuxButtons(ms_pwidRoot);
  MarkWidget(nullptr);
}

void CMSMultiplayerOptions::OnActivate(void) {
  if (ms_plwPlayerModel == nullptr) return;
  CString strModel = MEN_DEFAULT_PLAYER_MODEL_TEXT;
  if (prjGetPlayerProfile() != nullptr) {
    CStaticStackArray<SPlayerModelInfo> apmi;
    menCopyPlayerModelList(apmi);
    for (INDEX i = 0; i < apmi.Count(); i++) {
      if (strCompareNoCase(apmi[i].pmi_strFileName, prj_strGameOptionMultiplayerModel) == 0) {
        strModel = apmi[i].pmi_strName;
        break;
      }
    }
  }
  ms_plwPlayerModel->SetText(strModel);
}

void CMSMultiplayerOptions::PlayerName_SetText(CWidget *pwid, const CString &strText) {
  (void)pwid;
  if (CODEGUARD_CHECK(ms_plwPlayerName == nullptr)) return;
  // The editor keeps to the limit; a caller by name is held to it too.
  const CString strName = strLeftUTF8Chars(strText, MEN_PLAYER_NAME_LIMIT);
  ms_plwPlayerName->wid_mtxtText.SetStoredText(strName);
  CPlayerProfile *ppp = prjGetPlayerProfile();
  if (ppp == nullptr) return;
  prj_strGameOptionPlayerName = strName;
  StoreProfileOptions(*ppp);
  if (!prjIsTemporaryProfile(ppp)) StartSavePlayerProfileJob(ppp);
  menApplyPlayerSettings();
}

void CMSMultiplayerOptions::PlayerModel_OnClick(void) { menPushScreen("CMSPlayerModel", nullptr); }

namespace {
constexpr SDeclArgument _adaMultiplayerNameEdited[] = {{mdByIndex(0), "pwid"}, {"CString", "strText"}};
constexpr SDeclTypeLink _adtlMultiplayerOptions[] = {mdByIndex(2), mdByIndex(3)};
constexpr SDeclMember _admMultiplayerOptions[] = {
  MD_MEMBER(CMSMultiplayerOptions, ms_plwPlayerName, mdByIndex(1)),
  MD_MEMBER(CMSMultiplayerOptions, ms_plwPlayerModel, mdByIndex(1)),
};
constexpr SDeclRecord _adrMultiplayerOptions[] = {
  mdPointerType(0, "CWidget*", "CWidget"),
  mdPointerType(1, "CLabelWidget*", "CLabelWidget"),
  MD_METHOD(2, CMSMultiplayerOptions, PlayerName_SetText, "void", _adaMultiplayerNameEdited),
  MD_METHOD(3, CMSMultiplayerOptions, PlayerModel_OnClick, "void"),
  mdStruct<CMSMultiplayerOptions>("CMSMultiplayerOptions")
    .Base("CMenuScreen")
    .Members(_admMultiplayerOptions)
    .Methods(_adtlMultiplayerOptions),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Multiplayer/MultiplayerOptions",
                 _adrMultiplayerOptions);
