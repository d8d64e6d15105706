#pragma once
// CActionSelectionData: the values every decision of a brain reads. The
// brain refills it at each AI moment and each moving step; between refills
// it keeps the last values, which terms, actions and movers read.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Game/AI/Behaviors/BehaviorEnums.h"

class CEntity;
class CCharacterState;
class CCustomBehaviorArea;
class CBehaviorAction;

struct CActionSelectionData {
  CEntity *asd_pbenCharacterBrain = nullptr;  // the deciding brain, not owned
  IDENT asd_idState;
  IDENT asd_idAIMoment;
  IDENT asd_idCurrentArea;  // empty without a current area
  // These point into the shared behaviour resource.
  CCharacterState *asd_pcbaCurrentState = nullptr;
  CCustomBehaviorArea *asd_pcbaCurrentArea = nullptr;
  CBehaviorAction *asd_pbaSelectedAction = nullptr;
  FLOAT asd_fAreaRatio = 0.0f;          // 1 at the inner edge, 0 at the outer bound
  FLOAT asd_fFoeDistance = 0.0f;        // metres; -1 without a foe
  FLOAT asd_fDistanceRatio = 0.0f;      // foe distance over the active range
  FLOAT asd_fInnerAreaDistance = 0.0f;
  FLOAT asd_fAreaDistance = 0.0f;
  FLOAT asd_fOuterAreaDistance = 3e38f;
  FLOAT asd_fHealthRatio = 0.0f;
  FLOAT asd_fRnd = 0.0f;  // what the weighted choice draws against
  DipContent asd_dcDipContent = DC_LAND;
};
