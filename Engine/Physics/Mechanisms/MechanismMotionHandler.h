#pragma once
// The mechanism's motion handler makes a model's skeleton follow the parts
// of its mechanism: every bone named like a part takes that part's placement
// relative to its parent part (the renderable for the root). Right after
// the handler is made the change blends in over mmh_fLerpDuration seconds,
// each bone moving from its animated placement to the physical one.
//
// While its matching switch mmh_bEvaluatingAnim is set (phyMatchPhysicsToAnim
// reading the animated pose) it leaves the pose alone.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Model/Animation/MotionHandler.h"

class CDataType;
class CMechanism;
class CMechanismPart;

class CMechanismMotionHandler : public CMotionHandler {
public:
  CMechanism *mmh_pmchMechanism = nullptr;  // owns the handler
  Time mmh_timStartTime = {0};              // simulation time of creation
  BOOL mmh_bEvaluatingAnim = FALSE;         // the matching switch
  FLOAT mmh_fLerpDuration = 0.2f;           // seconds of blending in

  CDataType *mdGetDataType(void) const override;

  // Overwrites the bones that have a part of the same name with the parts'
  // placements (blended while the lerp runs); TRUE when a bone changed.
  // Needs positions, rotations and lengths for every bone.
  BOOL AdjustQuery(CEvaluationQuery &eq) override;

  // How far the blend has come: 1 once the lerp time is over (at once when
  // it is not above 0), 0 at creation.
  FLOAT GetBlendFactor(void) const;
  // The mechanism's first part of that name, or null.
  CMechanismPart *FindPart(const IDENT &idName) const;
  // The part's parent part, or null when its parent index names none.
  CMechanismPart *GetParentPart(const CMechanismPart &mp) const;
};
