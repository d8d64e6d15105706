#pragma once
// A world information for tests that need one outside a world: the real
// entity, made on the stack or as a member; tests that need another answer
// override only that.

#include "Game/Rules/WorldInfoEntity.h"

class CTestWorldInfo : public CWorldInfoEntity {};
