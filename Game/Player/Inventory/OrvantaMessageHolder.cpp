#include "Game/Player/Inventory/OrvantaMessageHolder.h"
#include "Game/Player/Inventory/OrvantaMessageData.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include <algorithm>

void COrvantaMessageHolder::Clear(void) {
  // Swapped out rather than cleared, so the array's memory goes too.
  std::vector<COrvantaTheme2>().swap(nmh_antThemes);
}

void COrvantaMessageHolder::OnDelete(COrvantaMessageHolder *pnmh) {
  if (pnmh != nullptr) pnmh->Clear();
}

void COrvantaMessageHolder::Reset(void) {
  static const char *const _astrThemes[NMH_THEME_COUNT] = {"Strategy", "Hints",      "Map", "Enemies",
                                                            "Weapons",  "Statistics", "Exit"};
  nmh_iMessageCreateAge = 1;
  Clear();
  nmh_antThemes.resize(NMH_THEME_COUNT);
  for (INDEX i = 0; i < NMH_THEME_COUNT; i++) {
    nmh_antThemes[i].nt_strName = _astrThemes[i];
    nmh_antThemes[i].nt_iLastViewed = -1;
  }
  nmh_bShowDefaultMessage = TRUE;
  nmh_bShowLevelMessage = TRUE;
  nmh_nmpDefaultMessage = OrvantaMessagePath();
  nmh_nmpLevelMessage = OrvantaMessagePath();
}

INDEX COrvantaMessageHolder::ThemeOfCategory(INDEX iCategory) {
  switch (iCategory) {
    case NMC_STRATEGY: return 0;
    case NMC_HINTS: return 1;
    case NMC_ENEMIES: return 3;
    case NMC_WEAPONS: return 4;
    default: conError("Unsupported orvanta message category!\n"); return 0;
  }
}

BOOL COrvantaMessageHolder::HasMessage(const CResource *pnmdMessage, INDEX iCategory) const {
  const INDEX iTheme = ThemeOfCategory(iCategory);
  if (iTheme >= (INDEX)nmh_antThemes.size()) return FALSE;
  for (const COrvantaMessage2 &nm : nmh_antThemes[iTheme].nt_anmMessages) {
    if (nm.nm_pnmdMessage.Get() == pnmdMessage) return TRUE;
  }
  return FALSE;
}

BOOL COrvantaMessageHolder::AddMessage(COrvantaMessageData *pnmd, OrvantaMessagePath &nmp, BOOL bRead) {
  if (pnmd == nullptr || pnmd->omd_ptrText.Get() == nullptr) {
    conError("Invalid orvanta message received!\n");
    return FALSE;
  }
  const INDEX iTheme = ThemeOfCategory(pnmd->omd_omcCategory);
  if (CODEGUARD_CHECK(iTheme >= (INDEX)nmh_antThemes.size())) return FALSE;
  std::vector<COrvantaMessage2> &anm = nmh_antThemes[iTheme].nt_anmMessages;
  for (const COrvantaMessage2 &nm : anm) {
    if (nm.nm_pnmdMessage.Get() == pnmd) return FALSE;
  }
  anm.push_back(COrvantaMessage2{Ptr<CResource>(pnmd), bRead, nmh_iMessageCreateAge});
  nmh_iMessageCreateAge++;
  nmp.nmp_iTheme = iTheme;
  nmp.nmp_iMessage = (INDEX)anm.size() - 1;
  nmh_bNewMessages = TRUE;
  return TRUE;
}

