#pragma once
// The repair of a placed volume's primitive shape read from a world file or
// a saved game: a kind outside the shapes is a box, the placed default, and
// sizes that are not finite take 1, the default of every size. Each repair
// is logged once per class and member.

#include "Engine/Physics/Hulls/PrimitiveDesc.h"

void lgcRepairPrimitiveShape(CPrimitiveDesc &pd, const char *strClass, const char *strMember);
