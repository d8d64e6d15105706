/*
 * Decides what a boot pass leaves alone, using a list of kept entity handles and the chapter order
 * known to the world information.
 */
#include "Engine/World/Passes/BootSelection.h"
#include "Engine/World/Entities/Entity.h"
#include "Game/Rules/WorldInfoEntity.h"

BOOL CBootKeepList::Contains(CEntity *pen) const {
  const Handle<CEntity> hen(pen);
  for (INDEX i = 0; i < bkl_ahenKept.Count(); i++) {
    if (bkl_ahenKept[i] == hen) return TRUE;
  }
  return FALSE;
}

BOOL bootKeepsEntity(CWorldInfoEntity *pwie, const CBootKeepList *pbkl, CEntity *pen) {
  // The list counts only in a reset to the current chapter; otherwise, or with either pointer
  // null, nothing is kept.
  if (pwie == nullptr || pbkl == nullptr || pwie->en_ewrtWorldResetingType != WRT_CURRENT_CHAPTER) return FALSE;
  return pbkl->Contains(pen);
}

BOOL bootIsChapterExcluded(CWorldInfoEntity *pwie, CChapterInfoEntity *penChapter, CChapterInfoEntity *penBooted) {
  return pwie != nullptr && pwie->IsChapterBefore(penChapter, penBooted);
}
