// The hovercraft's drive: the root joint's constant targets when the
// mechanism is built, and every step the hull's friction, the jets' speeds
// and force limits, the heading and banking targets, and the jump.
#include "Game/PuppetKinds/Vehicles/Hovercraft/HovercraftPuppetEntity.h"
#include "Game/PuppetKinds/Vehicles/Hovercraft/HovercraftPuppetParams.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Joints/Kinds/HovercraftJoint.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <algorithm>
#include <cmath>

namespace {

constexpr FLOAT HOVERCRAFT_DEG_TO_RAD = MTH_PI / 180.0f;

}  // namespace

CHovercraftJoint *CHovercraftPuppetEntity::GetHovercraftJoint(void) const {
  return dynamic_cast<CHovercraftJoint *>(en_pjo);
}

BOOL CHovercraftPuppetEntity::SetCurrentMechanism(const IDENT &idMechanism, const IDENT &idCategory, ULONG ulFlags) {
  if (!CVehiclePuppetEntity::SetCurrentMechanism(idMechanism, idCategory, ulFlags)) return FALSE;
  if (en_pmch == nullptr || en_pbo == nullptr) return FALSE;
  // The jets carry it: the hull slides on whatever it touches.
  en_pbo->bo_fFrictionMultiplier = 0.0f;
  // The control law reports wrong parameters at every step; not here.
  const CHovercraftPuppetParams *phpp = PeekHovercraftParams();
  if (phpp == nullptr) return FALSE;
  CHovercraftJoint *pjo = GetHovercraftJoint();
  if (pjo == nullptr) {
    const CModelConfiguration *pmc = en_pre != nullptr ? en_pre->GetModelConfiguration() : nullptr;
    const CString strModel = pmc != nullptr ? pmc->GetFileName() : CString();
    conWriteLogF(LL_ERROR,
                 "ERROR: Hovercraft puppet model (%1), mechanism (%2), root joint doesn't exist or is not of "
                 "CHovercraftJoint class.",
                 strModel, CString(idMechanism.GetName()));
    return FALSE;
  }
  const CHovercraftPuppetParams &hpp = *phpp;
  const Matrix33f mI = en_pbo->GetInertiaTensor();
  const FLOAT fMass = en_pmch->GetMass();
  pjo->jo_jolHeadingLimit.SetMaxForce(hpp.hpp_fAngAccelH * HOVERCRAFT_DEG_TO_RAD * mI.m11);
  pjo->jo_jolBankingLimit.SetMaxForce(hpp.hpp_fAngAccelB * HOVERCRAFT_DEG_TO_RAD * mI.m22);
  pjo->jo_jolHeadingLimit.SetVelocity(0.0f);
  pjo->jo_jolBankingLimit.SetVelocity(hpp.hpp_fMaxBVelocity * HOVERCRAFT_DEG_TO_RAD);
  pjo->jo_jolBankingLimit.SetDesiredPosition(0.0f);
  pjo->jo_fMaxPropulsionJetForce = GetMaxAcceleration() * fMass;
  pjo->jo_fMaxSideJetForce = hpp.hpp_fSideAcceleration * fMass;
  pjo->SetPropulsionJetVelocity(0.0f);
  pjo->SetSideJetVelocity(0.0f);
  pjo->jo_fc = hpp.hpp_fSpringCoef * fMass;
  pjo->jo_fk = hpp.hpp_fDampingCoef * hpp.hpp_fSpringCoef * fMass;
  pjo->jo_idCategory = idCategory;
  return TRUE;
}

void CHovercraftPuppetEntity::LerpToDesiredVelocityAndLook(void) {
  if (en_pbo == nullptr || en_pmch == nullptr) return;
  CVehiclePuppetEntity::LerpToDesiredVelocityAndLook();
}

void CHovercraftPuppetEntity::TryToJump(const CHovercraftPuppetParams &hpp, CHovercraftJoint &jo,
                                        const Vector3f &vUp, const Vector3f &vVelocity) {
  if (!(en_vDesiredTempoAbs.y > 0.5f) || !jo.jo_bTouchingGround) return;
  const Time tmNow = prjGetCurrentTime();
  if (!(timToSeconds(tmNow - en_tmLastJump) > hpp.hpp_fMinJumpingPeriod)) return;
  if (!(Dot(vUp, Vector3f(0, 1, 0)) > std::cos(hpp.hpp_fMaxValidSlopeForJump * HOVERCRAFT_DEG_TO_RAD))) return;
  // Faster craft jump higher; one without a full speed (or next to none)
  // jumps at the least.
  const FLOAT fMaxSpeed = GetCurrentMaxSpeed();
  FLOAT fRatio = fMaxSpeed > 0.0f ? Length(vVelocity) / fMaxSpeed : 0.0f;
  if (!std::isfinite(fRatio)) fRatio = 0.0f;
  const FLOAT fJumpSpeed = hpp.hpp_fMinJumpVelocity + (hpp.hpp_fMaxJumpVelocity - hpp.hpp_fMinJumpVelocity) * fRatio;
  en_pbo->SetLinearVelocity(vVelocity + vUp * fJumpSpeed);
  en_tmLastJump = tmNow;
}

