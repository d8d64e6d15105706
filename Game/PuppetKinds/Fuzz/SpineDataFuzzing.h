#pragma once
// Any bytes as a puppet's spine data and a seat of a ride, then both at
// work: the first two bytes (little endian) give the length of a metadata
// file of spine data, the rest is one of a seat record (CPuppetSeatData with
// its ways to seat and their ride and rider animation pairs).
// - The spine data fill a spine adjuster, which then turns a pose of the
//   bones they name: one adjusted bone per spine bone.
// - The seat goes into the parameters of a legged test ride; a legged rider
//   beside it plays the entering sequence of each way (and of ways around
//   the list), then the exiting one, for a bounded number of steps of
//   0.01 s, each step's end reached by hand. Every sequence ends, and the
//   rider's placement stays finite.
// Shared by the fuzz entry point and the test that runs it.

#include "Game/PuppetKinds/Fuzz/LeggedPuppetFuzzing.h"
#include "Game/PuppetKinds/Fuzz/SeatRecordFuzzing.h"
#include "Game/Puppet/PuppetSpineData.h"
#include "Engine/Model/Animation/EnvelopeEvaluation.h"
#include "Engine/Model/Animation/Adjusters/SpineAdjuster.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/AnimSet.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

constexpr INDEX SDZ_MOST_STEPS = 120;

// The rider's and the ride's model: the capsule with a "Sitting"
// mechanism and the animations "Climb" (0.3 s) and "Shake" (0.2 s).
inline Ptr<CModelConfiguration> sdzRideModel(void) {
  static Ptr<CModelConfiguration> *ppmc = nullptr;
  if (ppmc != nullptr) return *ppmc;
  Ptr<CModelConfiguration> pmc = tstLeggedCapsuleModel();
  pmc->mc_pmthMechanisms->mts_cmtMechanisms.Add(
    lgdNewCapsuleMechanismTemplate(IDENT("Sitting"), LCM_RADIUS * 2.0f, LCM_HEIGHT));
  CAnimSet *pas = mdlNewAnimSet();
  for (const auto &a : {std::pair<const char *, INDEX>{"Climb", 3}, {"Shake", 2}}) {
    CAnimation *pan = mdlNewAnimation(IDENT(a.first));
    pan->an_iLastFrame = a.second;
    pan->an_fFramesPerSec = 10.0f;
    pan->an_fSecPerFrame = 0.1f;
    pas->as_canAnimations.Add(pan);
  }
  pas->mdPostRead();
  pmc->mc_pahAnimHost = mdlNewAnimHost();
  pmc->mc_pahAnimHost->AddAnimSet(pas);
  ppmc = new Ptr<CModelConfiguration>(pmc);
  return *ppmc;
}

// Spine data of two bones and a seat whose way climbs in and out with both
// animations, as the entry point reads them.
inline std::string sdzFuzzSeed(void) {
  pkzSeatDeclareTypes();
  pupFuzzDeclareTypes();
  CPuppetSpineData *ppsd = new (mdTypeOf<CPuppetSpineData>()) CPuppetSpineData;
  for (const char *str : {"Spine1", "Spine2"}) {
    CPuppetSpineBone &psb = ppsd->psd_apsbBones.Push();
    psb.psb_idName = IDENT(str);
    psb.psb_fBendRatio = 0.5f;
  }
  ppsd->psd_idBoneToReset = IDENT("Pelvis");
  const std::string strSpine = lpzFileBytes(ppsd);
  obDeleteObject(ppsd);
  CPuppetSeatData *psd = new (mdTypeOf<CPuppetSeatData>()) CPuppetSeatData;
  psd->psd_idSeatName = IDENT("Driver");
  psd->psd_idRiderMechanism = IDENT("Sitting");
  psd->psd_idRidePartToAttachTo = IDENT("Root");
  CWayToSeat &wts = psd->psd_csoWaysToSeat.Push();
  CRideAndRiderAnim &rraIn = wts.wts_csoEnteringAnimSequence.Push();
  rraIn.rra_idRiderAnim = IDENT("Climb");
  rraIn.rra_idRideAnim = IDENT("Shake");
  rraIn.rra_bLerpRiderPlacement = TRUE;
  CRideAndRiderAnim &rraOut = wts.wts_csoExitingAnimSequence.Push();
  rraOut = rraIn;
  rraOut.rra_bPlayReversed = TRUE;
  const std::string strSeat = filFuzzObjectBytes(mdTypeOf<CPuppetSeatData>(), psd);
  mdDeleteObject(psd->mdGetDataType(), psd);
  std::string str;
  str.push_back((char)(strSpine.size() & 0xFF));
  str.push_back((char)((strSpine.size() >> 8) & 0xFF));
  return str + strSpine + strSeat;
}

