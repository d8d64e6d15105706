#pragma once
// The game's surface material: the physical attributes plus what the game
// entities read of a surface: how steep a jump may start, movement speed,
// the damage its surface and its content deal, and the schemes that pick
// hit effects, sounds and decals.

#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Physics/Materials/MaterialAttributes.h"
#include "Engine/Rendering/Decals/DecalSchemes.h"
#include "Engine/Effects/Particles/ParticleScheme.h"
#include "Engine/Sound/Schemes/SoundScheme.h"
#include "Game/Puppet/Damage/DamageTypes.h"

class CJorrMaterial : public CMaterialAttributes {
public:
  FLOAT sm_fJumpSlope = 45.0f;                 // steepest ground to jump from, degrees
  FLOAT sm_fJumpSlopeCos;                      // its cosine, derived
  FLOAT sm_fAutoJumpHeightBooster = 1.0f;
  FLOAT sm_fMovementSpeedMultiplier = 1.0f;
  BOOL sm_bApplySpeedMultiplierOnPlayersOnly = FALSE;
  FLOAT sm_fSurfaceDamagePeriod = 1.0f;
  FLOAT sm_fSurfaceDamageDelay = 1.0f;
  SLONG sm_slSurfaceDamage = 0;
  EDamageType sm_dtSurfaceDamageType = DMT_NONE;
  FLOAT sm_fContentDamagePeriod = 1.0f;
  FLOAT sm_fContentDamageDelay = 1.0f;
  SLONG sm_slContentDamage = 1;
  EDamageType sm_dtContentDamageType = DMT_NONE;
  BOOL sm_bApplyDamageOnPlayersOnly = FALSE;
  INDEX sm_iEveryNthBulletCreatesEffect = 1;
  // The particle scheme of hit effects, and the sound scheme of hit sounds.
  Ptr<CParticleScheme> sm_ppsParticleScheme;
  Ptr<CSoundScheme> sm_pssSoundScheme;
  FLOAT sm_fFirePropagationSpeed = 1.0f;
  Ptr<CDecalScheme> sm_pssDecalScheme;         // decal scheme of hit marks

  CJorrMaterial();
  CDataType *mdGetDataType(void) const override;
  // The climb-slope cosine of the attributes, then the jump-slope cosine.
  void mdPostChange(void);
  void mdPostRead(void);
};

// The service "Material": the file type of ".mat" files while it runs.
void svcStartMaterial(void);
void svcStopMaterial(void);
