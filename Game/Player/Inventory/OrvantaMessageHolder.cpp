#include "Game/Player/Inventory/OrvantaMessageHolder.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"

void COrvantaMessageHolder::Reset(void) {
  static const char *const _astrThemes[NMH_THEME_COUNT] = {"Strategy", "Hints",      "Map", "Enemies",
                                                            "Weapons",  "Statistics", "Exit"};
  nmh_iMessageCreateAge = 1;
  Clear();
  nmh_antThemes.resize(NMH_THEME_COUNT);
  for (INDEX i = 0; i < NMH_THEME_COUNT; i++) nmh_antThemes[i].nt_strName = _astrThemes[i];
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
    default: conLog("Unsupported orvanta message category!\n"); return 0;
  }
}

BOOL COrvantaMessageHolder::HasMessage(const CResource *pnmdMessage, INDEX iCategory) const {
  const INDEX iTheme = ThemeOfCategory(iCategory);
  if (CODEGUARD_CHECK(iTheme >= (INDEX)nmh_antThemes.size())) return TRUE;
  for (const COrvantaMessage2 &nm : nmh_antThemes[iTheme].nt_anmMessages) {
    if (nm.nm_pnmdMessage.Get() == pnmdMessage) return TRUE;
  }
  return FALSE;
}
