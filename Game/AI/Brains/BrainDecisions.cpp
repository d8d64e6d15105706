// What the brain decides at AI moments. The decisions come with the
// character behaviours; until then no moment is handled by name and no
// action is selected.
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/Project/ProjectGame.h"

BOOL CBrainEntity::HandleAIMoment(const IDENT &) { return FALSE; }
BOOL CBrainEntity::SelectAction(void) { return FALSE; }
void CBrainEntity::FillActionSelectionData(void) { en_asd.asd_tmFilled = prjGetCurrentTime(); }
