#pragma once
// What the weapon-adjust mode edits of a weapon's parameter resource: the
// weapon model's placement in the view, its field of view and bobbing.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Vector.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/World/Properties/EntityParams.h"
#include "Game/Puppet/Tools/CharacterTool.h"

class CGraph;

class CWeaponParams {
public:
  Vector3f wp_vPosition = Vector3f(0, 0, 0);
  Vector3f wp_vRotation = Vector3f(0, 0, 0);  // heading, pitch, bank
  FLOAT wp_fFOV = 0.0f;
  FLOAT wp_fBobbingMultiplier = 1.0f;
  // Raised with every change so that the weapon model follows.
  ULONG wp_ulChangeCounter = 0;
};

// What the hands and the assistant use of a weapon's parameter file: the
// tool model the owner holds for the weapon in each hand, and the message
// the assistant gives about the weapon.
class CBaseWeaponParams : public CEntityParams {
public:
  Ptr<CCharacterTool> bwp_pctLeftHandTool;
  Ptr<CCharacterTool> bwp_pctRightHandTool;
  Ptr<CResource> bwp_pomdOrvantaMessage;
  // Aim assistance of the weapon: which ways the window widens, and its
  // angle in degrees over the target's distance (owned; null: the game's).
  BOOL bwp_bAutoaimingH = FALSE;
  BOOL bwp_bAutoaimingV = FALSE;
  CGraph *bwp_pgrAutoAimingAngle = nullptr;

  CBaseWeaponParams() = default;
  CBaseWeaponParams(const CBaseWeaponParams &) = delete;
  CBaseWeaponParams &operator=(const CBaseWeaponParams &) = delete;
  ~CBaseWeaponParams() override;
  CDataType *mdGetDataType(void) const override;
};
