#pragma once
// Which entities a boot pass leaves alone. A reset of the world to a chapter
// boots the entities of that chapter, except those of the chapters before it
// in the main chain; a reset to the current chapter also leaves alone the
// entities that the stored record of that chapter keeps down.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CChapterInfoEntity;
class CEntity;
class CWorldInfoEntity;

// The entities a reset keeps as they are.
class CBootKeepList {
public:
  CStaticStackArray<Handle<CEntity>> bkl_ahenKept;

  BOOL Contains(CEntity *pen) const;
};

// Whether the boot pass of the running reset leaves the entity as it is: a
// reset to the current chapter and the entity on the keep list.
BOOL bootKeepsEntity(CWorldInfoEntity *pwie, const CBootKeepList *pbkl, CEntity *pen);
// Whether the chapter stays down while the booted chapter boots: it lies
// before it in the main chain (FALSE without a world information).
BOOL bootIsChapterExcluded(CWorldInfoEntity *pwie, CChapterInfoEntity *penChapter, CChapterInfoEntity *penBooted);
