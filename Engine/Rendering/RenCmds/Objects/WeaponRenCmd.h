#pragma once
// The first-person weapon's commands: CWeaponRenCmd draws it at its owner's
// view placement late in the view (after the translucent stage), and its
// depth twin (CWeaponDepthRenCmd, DepthRenCmd.h) lays down its depth first
// in the prepass. How a weapon finds its owner's view and draws itself is
// the weapons' code, installed as the weapon renderer at start-up.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Algebra/Matrix.h"
#include "Engine/Rendering/RenCmds/Commands/RenCmd.h"

class CBaseWeaponEntity;

#define REN_WEAPON_KEY 0x88000UL

class CWeaponRenCmd : public CRenCmd {
public:
  CBaseWeaponEntity *wrc_penWeapon = nullptr;
  // The weapon renderer with the depth-only flag off.
  void Execute(void) override;
};

// Draws a weapon in first person before the eye placement of the view
// being drawn (nothing without an owner); bDepthOnly draws its depth only.
typedef void (*FRenderWeapon)(CBaseWeaponEntity *penWeapon, const Matrix34f &mEye, BOOL bDepthOnly);
// Installs the renderer (null: weapons draw nothing); returns the old one.
FRenderWeapon renSetWeaponRenderer(FRenderWeapon pfRender);
FRenderWeapon renGetWeaponRenderer(void);

// The eye placement (view to world) of the view a command was made in; of
// the view being drawn when it has none.
Matrix34f renGetCommandEye(const CRenCmd *prc);

// Makes the weapon's command (key REN_WEAPON_KEY, distance 0) and its depth
// command (REN_WEAPON_DEPTH_KEY, distance -10, linked to the first) in the
// view being built and submits both; returns the first.
CWeaponRenCmd *renAddWeaponCommands(CBaseWeaponEntity *penWeapon);
