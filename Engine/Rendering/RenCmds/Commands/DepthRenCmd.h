#pragma once
// Depth commands: what the depth prepass draws. Each object that takes part
// has one in its view's second list (the depth list), linked to the command
// it renders for; the prepass command sorts that list and executes it into a
// leased GFX_R16F texture that later passes read while it is available.

#include "Engine/Base/Types.h"
#include "Engine/Rendering/RenCmds/Commands/DepthPrepass.h"
#include "Engine/Rendering/RenCmds/Commands/RenCmd.h"

class CObjRenCmd;
class CBaseWeaponEntity;

// The base of depth commands: activated into the view's second list.
class CDepthRenCmd : public CRenCmd {
public:
  // Sorted by the linked command's key and distance instead of its own.
  BOOL drc_bSortAsLinked = TRUE;
  CRenCmd *drc_prcLinked = nullptr;

  // Activates the command into the current view's second list.
  void ActivateDepth(void);
  void Execute(void) override = 0;
};

// The depth of one object: drawn through the object's occlusion decision.
class CObjDepthRenCmd : public CDepthRenCmd {
public:
  CObjRenCmd *odc_porcObject = nullptr;
  // Links the command to its object command (both ways).
  void Link(CObjRenCmd *porc);
  void Execute(void) override;
};

// The depth of the first-person weapon: sorts first in its key (distance
// -10), drawn by the weapon renderer (WeaponRenCmd.h) with the depth-only
// flag.
#define REN_WEAPON_DEPTH_KEY 0x30000UL
#define REN_WEAPON_DEPTH_DISTANCE (-10.0f)
class CWeaponDepthRenCmd : public CDepthRenCmd {
public:
  CBaseWeaponEntity *wdc_penWeapon = nullptr;
  // Sort key 0x30000, distance -10, sorted by itself.
  CWeaponDepthRenCmd();
  void Execute(void) override;
};

// The prepass itself (sort key RCK_DEPTHPREPASS) and its closing command
// (RCK_DEPTHPREPASS2), which ends the depth texture's availability.
class CDepthPrepassCmd : public CRenCmd {
public:
  void Execute(void) override;
};

// The depth list's order: low 24 bits of the key, then distance (nearest
// first); a sort-as-linked command compares through its linked command.
BOOL renDepthCmdRunsBefore(const CRenCmd *prcA, const CRenCmd *prcB);
void renSortDepthList(CRenCmdList &lrc);
