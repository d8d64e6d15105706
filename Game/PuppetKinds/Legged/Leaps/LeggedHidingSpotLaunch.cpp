// The end of a launch onto a hiding spot: a contact with static geometry
// inside the reserved spot's room puts the puppet on the spot; leaving the
// spot sends its brain looking for the next one.
#include "Game/PuppetKinds/Legged/Leaps/LeapSupport.h"
#include "Game/PuppetKinds/Legged/Leaps/HidingSpotVolume.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Movers/HidingSpots/LookingForHidingSpot.h"
#include "Game/AI/Navigation/HidingSpots/HidingSpot.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Game/WorldObjects/StaticModels/StaticModelEntity.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/QuaternionAngles.h"
#include "Engine/Base/Math/Numeric/ScalarFunctions.h"
#include "Engine/Physics/Collision/Contacts.h"
#include "Engine/Physics/Hulls/Hull.h"
#include "Engine/World/Simulation/SimulationTime.h"
#include <typeinfo>

namespace {
// The pause on a spot before the launch behaviours act again.
constexpr FLOAT LGD_PAUSE_ON_SPOT = 1.0f;
// The mover stays until it is replaced.
constexpr FLOAT LGD_MOVER_FOR_GOOD = -1.0f;
}  // namespace

void CLeggedPuppetEntity::OnHidingSpotLaunchContact(const SContactNotification &cn) {
  // Only the level's static geometry carries spots; props and puppets
  // passing through the spot's room do not count.
  CEntity *penOther = cn.cn_phuOther->GetOwner();
  if (penOther == nullptr || typeid(*penOther) != typeid(CStaticModelEntity)) return;
  const CHidingSpot *phs = en_phsReservedHidingSpot;
  if (CODEGUARD_CHECK(phs == nullptr)) return;
  if (!lgdIsInHidingSpotVolume(*phs, cn.cn_vPoint)) return;
  ArriveOnHidingSpot();
}

void CLeggedPuppetEntity::ArriveOnHidingSpot(void) {
  en_tmLaunchEndTime = prjGetCurrentTime() + simSecondsToTime(LGD_PAUSE_ON_SPOT);
  SetState(LPS_ON_HIDING_SPOT);
  SetLinearVelocity(0.0f, 0.0f, 0.0f);
  SetLookTarget(nullptr);
  en_bLookAhead = FALSE;
  const CHidingSpot *phs = en_phsReservedHidingSpot;
  if (phs != nullptr && phs->hs_hstHidingSpotType == HST_LEDGE) {
    EnableAutoAnimations();
    return;
  }
  // On a wall or column the puppet keeps its own position and orientation,
  // only its rotation is rebuilt from its angles.
  const QuatVect qv = GetPlacement();
  Vector3f vAngles = mthQuaternionToAngles(qv.q);
  vAngles.x = mthWrapAngle(vAngles.x);
  SetPlacement(QuatVect(mthAnglesToQuaternion(vAngles), qv.v));
  en_vDesiredLookDirEul = vAngles;
  EnableAutoAnimations();
  PlayPoseChangeAnimation(en_fLastJointVelocity, en_ppPuppetPose, PP_FLY, FALSE);
  en_ppPuppetPose = PP_FLY;
}

void CLeggedPuppetEntity::LeaveHidingSpot(void) {
  CBrainEntity *pbr = GetBrain();
  if (pbr == nullptr) return;
  CMCLookingForHidingSpot *pmc = new (mdTypeOf<CMCLookingForHidingSpot>()) CMCLookingForHidingSpot;
  pmc->mc_bLookAtFoe = FALSE;
  pbr->SetForcedMover(pmc, LGD_MOVER_FOR_GOOD);
  aiDeleteMover(pmc);
}
