/*
 * Picks the message holder the browser works on and writes the unread counts into the tab
 * captions. UpdateThemeCaption finds a tab's button by theme index, has CollectThemeEntries count
 * the unread messages, then sets the translated name with that count. The type's registration with
 * the reflection system closes the code.
 */
#include "Game/Menus/Screens/Assistant/OrvantaScreen.h"
#include "Game/Menus/Widgets/Text/ButtonWidget.h"
#include "Engine/Core/Translation/Translation.h"
#include "Game/Player/Inventory/OrvantaMessageHolder.h"
#include "Game/Instance/ProjectInstance.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRelations.h"

INDEX CMSOrvanta2::CollectThemeEntries(INDEX iTheme) const {
  if (or_pnmhMessages == nullptr || iTheme < 0 || iTheme >= or_pnmhMessages->nmh_antThemes.Count()) return 0;
  COrvantaMessagePaths anmp;
  or_pnmhMessages->CollectUnreadMessagesOfTheme(iTheme, anmp, FALSE);
  return anmp.Count();
}

void CMSOrvanta2::UpdateThemeCaption(INDEX iTheme) {
  if (CODEGUARD_CHECK(or_pnmhMessages == nullptr)) return;
  // One index serves two separate arrays, so it must lie within both.
  if (CODEGUARD_CHECK(iTheme < 0 || iTheme >= or_pnmhMessages->nmh_antThemes.Count() ||
                      iTheme >= (INDEX)or_ahwidThemeButtons.size())) {
    return;
  }
  CWidget *pwid = or_ahwidThemeButtons[(size_t)iTheme].Get();
  if (CODEGUARD_CHECK(pwid == nullptr || !mdIsDerivedFrom(pwid->mdGetDataType(), mdTypeOf<CButtonWidget>()))) return;
  const INDEX ctEntries = CollectThemeEntries(iTheme);
  CString strCaption = strTranslate(or_pnmhMessages->nmh_antThemes[iTheme].nt_strName);
  // Three unread messages add " (3)" to the name; with none the name stands alone.
  if (ctEntries > 0) strCaption += CString::PrintF(" (%1)", ctEntries);
  static_cast<CButtonWidget *>(pwid)->SetText(strCaption);
}

COrvantaMessageHolder *CMSOrvanta2::GetMessageHolder(void) {
  // Tested before the project instance, so the copy is available without a running game. The
  // screen owns it, so the pointer must not outlive the screen.
  if (ms_bEndOfGame) return &ms_nmhEndOfGameCopy;
  CProjectInstance *ppi = prjGetProjectInstance();
  if (CODEGUARD_CHECK(ppi == nullptr)) return nullptr;
  return ppi->GetActiveOrvantaMessageHolder();
}

CDataType *CMSOrvanta2::mdGetDataType(void) const { return mdTypeOf<CMSOrvanta2>(); }

namespace {
constexpr SDeclRecord _adrOrvantaScreen[] = {
  mdStruct<CMSOrvanta2>("CMSOrvanta2").Base("CMenuScreen"),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Screens/Assistant/OrvantaScreen", _adrOrvantaScreen);
