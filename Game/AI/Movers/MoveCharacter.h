#pragma once
// SMoveCharacter: a moving type, the way a brain moves its puppet for a
// while (an attack's mover, a tactic's). Content holds templates; a brain
// runs its own clone. Kinds add how they move.

#include "Engine/Base/Memory/Object.h"

class SMoveCharacter : public CObject {
public:
  FLOAT mc_fSpeedMultiplier = 1.0f;

  CDataType *mdGetDataType(void) const override;
  // A copy of the same kind, made with the engine's memory manager.
  virtual SMoveCharacter *Clone(void) const;
  // The puppet hit a wall; FALSE when the mover gives up.
  virtual BOOL OnWallHit(void) { return TRUE; }
};

// Deletes a moving type through its own kind; null is fine.
void aiDeleteMover(SMoveCharacter *pmc);
// A clone of the template, or null for none.
SMoveCharacter *aiCloneMover(const SMoveCharacter *pmc);
