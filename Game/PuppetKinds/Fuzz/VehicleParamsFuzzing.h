#pragma once
// Vehicle parameters (a CPuppetParams of any kind, as an ".ep" file holds
// it) read from outside bytes through the metadata reader, for the fuzz
// entry point and the test that runs it. Whatever class the bytes hold,
// each ground vehicle (hovercraft, wheeled vehicle, rolling ball) is made
// with them on the floor world of the legged entry and stepped 100 times
// at 0.01 s, OnStep and then the physics, driven and steered as a generator
// seeded by the bytes picks (parameters of another class take the kind's
// invalid-parameter path). Every tuning value read is a number, and every
// placement and velocity stays finite. The aircraft and the turret have
// entries of their own.

#include "Game/PuppetKinds/Fuzz/LeggedPuppetFuzzing.h"
#include "Game/PuppetKinds/Fuzz/SeatRecordFuzzing.h"
#include "Game/PuppetKinds/Vehicles/Hovercraft/HovercraftPuppetEntity.h"
#include "Game/PuppetKinds/Vehicles/Hovercraft/HovercraftPuppetParams.h"
#include "Game/PuppetKinds/Vehicles/RollingBall/RollingBallPuppetEntity.h"
#include "Game/PuppetKinds/Vehicles/RollingBall/RollingBallPuppetParams.h"
#include "Game/PuppetKinds/Vehicles/Wheeled/WheeledVehiclePuppetEntity.h"
#include "Game/PuppetKinds/Vehicles/Wheeled/WheeledVehiclePuppetParams.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Tests/PuppetKinds/Vehicles/Hovercraft/HovercraftModel.h"
#include "Game/Tests/PuppetKinds/Vehicles/RollingBall/RollingBallModel.h"
#include "Game/Tests/PuppetKinds/Vehicles/Wheeled/WheeledCarModel.h"
#include "Engine/Physics/Bodies/Body.h"
#include <cmath>
#include <initializer_list>
#include <string>

enum VpzKind {
  VPZ_HOVERCRAFT = 0,
  VPZ_WHEELED = 1,
  VPZ_ROLLING_BALL = 2,
  VPZ_KINDS = 3,
  VPZ_OTHER = VPZ_KINDS,  // puppet parameters of none of the kinds
};

constexpr INDEX VPZ_STEPS = 100;

// The models of the kinds, made once and kept for the process.
inline Ptr<CModelConfiguration> vpzModelOf(VpzKind vk) {
  static Ptr<CModelConfiguration> *apmc = nullptr;
  if (apmc == nullptr) {
    apmc = new Ptr<CModelConfiguration>[VPZ_KINDS];
    apmc[VPZ_HOVERCRAFT] = tstHovercraftModel();
    apmc[VPZ_WHEELED] = tstWheeledCarModel({{"Default", tstFourWheels(0.8f)}});
    apmc[VPZ_ROLLING_BALL] = tstRollingBallModel();
  }
  return apmc[vk];
}

// Which kind's class the parameters are of.
inline VpzKind vpzKindOf(const CPuppetParams *ppp) {
  if (dynamic_cast<const CHovercraftPuppetParams *>(ppp) != nullptr) return VPZ_HOVERCRAFT;
  if (dynamic_cast<const CWheeledVehiclePuppetParams *>(ppp) != nullptr) return VPZ_WHEELED;
  if (dynamic_cast<const CRollingBallPuppetParams *>(ppp) != nullptr) return VPZ_ROLLING_BALL;
  return VPZ_OTHER;
}

// The parameters as an ".ep" file holds them.
inline std::string vpzParamsBytes(CPuppetParams *ppp) {
  const std::string str = filFuzzObjectBytes(ppp->mdGetDataType(), ppp);
  FUZZ_CHECK(!str.empty());
  return str;
}

