#pragma once
// CPuppetEntity: the base of every character. What the entity framework
// reads of it: whether the puppet lives (bit 16 of its flag word).

#include "Engine/Base/Types.h"
#include "Engine/World/Entities/SBaseEntity.h"

// Set while the puppet lives.
#define PUF_ALIVE (1UL << 16)

class CPuppetEntity : public SBaseEntity {
public:
  ULONG pu_ulFlags = 0;

  CDataType *mdGetDataType(void) const override;
  BOOL TestFlag16(void) const { return (pu_ulFlags & PUF_ALIVE) != 0; }
  // The two states a dead puppet reaches after its death operations: its
  // corpse removed, or hidden. Searches for puppets skip both.
  virtual BOOL IsRemovedAfterDeath(void) const { return FALSE; }
  virtual BOOL IsHiddenAfterDeath(void) const { return FALSE; }
};
