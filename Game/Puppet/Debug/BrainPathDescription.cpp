#include "Game/AI/BrainEntity.h"

CString CBrainEntity::GetPathDescription(CEntity *, INDEX) { return CString(); }
