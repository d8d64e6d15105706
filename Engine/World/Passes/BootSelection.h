#pragma once
// Which entities a boot pass leaves alone. A reset of the world to a chapter
// boots the entities of that chapter; a reset of kind 2 keeps the entities on
// its keep list as they are, unless the running reset's entry in the
// engine's reset table asks for every entity (its second word set). The game
// rules install their reset table; without one no entry asks anything.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CChapterInfoEntity;
class CEntity;
class CWorldInfoEntity;

// The reset kind whose keep list the boot pass honours.
#define WORLD_RESET_KEEPING 2

// One entry of the engine's reset table.
struct SWorldResetEntry {
  ULONG wre_ulFirst;
  ULONG wre_ulSecond;  // set: the reset boots entities on the keep list too
};

// The entities a reset keeps as they are.
class CBootKeepList {
public:
  CStaticStackArray<Handle<CEntity>> bkl_ahenKept;

  BOOL Contains(CEntity *pen) const;
};

// Installs the reset table (the caller keeps it; null and 0 remove it).
void wldSetWorldResetTable(const SWorldResetEntry *awre, INDEX ctEntries);
// The entry at the index, or null outside the table.
const SWorldResetEntry *wldGetWorldResetEntry(INDEX iReset);

// Whether the boot pass of the reset leaves the entity as it is.
BOOL bootKeepsEntity(CWorldInfoEntity *pwie, const CBootKeepList *pbkl, CEntity *pen);
// Whether the chapter stays down while the booted chapter boots (the
// world-info entity's answer; FALSE without one).
BOOL bootIsChapterExcluded(CWorldInfoEntity *pwie, CChapterInfoEntity *penChapter, CChapterInfoEntity *penBooted);
