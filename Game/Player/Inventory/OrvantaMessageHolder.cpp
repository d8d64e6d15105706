/*
 * Files assistant messages into themes by category, finds them again and lists the unread ones
 * newest first. A message is addressed by a path, the theme's index plus its index in that theme,
 * so paths hold only while the order of both arrays stays as it is. AddMessage stamps each new
 * record with a growing age, and the sorting relies on that age alone. Reset must have built the
 * themes before anything can be filed; after a bare Clear the lookups find nothing and additions
 * are refused.
 */
#include "Game/Player/Inventory/OrvantaMessageHolder.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include <algorithm>

void COrvantaMessageHolder::Clear(void) { nmh_antThemes.Clear(); }

void COrvantaMessageHolder::OnDelete(COrvantaMessageHolder *pnmh) {
  if (pnmh != nullptr) pnmh->Clear();
}

// Also run by the constructor. Themes are pushed in the order of OrvantaTheme because that value
// is used directly as the array index, so the name list and the enum must change together.
void COrvantaMessageHolder::Reset(void) {
  static const char *const _astrThemes[NMH_THEME_COUNT] = {"Strategy", "Hints",      "Map", "Enemies",
                                                            "Weapons",  "Statistics", "Exit"};
  nmh_iMessageCreateAge = 1;
  // The old themes have to go before the pushes below, or the seven new ones would land behind
  // them and every theme index would point at an old record.
  Clear();
  nmh_antThemes.SetAllocationStep(16);
  for (INDEX i = 0; i < NMH_THEME_COUNT; i++) nmh_antThemes.Push().nt_strName = _astrThemes[i];
  nmh_bShowDefaultMessage = TRUE;
  nmh_bShowLevelMessage = TRUE;
  nmh_nmpDefaultMessage = OrvantaMessagePath();
  nmh_nmpLevelMessage = OrvantaMessagePath();
}

// Category and theme numbers differ from the third on, since the map theme takes 2: NMC_ENEMY is 2
// but goes to NT_ENEMIES, 3. A plain cast would file enemies under the map.
INDEX COrvantaMessageHolder::ThemeOfCategory(INDEX iCategory) {
  switch (iCategory) {
    case NMC_STRATEGY: return NT_STRATEGY;
    case NMC_HINT: return NT_HINTS;
    case NMC_ENEMY: return NT_ENEMIES;
    case NMC_WEAPON: return NT_WEAPONS;
    default: conError("Unsupported orvanta message category!\n"); return NT_STRATEGY;
  }
}

// Compares resource pointers, not contents, and searches only the theme of the category passed in,
// so a message filed under another category is not found.
BOOL COrvantaMessageHolder::HasMessage(const CResource *pnmdMessage, INDEX iCategory) const {
  const INDEX iTheme = ThemeOfCategory(iCategory);
  if (iTheme >= nmh_antThemes.Count()) return FALSE;
  const COrvantaTheme2 &nt = nmh_antThemes[iTheme];
  for (INDEX i = 0; i < nt.nt_anmMessages.Count(); i++) {
    if (nt.nt_anmMessages[i].nm_nmdMessage.Get() == pnmdMessage) return TRUE;
  }
  return FALSE;
}

BOOL COrvantaMessageHolder::AddMessage(COrvantaMessageData *pnmd, OrvantaMessagePath &nmp, BOOL bRead) {
  if (pnmd == nullptr || pnmd->nmd_ptrText.Get() == nullptr) {
    conError("Invalid orvanta message received!\n");
    return FALSE;
  }
  const INDEX iTheme = ThemeOfCategory(pnmd->nmd_nmcCategory);
  // Only the upper bound needs a test, as ThemeOfCategory returns nothing below 0. It fails for a
  // holder that was cleared and not reset.
  if (CODEGUARD_CHECK(iTheme >= nmh_antThemes.Count())) return FALSE;
  COrvantaTheme2 &nt = nmh_antThemes[iTheme];
  if (nt.FindMessage(pnmd) >= 0) return FALSE;
  // In a fresh holder a first weapon message gets age 1 and the path (4, 0), and the counter moves
  // on to 2.
  const INDEX iMessage = nt.AddMessage(pnmd, bRead, nmh_iMessageCreateAge);
  // A counter read from a saved game may stand at the top already.
  if (nmh_iMessageCreateAge < 0x7FFFFFFF) nmh_iMessageCreateAge++;
  nmp.nmp_ntTheme = (OrvantaTheme)iTheme;
  nmp.nmp_iMessageIndex = iMessage;
  // Raised for messages added as read too.
  nmh_bNewMessages = TRUE;
  return TRUE;
}