// Parameters of the kind, livelier than the defaults, with a driver's seat.
inline std::string vpzParamsSeed(VpzKind vk) {
  pkzSeatDeclareTypes();
  CPuppetParams *ppp = nullptr;
  if (vk == VPZ_HOVERCRAFT) {
    CHovercraftPuppetParams *php = new (mdTypeOf<CHovercraftPuppetParams>()) CHovercraftPuppetParams;
    php->hpp_fMaxVelForward = 25.0f;
    php->hpp_fMinJumpingPeriod = 0.2f;
    ppp = php;
  } else if (vk == VPZ_WHEELED) {
    CWheeledVehiclePuppetParams *pwp = new (mdTypeOf<CWheeledVehiclePuppetParams>()) CWheeledVehiclePuppetParams;
    pwp->wwpp_fMaxSpeed = 40.0f;
    pwp->wwpp_fWheelSteeringSpeed = 180.0f;
    ppp = pwp;
  } else {
    CRollingBallPuppetParams *prp = new (mdTypeOf<CRollingBallPuppetParams>()) CRollingBallPuppetParams;
    prp->rbpp_fLinearAccel = 20.0f;
    prp->rbpp_slAccumulatedImpulseNonBraking = 10;
    ppp = prp;
  }
  Ptr<CPuppetParams> pppHeld(ppp);
  ppp->pp_csoSeats.Push().psd_idSeatName = IDENT("Driver");
  return vpzParamsBytes(ppp);
}

inline void vpzCheckFinite(std::initializer_list<FLOAT> af) {
  for (const FLOAT f : af) FUZZ_CHECK(std::isfinite(f));
}

// The reader leaves no tuning value of a kind that is not a number.
inline void vpzCheckParams(const CPuppetParams *ppp) {
  if (const CHovercraftPuppetParams *p = dynamic_cast<const CHovercraftPuppetParams *>(ppp)) {
    vpzCheckFinite({p->hpp_fAngAccelH, p->hpp_fAngAccelB, p->hpp_fMaxHVelocity, p->hpp_fMaxBVelocity,
                    p->hpp_fMaxLeanBanking, p->hpp_fFrontAcceleration, p->hpp_fFrontDecceleration,
                    p->hpp_fMaxVelForward, p->hpp_fMaxVelBackward, p->hpp_fSideAcceleration,
                    p->hpp_fSideDecceleration, p->hpp_fMaxVelSide, p->hpp_fMinJumpingPeriod,
                    p->hpp_fMaxValidSlopeForJump, p->hpp_fMinJumpVelocity, p->hpp_fMaxJumpVelocity,
                    p->hpp_fSpringCoef, p->hpp_fDampingCoef});
  } else if (const CWheeledVehiclePuppetParams *p = dynamic_cast<const CWheeledVehiclePuppetParams *>(ppp)) {
    vpzCheckFinite({p->wwpp_fMaxSpeed, p->wwpp_fVehicleAcceleration, p->wwpp_fVehicleDecceleration,
                    p->wwpp_fWheelSteeringTorque, p->wwpp_fWheelSteeringSpeed});
  } else if (const CRollingBallPuppetParams *p = dynamic_cast<const CRollingBallPuppetParams *>(ppp)) {
    vpzCheckFinite({p->rbpp_fMaxLinearVelocity, p->rbpp_fLinearAccel, p->rbpp_fMinJumpVelocity,
                    p->rbpp_fMaxJumpVelocity, p->rbpp_fMaxValidSlopeForJump, p->rbpp_fSeatRotationVelocity,
                    p->rbpp_fNonBrakingPeriodAfterImpulse});
  }
}