// The spine data's adjuster on a pose of their bones and one more.
inline BOOL sdzFuzzSpine(const CPuppetSpineData &psd) {
  CSpineAdjuster sa;
  psd.ApplyToSpineAdjuster(sa);
  if (sa.sa_abarBones.Count() != psd.psd_apsbBones.Count()) return FALSE;
  sa.sa_vAdjustAngle = Vector3f(0.5f, -0.3f, 0.1f);
  sa.sa_idRootBone = IDENT("Root");
  CEvaluationQuery eq;
  for (INDEX i = 0; i <= psd.psd_apsbBones.Count() && i < 64; i++) {
    eq.eq_aidEnvelopes.Push() = i < psd.psd_apsbBones.Count() ? psd.psd_apsbBones[i].psb_idName : IDENT("Root");
    eq.eq_apePositions.Push().Reset(Vector3f(0, 1, 0));
    eq.eq_areRotations.Push().Reset(Quaternion::Identity());
    eq.eq_afPosLengths.Push() = 1.0f;
  }
  sa.AdjustQuery(eq);
  return TRUE;
}

// One sequence to its end: each step's end comes when its think would run.
inline BOOL sdzRunSequence(CLeggedPuppetEntity *pen, CSimulation &sim) {
  pen->RidingIOAnimations();
  Time tmStepEnd = sim.sim_tmCurrent + simSecondsToTime(0.3);
  for (INDEX i = 0; i < SDZ_MOST_STEPS && pen->en_psState == LPS_RIDING_IO; i++) {
    sim.sim_tmPrevious = sim.sim_tmCurrent;
    sim.sim_tmCurrent = sim.sim_tmCurrent + simSecondsToTime(LPZ_STEP);
    sim.sim_fLastTickLength = LPZ_STEP;
    pen->OnStep();
    wldGetCurrentWorld()->wo_ppdPhysics->Step();
    if (!lpzIsFinite(pen->GetPlacement())) return FALSE;
    if (sim.sim_tmCurrent.value >= tmStepEnd.value) {
      pen->RiderLerpingFinished();
      tmStepEnd = sim.sim_tmCurrent + simSecondsToTime(0.3);
    }
  }
  return pen->en_psState != LPS_RIDING_IO;
}

// A booted legged puppet of the parameters at the position.
inline CLeggedPuppetEntity *sdzNewPuppet(const Ptr<CLeggedPuppetParams> &plpp, const Vector3f &vAt,
                                         CLeggedPuppetProperties *&ppr) {
  ppr = new (mdTypeOf<CLeggedPuppetProperties>()) CLeggedPuppetProperties;
  ppr->ep_pmcInstanceModel = sdzRideModel();
  ppr->ep_pppPuppetParams = plpp;
  ppr->ep_qvPlacement = QuatVect(Quaternion::Identity(), vAt);
  CLeggedPuppetEntity *pen = new (mdTypeOf<CLeggedPuppetEntity>()) CLeggedPuppetEntity;
  wldAddEntity(pen);
  pen->OnCreate(ppr);
  pen->OnUpdateProperties(ppr);
  pen->OnBoot();
  return pen;
}

