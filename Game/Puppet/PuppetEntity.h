#pragma once
// CPuppetEntity: the base of every character. What the entity framework
// reads of it: whether the puppet lives (bit 16 of its flag word, which is
// also what shows its health bar); what the renderer reads: its health, its
// parameters and the colour of its health bar; and its view.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Game/Puppet/PuppetParams.h"

// Set while the puppet lives; its health bar is shown.
#define PUF_ALIVE (1UL << 16)

class CPuppetEntity : public SBaseEntity {
public:
  ULONG pu_ulFlags = 0;
  INDEX pu_iHealth = 0;
  INDEX pu_iMaxHealth = 0;
  Ptr<CPuppetParams> en_pppPuppetParams;  // may be null

  CDataType *mdGetDataType(void) const override;
  BOOL TestFlag16(void) const { return (pu_ulFlags & PUF_ALIVE) != 0; }
  INDEX GetHealth(void) const { return pu_iHealth; }
  INDEX GetMaxHealth(void) const { return pu_iMaxHealth; }
  // The colour of the fill of its health bar.
  virtual COLOR GetHealthBarColor(void) const { return 0xFFFF0000UL; }
  // Renders the view from the puppet into the current draw port: the
  // puppet becomes the viewer entity for the frame.
  void RenderView(void);
  // The two states a dead puppet reaches after its death operations: its
  // corpse removed, or hidden. Searches for puppets skip both.
  virtual BOOL IsRemovedAfterDeath(void) const { return FALSE; }
  virtual BOOL IsHiddenAfterDeath(void) const { return FALSE; }
};
