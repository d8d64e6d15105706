/*
 * Keeps the subtitles checkbox of the game options in step with another checkbox, and declares the
 * screen, its handlers and its player model member to the reflection. The declaration lets the
 * handlers be found by name.
 */
#include "Game/Menus/Screens/Options/OptionScreens.h"
#include "Game/Menus/Screens/Options/MenuCalls.h"
#include "Game/Menus/Widgets/Options/CheckboxWidget.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Base/Format/FormatArgs.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Declare/Declare.h"

// A null widget, or one that is no checkbox, trips the guard, and so does a missing
// "SubtitlesCheckbox"; either way nothing changes.
void CMSGameOptions2::UpdateSubtitlesOption(CWidget *pwidChanged) {
  const CCheckboxWidget *pcwChanged = dynamic_cast<const CCheckboxWidget *>(pwidChanged);
  if (CODEGUARD_CHECK(pcwChanged == nullptr)) return;
  CCheckboxWidget *pcwSubtitles = dynamic_cast<CCheckboxWidget *>(CWidget::FindChild(ms_pwidRoot, IDENT("SubtitlesCheckbox")));
  if (CODEGUARD_CHECK(pcwSubtitles == nullptr)) return;
  // Only the graying follows the changed box; the subtitles box's own check mark is not written
  // here.
  if (pcwChanged->wid_bChecked) pcwSubtitles->Ungray();
  else pcwSubtitles->Gray();
}

CDataType *CMSGameOptions2::mdGetDataType(void) const { return mdTypeOf<CMSGameOptions2>(); }

namespace {
constexpr SDeclArgument _adaChangedWidget[] = {{mdByIndex(0), "pwid"}};
// These are the numbers the records below carry, in which 2 is not used: 3 stands for
// Aux1_OnClick.
constexpr SDeclTypeLink _adtlGameOptions2[] = {mdByIndex(1), mdByIndex(3), mdByIndex(4), mdByIndex(5)};
// Record 0, the CWidget pointer, serves both this member and the argument of
// JorrVoiceCheckbox_OnChange.
constexpr SDeclMember _admGameOptions2[] = {
  MD_MEMBER(CMSGameOptions2, ms_plwPlayerModel, mdByIndex(0)),
};
constexpr SDeclRecord _adrOptionScreens[] = {
  mdPointerType(0, "CWidget*", "CWidget"),
  MD_METHOD(1, CMSGameOptions2, JorrVoiceCheckbox_OnChange, "void", _adaChangedWidget),
  MD_METHOD(3, CMSGameOptions2, Aux1_OnClick, "void"),
  MD_METHOD(4, CMSGameOptions2, ResetToDefaults_OnYes, "void"),
  MD_METHOD(5, CMSGameOptions2, PlayerModel_OnClick, "void"),
  mdStruct<CMSGameOptions2>("CMSGameOptions2").Base("CMenuScreen").Members(_admGameOptions2).Methods(_adtlGameOptions2),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Options/OptionScreens", _adrOptionScreens);