void CHovercraftPuppetEntity::LerpWithParams(CPuppetParams &ppp) {
  if (en_pbo == nullptr || en_pmch == nullptr) return;
  CHovercraftJoint *pjo = GetHovercraftJoint();
  if (pjo == nullptr) {
    conError("Can't find main hovercraft joint");
    return;
  }
  const CHovercraftPuppetParams &hpp = static_cast<const CHovercraftPuppetParams &>(ppp);
  const Quaternion q = en_pbo->GetAbsolutePlacement().q;
  const Vector3f vUp = hovUpAxisOf(q);
  const FLOAT fMass = en_pmch->GetMass();
  const Vector3f vVelocity = en_pbo->GetLinearVelocity();

  // On its back it grinds on its hull; upright the jets carry it.
  en_pbo->bo_fFrictionMultiplier = vUp.y < 0.0f ? 1.0f : 0.0f;

  // What it is asked for: drive (x right, z back) and heading turn.
  Vector3f vDrive(0, 0, 0);
  FLOAT fTurn = 0.0f;
  BOOL bTurnToLook = FALSE;
  const Vector3f vT = en_vDesiredTempoAbs;
  if (en_mtMoveType == MT_NONE || en_mtMoveType == MT_GOAL_POINT) {
    Vector3f vRotating;
    CalculateMovingAndRotatingRatios(vDrive, vRotating);
    fTurn = vRotating.x;
    if (!en_bAllowMovingForward && !en_bMovingForward) fTurn = -fTurn;
    const BOOL bBraking = en_bSlowingDownToReachGP || en_bBrakingToStopOnGP;
    pjo->jo_fMaxPropulsionJetForce = (bBraking ? GetMaxDeceleration() : GetMaxAcceleration()) * fMass;
  } else if (en_mtMoveType == MT_DESIRED_TEMPO_LOOK) {
    Vector3f vRotating;
    CalculateMovingAndRotatingRatios(vDrive, vRotating);
    fTurn = vRotating.x;
    bTurnToLook = TRUE;
    pjo->jo_fMaxPropulsionJetForce = GetMaxAcceleration() * fMass;
  } else if (en_mtMoveType == MT_DRIVE_STEER_LOOK) {
    vDrive.z = vT.z;
    if (hpp.pp_maMovingAbilities.ma_maMovingAbilities & MA_CANSTRAFEH) {
      vDrive.x = vT.x;
      bTurnToLook = TRUE;
    } else {
      fTurn = -vT.x;
    }
    // Backing up turns the other way, as a car does.
    if (vT.z > 0.0f) fTurn = -fTurn;
    pjo->jo_fMaxPropulsionJetForce = GetMaxAcceleration() * fMass;
  } else {
    return;
  }
  if (en_mtMoveType == MT_DESIRED_TEMPO_LOOK || en_mtMoveType == MT_DRIVE_STEER_LOOK) {
    TryToJump(hpp, *pjo, vUp, vVelocity);
  }

  // It turns slower the faster it goes forward: half at full speed.
  const Vector3f vFront = Normalize(q).Rotate(Vector3f(0, 0, -1));
  const FLOAT fForwardSpeed = Dot(vFront, vVelocity);
  const FLOAT fFactor = GetSpeedMultiplier();
  const FLOAT fMaxForward = hpp.hpp_fMaxVelForward * fFactor;
  const FLOAT fTurning = fMaxForward != 0.0f ? (fMaxForward - fForwardSpeed / 2.0f) / fMaxForward : 0.0f;
  const FLOAT fMaxHeadingSpeed = hpp.hpp_fMaxHVelocity * HOVERCRAFT_DEG_TO_RAD;
  FLOAT fHeadingSpeed = fMaxHeadingSpeed * fTurn * fTurning;
  // A full speed next to nothing would turn it beyond any number.
  if (!std::isfinite(fHeadingSpeed)) fHeadingSpeed = 0.0f;

  // The propulsion jet pushes along -z: forward is a negative drive.
  const FLOAT fPropulsion =
    vDrive.z < 0.0f ? -fMaxForward * vDrive.z : -(fFactor * hpp.hpp_fMaxVelBackward) * vDrive.z;

  pjo->SetSideJetVelocity(hpp.hpp_fMaxVelSide * fFactor * vDrive.x);
  pjo->jo_fMaxSideJetForce = (vDrive.x != 0.0f ? hpp.hpp_fSideAcceleration : hpp.hpp_fSideDecceleration) * fMass;

  // It leans into its turns and against its strafing.
  pjo->jo_jolBankingLimit.SetDesiredPosition(hpp.hpp_fMaxLeanBanking * HOVERCRAFT_DEG_TO_RAD *
                                             std::clamp(fTurn - vDrive.x, -1.0f, 1.0f));
  if (bTurnToLook) {
    pjo->jo_jolHeadingLimit.SetVelocity(fMaxHeadingSpeed);
    pjo->jo_jolHeadingLimit.SetDesiredPosition(en_vDesiredLookDirEul.x);
  } else {
    pjo->jo_jolHeadingLimit.SetVelocity(fHeadingSpeed);
  }
  pjo->SetPropulsionJetVelocity(fPropulsion);
  en_vVelocityLast = vVelocity;
  pjo->WakeIfTargetChanged();
}