// Runs the bytes; FALSE when the adjuster or a sequence misbehaved. The
// count of entering sequences that played steps and left the rider seated
// goes out.
inline BOOL sdzFuzzSpineAndSeat(const uint8_t *pubData, size_t ctBytes, INDEX *pctSeated = nullptr) {
  if (pctSeated != nullptr) *pctSeated = 0;
  pkzSeatDeclareTypes();
  SLeggedFuzzWorld &lfw = lpzFuzzWorld();
  size_t ctSpine = ctBytes >= 2 ? (size_t)pubData[0] | ((size_t)pubData[1] << 8) : 0;
  const size_t iSpine = ctBytes >= 2 ? 2 : ctBytes;
  if (ctSpine > ctBytes - iSpine) ctSpine = ctBytes - iSpine;
  BOOL bSound = TRUE;
  if (CPuppetSpineData *ppsd = filFuzzReadObject<CPuppetSpineData>(pubData + iSpine, ctSpine)) {
    bSound = sdzFuzzSpine(*ppsd);
    obDeleteObject(ppsd);
  }
  CPuppetSeatData *psdRead =
    filFuzzReadObject<CPuppetSeatData>(pubData + iSpine + ctSpine, ctBytes - iSpine - ctSpine);
  if (psdRead == nullptr) return bSound;

  CPuppetFuzzScope pfs(lfw.lfw_pfw);
  CSimulation &sim = *lfw.lfw_pfw.pfw_psim;
  const BOOL bRegisterColliders = phyGetCollider(mdTypeOf<CPrimitiveHull>(), mdTypeOf<CPrimitiveHull>()) == nullptr;
  if (bRegisterColliders) phyRegisterPairHandlers();
  Ptr<CLeggedPuppetParams> plpp(new (mdTypeOf<CLeggedPuppetParams>()) CLeggedPuppetParams);
  plpp->pp_csoSeats.Push(*psdRead);
  mdDeleteObject(psdRead->mdGetDataType(), psdRead);
  const IDENT idSeat = plpp->pp_csoSeats[0].psd_idSeatName;
  const INDEX ctWays = std::min(plpp->pp_csoSeats[0].psd_csoWaysToSeat.Count(), (INDEX)4);
  CLeggedPuppetProperties *pprRide = nullptr, *pprRider = nullptr;
  CLeggedPuppetEntity *penRide = sdzNewPuppet(plpp, Vector3f(0, 0, 0), pprRide);
  CLeggedPuppetEntity *pen = sdzNewPuppet(plpp, Vector3f(2, 0, 0), pprRider);
  for (INDEX iWay = -1; iWay <= ctWays && bSound; iWay++) {
    pen->StartEnteringRide(penRide, idSeat, iWay);
    pen->PlayEnteringIntoRideSequence(penRide, penRide, idSeat, iWay);
    bSound = sdzRunSequence(pen, sim);
    if (!bSound) break;
    if (pctSeated != nullptr && pen->en_rsRidingState == RS_RIDING && pen->en_iCurrRideAndRiderAnimPair > 0 &&
        pen->GetMechanism() != nullptr && pen->GetMechanism()->mch_hmchParentMechanism.Get() != nullptr) {
      (*pctSeated)++;
    }
    pen->PlayExitingFromRideSequence(penRide, penRide, idSeat, iWay);
    bSound = pen->en_psState != LPS_RIDING_IO || sdzRunSequence(pen, sim);
    pen->CancelEnteringRide();
    pen->DropToPlacement(QuatVect(Quaternion::Identity(), Vector3f(2, 0, 0)));
  }
  for (CLeggedPuppetEntity *penGone : {pen, penRide}) {
    penGone->CancelThinks();
    penGone->OnShutDown();
    penGone->Delete();
  }
  obDeleteObject(pprRide);
  obDeleteObject(pprRider);
  plpp = nullptr;
  if (bRegisterColliders) {
    phyClearColliders();
    phyForgetBuiltinColliders();
  }
  return bSound;
}
