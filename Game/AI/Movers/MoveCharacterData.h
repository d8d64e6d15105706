#pragma once
// CMoveCharacterData: the brain's snapshot for its mover, refreshed at the
// start of every moving step.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Vector.h"
#include "Engine/Base/Memory/Handle.h"

class CBrainEntity;
class CPuppetEntity;

struct CMoveCharacterData {
  Handle<CBrainEntity> mcd_henBrain;
  Handle<CPuppetEntity> mcd_henFoe;  // the foe's puppet, null without a foe
  Vector3f mcd_vBrain = Vector3f(0, 0, 0);
  Vector3f mcd_vLastSeenFoe = Vector3f(0, 0, 0);
  BOOL mcd_bFoeSeenOnLastTest = FALSE;
  FLOAT mcd_fMovePeriod = 0.0f;  // seconds
};

// Registered for data that names it; it carries nothing.
struct SDynamicMoveData {};
