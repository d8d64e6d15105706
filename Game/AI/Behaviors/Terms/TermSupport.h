#pragma once
// The links a validity term follows from the deciding brain of the
// selection data; each is null where a link on the way is missing.

#include "Engine/Base/Types.h"

struct CActionSelectionData;
class CEntity;
class CBrainEntity;
class CPuppetEntity;
class CFoeManagerEntity;

CBrainEntity *aiTermBrain(const CActionSelectionData &asd);
CPuppetEntity *aiTermPuppet(const CActionSelectionData &asd);
CFoeManagerEntity *aiTermFoeManager(const CActionSelectionData &asd);
// The foe manager's foe: the foe's brain.
CEntity *aiTermFoe(const CActionSelectionData &asd);
// The puppet of the foe's brain.
CPuppetEntity *aiTermFoePuppet(const CActionSelectionData &asd);
