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
};
