#pragma once
// The parameters of how a puppet moves, is operated, handles objects,
// kicks and throws.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Game/Puppet/Entity/PuppetEnumerations.h"

struct CMovingAbilities {
  MoveAbilities ma_maMovingAbilities = MA_WALK;
  FLOAT ma_fAllowedHorAngleForMovingForward = 180.0f;
  FLOAT ma_fAllowedVertAngleForMovingForward = 180.0f;
  FLOAT ma_fHeadingAngleForMaxSteering = 45.0f;
  FLOAT ma_fPitchAngleForMaxSteering = 30.0f;
  BOOL ma_bSlowDownWhenGPIsInSteerR = FALSE;
  FLOAT ma_fPatrolingDeccelMultiplier = 1.0f;
  FLOAT ma_fPatrolingAccelMultiplier = 1.0f;
  FLOAT ma_fFlockingRange = 2.0f;
  FLOAT ma_fFlockingCacheTime = 3.0f;
  BOOL ma_bUseSteeringRadius = TRUE;
  FLOAT ma_fInitialSteerRadius = 10.0f;
  BOOL ma_bAdjustSteeringRadius = TRUE;
  BOOL ma_bSameVelocityAllDifficulties = FALSE;
};

struct CPuppetProjectileParams {
  FLOAT ppp_fProjectileDamageMultiplier = 1.0f;
  FLOAT ppp_fMinThrowPitchDeg = 30.0f;
  FLOAT ppp_fMaxThrowPitchDeg = 60.0f;
  FLOAT ppp_fMinThrowPitchDistance = 4.0f;
  FLOAT ppp_fMaxThrowPitchDistance = 20.0f;
  FLOAT ppp_fMinPredictRatio = 0.0f;
  FLOAT ppp_fMaxPredictRatio = 0.0f;
  FLOAT ppp_fMinUndershootRatio = 0.0f;
  FLOAT ppp_fMaxUndershootRatio = 0.0f;
};

struct COperatingParams {
  BOOL op_bPreferesTurningControl = FALSE;
  FLOAT op_fCameraOriginOffsetY = 0.0f;
  IDENT op_idOperatorSeat;
  BOOL op_bRequiresIgnition = FALSE;
};

// What the puppet can grab and carry, and how hard it throws.
struct CObjectManipulationParams {
  FLOAT omp_fMaxCarryingMass = 100.0f;
  FLOAT omp_fMinThrowVelocity = 5.0f;
  FLOAT omp_fMaxThrowVelocity = 20.0f;
  FLOAT omp_fMaxThrowVelocityMass = 10.0f;
  FLOAT omp_fMinGrabVelocity = 1.0f;
  FLOAT omp_fMaxGrabVelocity = 30.0f;
};

struct CObjectManipulation {
  CObjectManipulationParams om_ompNormal;
  CObjectManipulationParams om_ompOnProteins;  // under the protein power-up
};

// Whether a kick destroys the model of what it hits at once: never, when
// the model has health, or whenever the model can be destroyed at all.
enum ForcedModelDestruction : INDEX {
  FMD_NONE = 0,
  FMD_MODEL_HAS_HEALTH = 1,
  FMD_MODEL_CAN_BE_DESTROYED = 2,
};

struct CKickingAbilities {
  BOOL ka_bIsKicker = FALSE;
  BOOL ka_bAllowTrampling = FALSE;
  FLOAT ka_fKickedDamageMultiplier = 1.0f;
  BOOL ka_bKickAllPuppets = FALSE;
  FLOAT ka_fMaxKickedMass = -1.0f;               // below 0: any mass
  BOOL ka_bExplodeUponKick = FALSE;
  BOOL ka_bExplodeWhenCantKick = FALSE;
  FLOAT ka_fMinKickVelocityRatio = 0.25f;
  FLOAT ka_fMaxKickVelocityRatio = 1.0f;
  FLOAT ka_fMinKickPeriodPuppets = 1.0f;
  FLOAT ka_fMinKickPeriodNonPuppets = 1.0f;
  SLONG ka_slMinKickDamage = 5;
  SLONG ka_slMaxKickDamage = 30;
  FLOAT ka_fEnvDamageMultiplier = 1.0f;
  FLOAT ka_fKickImpulse = 1000.0f;
  FLOAT ka_fLaunchAngleH = 15.0f;
  FLOAT ka_fLaunchAngleV = 15.0f;
  ForcedModelDestruction ka_fmdForcedModelDestruction = FMD_NONE;  // what a kick does to a model
};