// Makes the same checks as AddMessage but reports no error for a missing message or text. The path
// is written only on success.
BOOL COrvantaMessageHolder::FindMessagePath(COrvantaMessageData *pnmd, OrvantaMessagePath &nmp) const {
  if (pnmd == nullptr || pnmd->nmd_ptrText.Get() == nullptr) return FALSE;
  const INDEX iTheme = ThemeOfCategory(pnmd->nmd_nmcCategory);
  if (CODEGUARD_CHECK(iTheme >= nmh_antThemes.Count())) return FALSE;
  const INDEX iMessage = nmh_antThemes[iTheme].FindMessage(pnmd);
  if (iMessage < 0) return FALSE;
  nmp.nmp_ntTheme = (OrvantaTheme)iTheme;
  nmp.nmp_iMessageIndex = iMessage;
  return TRUE;
}

// The result points into the theme's own array, so it must not be kept past a Clear or Reset.
const COrvantaMessage2 *COrvantaMessageHolder::GetMessage(INDEX iTheme, INDEX iMessage) const {
  if (CODEGUARD_CHECK(iTheme < 0 || iTheme >= nmh_antThemes.Count())) return nullptr;
  const COrvantaTheme2 &nt = nmh_antThemes[iTheme];
  if (CODEGUARD_CHECK(iMessage < 0 || iMessage >= nt.nt_anmMessages.Count())) return nullptr;
  return &nt.nt_anmMessages[iMessage];
}

COrvantaMessage2 *COrvantaMessageHolder::GetMessage(INDEX iTheme, INDEX iMessage) {
  return const_cast<COrvantaMessage2 *>(static_cast<const COrvantaMessageHolder *>(this)->GetMessage(iTheme, iMessage));
}

INDEX COrvantaMessageHolder::GetLastViewed(INDEX iTheme) const {
  if (CODEGUARD_CHECK(iTheme < 0 || iTheme >= nmh_antThemes.Count())) return -1;
  return nmh_antThemes[iTheme].nt_iLastViewed;
}

// The message index is stored unchecked, so a reader has to allow for one outside the theme.
void COrvantaMessageHolder::SetLastViewed(INDEX iTheme, INDEX iMessage) {
  if (CODEGUARD_CHECK(iTheme < 0 || iTheme >= nmh_antThemes.Count())) return;
  nmh_antThemes[iTheme].nt_iLastViewed = iMessage;
}

// Paths are appended to what the array already holds, and bSort then reorders all of it, earlier
// entries included.
void COrvantaMessageHolder::CollectUnreadMessagesOfTheme(INDEX iTheme, COrvantaMessagePaths &anmp, BOOL bSort) const {
  if (CODEGUARD_CHECK(iTheme < 0 || iTheme >= nmh_antThemes.Count())) return;
  anmp.SetAllocationStep(16);
  const COrvantaTheme2 &nt = nmh_antThemes[iTheme];
  for (INDEX i = 0; i < nt.nt_anmMessages.Count(); i++) {
    if (nt.nt_anmMessages[i].nm_bRead) continue;
    OrvantaMessagePath &nmp = anmp.Push();
    nmp.nmp_ntTheme = (OrvantaTheme)iTheme;
    nmp.nmp_iMessageIndex = i;
  }
  if (bSort) SortNewestFirst(anmp);
}

void COrvantaMessageHolder::CollectUnreadMessages(COrvantaMessagePaths &anmp, BOOL bSort) const {
  for (INDEX iTheme = 0; iTheme < nmh_antThemes.Count(); iTheme++) {
    // Sorting is held back here so that one pass at the end orders the themes together.
    CollectUnreadMessagesOfTheme(iTheme, anmp, FALSE);
  }
  if (bSort) SortNewestFirst(anmp);
}

void COrvantaMessageHolder::SortNewestFirst(COrvantaMessagePaths &anmp) const {
  // Besides saving work, this keeps &anmp[0] below from being taken on an empty array.
  if (anmp.Count() < 2) return;
  // A path that leads nowhere counts as the oldest.
  const auto AgeOf = [this](const OrvantaMessagePath &nmp) -> SQUAD {
    const INDEX iTheme = nmp.nmp_ntTheme, iMessage = nmp.nmp_iMessageIndex;
    // The value lies below the whole 32-bit range, so even a record with the default age of -1
    // sorts ahead of a broken path. Ages 3, 7 and a broken path come out as 7, 3, broken.
    if (iTheme < 0 || iTheme >= nmh_antThemes.Count()) return -0x100000000LL;
    const COrvantaTheme2 &nt = nmh_antThemes[iTheme];
    if (iMessage < 0 || iMessage >= nt.nt_anmMessages.Count()) return -0x100000000LL;
    return nt.nt_anmMessages[iMessage].nm_iCreateAge;
  };
  // Stable, so messages of one age (read from a saved game) keep holder order.
  std::stable_sort(&anmp[0], &anmp[0] + anmp.Count(),
                   [&AgeOf](const OrvantaMessagePath &a, const OrvantaMessagePath &b) { return AgeOf(a) > AgeOf(b); });
}
