#pragma once
// Records that a puppet, its properties and its parameters hold and that
// the operations of movement, tools, rides and AI fill in. Each begins with
// its name, so that it reads from and writes to text by that name; a file
// member these records do not know is skipped as any unknown member.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Game/Puppet/Params/PuppetAttackRecords.h"

class CEntity;

// Entities a puppet keeps together (riders, near puppets).
typedef CStaticStackArray<Handle<CEntity>> CEntityArray;

// Per-instance decisions of a puppet's AI (its moments).
struct CMomentHandler {
  IDENT mh_idName;
};

// Changes a puppet's velocity inside areas of the level.
struct CAreaVelocityAdjuster {
  IDENT ava_idName;
  FLOAT ava_fSpeedMultiplier = 1.0f;
};

// A character tool attached to the puppet, one it wants to hold, and how a
// tool's animations relate to the puppet's.
struct CAttachedCharacterTool {
  IDENT act_idName;
};
struct CDesiredCharacterTool {
  IDENT dct_idName;
  Handle<CEntity> dct_henPickedEntity;  // the entity picked from the world, or none
};
struct CToolAnimRelation {
  IDENT tar_idName;
};
