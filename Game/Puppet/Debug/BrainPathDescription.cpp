/*
 * Answers an empty path description, whatever marker and index are given.
 */
#include "Game/AI/Brains/BrainEntity.h"

CString CBrainEntity::GetPathDescription(CEntity *, INDEX) { return CString(); }