inline BOOL vpzIsFinite(const Vector3f &v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The puppet, its mechanism and its main body have finite places and speeds.
inline BOOL vpzVehicleIsFinite(CPuppetEntity *pen) {
  QuatVect qv = QuatVect::Identity();
  pen->GetPlacement(qv);
  if (!lpzIsFinite(qv)) return FALSE;
  if (pen->GetMechanism() != nullptr && !lpzIsFinite(pen->GetMechanism()->GetPlacement())) return FALSE;
  if (pen->en_pbo != nullptr) {
    if (!vpzIsFinite(pen->en_pbo->GetLinearVelocity()) || !vpzIsFinite(pen->en_pbo->GetAngularVelocity())) {
      return FALSE;
    }
  }
  return TRUE;
}

template<class TVehicle, class TProperties>
BOOL vpzStepVehicle(VpzKind vk, const Ptr<CPuppetParams> &ppp, CLpzRandom &rnd) {
  CSimulation &sim = *lpzFuzzWorld().lfw_pfw.pfw_psim;
  TProperties *ppr = new (mdTypeOf<TProperties>()) TProperties;
  ppr->ep_pmcInstanceModel = vpzModelOf(vk);
  ppr->ep_pppPuppetParams = ppp;
  ppr->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(0, 1.0f, 0));
  TVehicle *pen = new (mdTypeOf<TVehicle>()) TVehicle;
  wldAddEntity(pen);
  pen->OnCreate(ppr);
  pen->OnUpdateProperties(ppr);
  pen->OnBoot();
  pen->en_idPuppet = IDENT("Fuzzed");
  Vector3f vDrive(0, 0, 0), vLook(0, 0, 0);
  BOOL bTempo = FALSE;
  BOOL bFinite = vpzVehicleIsFinite(pen);
  for (INDEX i = 0; i < VPZ_STEPS && bFinite; i++) {
    if (rnd.Next() % 8 == 0) {
      // Now and then beyond the -1..1 a player's controls give.
      const FLOAT fRange = rnd.Next() % 4 == 0 ? 3.0f : 1.0f;
      vDrive = Vector3f(rnd.In(fRange), rnd.In(fRange), rnd.In(fRange));
      vLook = Vector3f(rnd.In(4.0f * MTH_PI), rnd.In(2.0f), rnd.In(1.0f));
      bTempo = rnd.Next() % 3 == 0;
    }
    if (bTempo) {
      pen->SetDesiredTempoAndLookDir(vDrive * 10.0f, vLook);
    } else {
      pen->SetDriveSteerRatioAndLookDir(vDrive, vLook);
    }
    sim.sim_tmPrevious = sim.sim_tmCurrent;
    sim.sim_tmCurrent = sim.sim_tmCurrent + simSecondsToTime(LPZ_STEP);
    sim.sim_fLastTickLength = LPZ_STEP;
    pen->OnStep();
    wldGetCurrentWorld()->wo_ppdPhysics->Step();
    bFinite = vpzVehicleIsFinite(pen);
  }
  pen->OnShutDown();
  pen->Delete();
  obDeleteObject(ppr);
  return bFinite;
}

// Runs the bytes; the kind whose class they hold (VPZ_OTHER for other
// puppet parameters), or -1 when they hold no puppet parameters.
inline INDEX vpzFuzzVehicleParams(const uint8_t *pubData, size_t ctBytes) {
  pkzSeatDeclareTypes();
  SLeggedFuzzWorld &lfw = lpzFuzzWorld();
  CPuppetFuzzScope pfs(lfw.lfw_pfw);
  Ptr<CPuppetParams> ppp(filFuzzReadObject<CPuppetParams>(pubData, ctBytes));
  // Damaged files may name others to load: those loads end here.
  resRunPendingResourceTasks();
  if (ppp.Get() == nullptr) return -1;
  vpzCheckParams(ppp.Get());
  // The tip-over checks read the game's angles.
  CGlobalGameJorrParams *pggpBefore = prjGetGlobalGameJorrParams();
  static CGlobalGameJorrParams ggp;
  prjSetGlobalGameJorrParams(&ggp);
  const BOOL bRegisterColliders = phyGetCollider(mdTypeOf<CPrimitiveHull>(), mdTypeOf<CPrimitiveHull>()) == nullptr;
  if (bRegisterColliders) phyRegisterPairHandlers();
  CLpzRandom rnd(pubData, ctBytes);
  FUZZ_CHECK((vpzStepVehicle<CHovercraftPuppetEntity, CHovercraftPuppetProperties>(VPZ_HOVERCRAFT, ppp, rnd)));
  FUZZ_CHECK((vpzStepVehicle<CWheeledVehiclePuppetEntity, CWheeledVehiclePuppetProperties>(VPZ_WHEELED, ppp, rnd)));
  FUZZ_CHECK((vpzStepVehicle<CRollingBallPuppetEntity, CRollingBallPuppetProperties>(VPZ_ROLLING_BALL, ppp, rnd)));
  if (bRegisterColliders) {
    phyClearColliders();
    phyForgetBuiltinColliders();
  }
  prjSetGlobalGameJorrParams(pggpBefore);
  return vpzKindOf(ppp.Get());
}
