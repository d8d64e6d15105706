#pragma once
// CAddPastChaptersWeaponsIterator: run over a world, gives an inventory the
// weapons whose pick-ups lie in the chapters a player has passed when it
// starts at a later chapter: those after the last chapter that took the
// weapons away (that one included) and before the target.

#include "Engine/Base/Memory/Handle.h"
#include "Engine/World/Passes/EntityIterator.h"

class CChapterInfoEntity;
class CPlayerInventory;
class CWorldInfoEntity;

class CAddPastChaptersWeaponsIterator : public CEntityIterator {
public:
  CWorldInfoEntity *it_pwieWorldInfo = nullptr;   // whose chapter chain is walked
  Handle<CChapterInfoEntity> it_henResetChapter;  // last weapon-losing chapter before the target
  Handle<CChapterInfoEntity> it_henTargetChapter;
  CPlayerInventory *it_ppiInventory = nullptr;    // filled; not owned

  CDataType *mdGetDataType(void) const override;
  void Visit(CEntity *pen) override;
};

// The weapons of the chapters before the target: the chain from the
// world's first chapter (a chapter that loses weapons first resets them to
// the starting set and empties the ammunition; every chapter adds its own),
// then the weapon pick-ups lying in the chapters passed.
void plrAddPastChaptersWeapons(CPlayerInventory &pi, CWorldInfoEntity *pwie, CChapterInfoEntity *penTarget);