BOOL COrvantaMessageHolder::FindMessagePath(COrvantaMessageData *pnmd, OrvantaMessagePath &nmp) const {
  if (pnmd == nullptr || pnmd->omd_ptrText.Get() == nullptr) return FALSE;
  const INDEX iTheme = ThemeOfCategory(pnmd->omd_omcCategory);
  if (CODEGUARD_CHECK(iTheme < 0 || iTheme >= (INDEX)nmh_antThemes.size())) return FALSE;
  const std::vector<COrvantaMessage2> &anm = nmh_antThemes[iTheme].nt_anmMessages;
  for (size_t i = 0; i < anm.size(); i++) {
    if (anm[i].nm_pnmdMessage.Get() != pnmd) continue;
    nmp.nmp_iTheme = iTheme;
    nmp.nmp_iMessage = (INDEX)i;
    return TRUE;
  }
  return FALSE;
}

COrvantaMessage2 *COrvantaMessageHolder::GetMessage(INDEX iTheme, INDEX iMessage) {
  if (CODEGUARD_CHECK(iTheme < 0 || iTheme >= (INDEX)nmh_antThemes.size())) return nullptr;
  std::vector<COrvantaMessage2> &anm = nmh_antThemes[iTheme].nt_anmMessages;
  if (CODEGUARD_CHECK(iMessage < 0 || iMessage >= (INDEX)anm.size())) return nullptr;
  return &anm[iMessage];
}

INDEX COrvantaMessageHolder::GetLastViewed(INDEX iTheme) const {
  if (CODEGUARD_CHECK(iTheme < 0 || iTheme >= (INDEX)nmh_antThemes.size())) return -1;
  return nmh_antThemes[iTheme].nt_iLastViewed;
}

void COrvantaMessageHolder::SetLastViewed(INDEX iTheme, INDEX iMessage) {
  if (CODEGUARD_CHECK(iTheme < 0 || iTheme >= (INDEX)nmh_antThemes.size())) return;
  nmh_antThemes[iTheme].nt_iLastViewed = iMessage;
}

void COrvantaMessageHolder::CollectUnreadMessagesOfTheme(INDEX iTheme, COrvantaMessagePaths &anmp, BOOL bSort) const {
  if (CODEGUARD_CHECK(iTheme < 0 || iTheme >= (INDEX)nmh_antThemes.size())) return;
  const std::vector<COrvantaMessage2> &anm = nmh_antThemes[(size_t)iTheme].nt_anmMessages;
  for (size_t i = 0; i < anm.size(); i++) {
    if (anm[i].nm_bRead) continue;
    OrvantaMessagePath &nmp = anmp.Push();
    nmp.nmp_iTheme = iTheme;
    nmp.nmp_iMessage = (INDEX)i;
  }
  if (bSort) SortNewestFirst(anmp);
}

void COrvantaMessageHolder::CollectUnreadMessages(COrvantaMessagePaths &anmp, BOOL bSort) const {
  for (INDEX iTheme = 0; iTheme < (INDEX)nmh_antThemes.size(); iTheme++) {
    CollectUnreadMessagesOfTheme(iTheme, anmp, FALSE);
  }
  if (bSort) SortNewestFirst(anmp);
}

void COrvantaMessageHolder::SortNewestFirst(COrvantaMessagePaths &anmp) const {
  if (anmp.Count() < 2) return;
  const auto AgeOfPath = [this](const OrvantaMessagePath &nmp) -> SQUAD {
    if (nmp.nmp_iTheme < 0 || nmp.nmp_iTheme >= (INDEX)nmh_antThemes.size()) return -0x100000000LL;
    const std::vector<COrvantaMessage2> &anm = nmh_antThemes[(size_t)nmp.nmp_iTheme].nt_anmMessages;
    if (nmp.nmp_iMessage < 0 || nmp.nmp_iMessage >= (INDEX)anm.size()) return -0x100000000LL;
    return anm[(size_t)nmp.nmp_iMessage].nm_iCreateAge;
  };
  // Stable: messages of one age keep the holder's order.
  std::stable_sort(&anmp[0], &anmp[0] + anmp.Count(),
                   [&](const OrvantaMessagePath &a, const OrvantaMessagePath &b) { return AgeOfPath(a) > AgeOfPath(b); });
}
