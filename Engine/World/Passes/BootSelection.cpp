#include "Engine/World/Passes/BootSelection.h"
#include "Engine/World/Entities/Entity.h"
#include "Game/Rules/WorldInfoEntity.h"

static const SWorldResetEntry *_awreResetTable = nullptr;
static INDEX _ctResetEntries = 0;

BOOL CBootKeepList::Contains(CEntity *pen) const {
  const Handle<CEntity> hen(pen);
  for (INDEX i = 0; i < bkl_ahenKept.Count(); i++) {
    if (bkl_ahenKept[i] == hen) return TRUE;
  }
  return FALSE;
}

void wldSetWorldResetTable(const SWorldResetEntry *awre, INDEX ctEntries) {
  _awreResetTable = awre;
  _ctResetEntries = awre != nullptr ? ctEntries : 0;
}

const SWorldResetEntry *wldGetWorldResetEntry(INDEX iReset) {
  if (iReset < 0 || iReset >= _ctResetEntries) return nullptr;
  return &_awreResetTable[iReset];
}

BOOL bootKeepsEntity(CWorldInfoEntity *pwie, const CBootKeepList *pbkl, CEntity *pen) {
  if (pwie == nullptr || pbkl == nullptr || pwie->GetResetKind() != WORLD_RESET_KEEPING) return FALSE;
  const SWorldResetEntry *pwre = wldGetWorldResetEntry(pwie->GetCurrentResetIndex());
  return pwre != nullptr && pwre->wre_ulSecond == 0 && pbkl->Contains(pen);
}

BOOL bootIsChapterExcluded(CWorldInfoEntity *pwie, CChapterInfoEntity *penChapter, CChapterInfoEntity *penBooted) {
  return pwie != nullptr && pwie->IsChapterExcludedFromBooting(penChapter, penBooted);
}
