/*
 * Closes the cheats dialog on Back and applies its chapter row. A change of the row arrives at
 * CurrentChapter_OnChange through the reflection table, which passes the widget on to
 * ApplyChapter.
 */
#include "Game/Menus/Screens/Options/CheatsScreen.h"
#include "Game/Menus/Widgets/Options/MultichoiceWidget.h"
#include "Game/Menus/Screens/Options/MenuCalls.h"
#include "Game/Rules/GameInfo/Cheats.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Declare/Declare.h"

BOOL CMSCheats2::DispatchEvent(INDEX iCommand, ULONG ulFlag) {
  return menDispatchOrCloseOnBack(*this, iCommand, ulFlag);
}

void CMSCheats2::ApplyChapter(CWidget *pwidChanged) {
  // The cast gives null for a null widget as well as for one of another class, so the guard below
  // covers both.
  const CMultichoiceWidget *pmw = dynamic_cast<const CMultichoiceWidget *>(pwidChanged);
  if (CODEGUARD_CHECK(pmw == nullptr)) return;
  // The row's position is used directly as the chapter number. If the reset reports failure, the
  // dialog stays open.
  if (gamCheatResetLevelToChapter(pmw->GetCurrentChoice())) Close(MC_OK);
}

CDataType *CMSCheats2::mdGetDataType(void) const { return mdTypeOf<CMSCheats2>(); }

namespace {
constexpr SDeclArgument _adaChapterRow[] = {{mdByIndex(0), "pwid"}};
constexpr SDeclTypeLink _adtlCheats2[] = {mdByIndex(1)};
constexpr SDeclRecord _adrCheatsScreen[] = {
  mdPointerType(0, "CWidget*", "CWidget"),
  MD_METHOD(1, CMSCheats2, CurrentChapter_OnChange, "void", _adaChapterRow),
  mdStruct<CMSCheats2>("CMSCheats2").Base("CMenuScreen").Methods(_adtlCheats2),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Options/CheatsScreen", _adrCheatsScreen);
