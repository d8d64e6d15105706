#include "Game/Menus/Screens/Options/OptionScreens.h"
#include "Game/Menus/Screens/Options/MenuCalls.h"
#include "Game/Menus/Widgets/Options/CheckboxWidget.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Base/Format/FormatArgs.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Declare/Declare.h"

BOOL CMSGraphicsOptions::GetSelectedResolution(PIX &pixWidth, PIX &pixHeight) {
  const CMultichoiceWidget *pmw = dynamic_cast<const CMultichoiceWidget *>(ms_hmwResolution.Get());
  if (CODEGUARD_CHECK(pmw == nullptr)) return FALSE;
  const INDEX iChoice = pmw->GetCurrentChoice();
  if (CODEGUARD_CHECK(iChoice < 0 || iChoice >= pmw->GetChoiceCount())) return FALSE;
  const CString strChoice = pmw->GetChoiceText(iChoice);
  SLONG slWidth = 0, slHeight = 0;
  const BOOL bScanned = strScanF(strChoice, "%1x%2", &slWidth, &slHeight) >= 0;
  // A size of nothing (or less) is no mode to switch to.
  if (CODEGUARD_CHECK(!bScanned || slWidth <= 0 || slHeight <= 0)) return FALSE;
  pixWidth = slWidth;
  pixHeight = slHeight;
  return TRUE;
}

BOOL CMSGraphicsOptions::DispatchEvent(INDEX iCommand, ULONG ulFlag) {
  return menDispatchOrCloseOnBack(*this, iCommand, ulFlag);
}

void CMSGameOptions2::UpdateSubtitlesOption(CWidget *pwidChanged) {
  const CCheckboxWidget *pcwChanged = dynamic_cast<const CCheckboxWidget *>(pwidChanged);
  if (CODEGUARD_CHECK(pcwChanged == nullptr)) return;
  CCheckboxWidget *pcwSubtitles = dynamic_cast<CCheckboxWidget *>(CWidget::FindChild(ms_pwidRoot, IDENT("SubtitlesCheckbox")));
  if (CODEGUARD_CHECK(pcwSubtitles == nullptr)) return;
  if (pcwChanged->wid_bChecked) pcwSubtitles->Ungray();
  else pcwSubtitles->Gray();
}

CDataType *CMSGraphicsOptions::mdGetDataType(void) const { return mdTypeOf<CMSGraphicsOptions>(); }
CDataType *CMSGameOptions2::mdGetDataType(void) const { return mdTypeOf<CMSGameOptions2>(); }

namespace {
constexpr SDeclArgument _adaChangedWidget[] = {{mdByIndex(0), "pwid"}};
constexpr SDeclTypeLink _adtlGameOptions2[] = {mdByIndex(1), mdByIndex(3), mdByIndex(4), mdByIndex(5)};
constexpr SDeclMember _admGameOptions2[] = {
  MD_MEMBER(CMSGameOptions2, ms_plwPlayerModel, mdByIndex(0)),
};
constexpr SDeclMember _admGraphicsOptions[] = {
  MD_MEMBER(CMSGraphicsOptions, ms_hmwResolution, mdByIndex(2)),
};
constexpr SDeclRecord _adrOptionScreens[] = {
  mdPointerType(0, "CWidget*", "CWidget"),
  MD_METHOD(1, CMSGameOptions2, JorrVoiceCheckbox_OnChange, "void", _adaChangedWidget),
  mdHandleType(2, "Handle<CWidget>", "CWidget"),
  MD_METHOD(3, CMSGameOptions2, Aux1_OnClick, "void"),
  MD_METHOD(4, CMSGameOptions2, ResetToDefaults_OnYes, "void"),
  MD_METHOD(5, CMSGameOptions2, PlayerModel_OnClick, "void"),
  mdStruct<CMSGraphicsOptions>("CMSGraphicsOptions").Base("CMenuScreen").Members(_admGraphicsOptions),
  mdStruct<CMSGameOptions2>("CMSGameOptions2").Base("CMenuScreen").Members(_admGameOptions2).Methods(_adtlGameOptions2),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Options/OptionScreens", _adrOptionScreens);
