#pragma once
// A ride with seats and mounted characters read from outside bytes, for the
// fuzz entry point and the test that runs it: the first 16 bytes are a
// program of actions, the rest a parameter file. The ride (a box model with
// the seed's seat attachments) and two box riders, made in the test world
// of the puppet's life, take 100 steps; each step runs one action of the
// program in turn (mounting a rider on a seat, mounting the default riders,
// deleting them, resetting a rider's mechanism, killing or reviving the
// ride) and steps the puppets. Then all are deleted.

#include "Game/Puppet/Fuzz/PuppetLifeFuzzing.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Model/Resources/Configurations/ModelConfigChild.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include <cstring>

#define RIDE_FUZZ_PROGRAM 16

// The parameters name types of the input module (the death's vibration)
// and seats are script objects.
inline void pupFuzzRideDeclareTypes(void) {
  pupFuzzDeclareTypes();
  for (const char *strModule : {"Input", "ScriptLua"}) {
    if (modFindModule(strModule) == nullptr) mdDeclareModule(strModule);
  }
}

// The seats of the seed ride and their attachments' places.
inline Ptr<CModelConfiguration> pupFuzzRideModel(void) {
  Ptr<CModelConfiguration> pmc = tstBoxMechanismModel(2.0f);
  pmc->mc_pmcchChildrenHolder =
    Ptr<CModelConfigChildrenHolder>(new (mdTypeOf<CModelConfigChildrenHolder>()) CModelConfigChildrenHolder);
  const struct {
    const char *strName;
    Vector3f vPosition;
  } aAttachments[] = {{"DriverSeat", Vector3f(0, 1, 0)}, {"GunnerSeat", Vector3f(0, 1, 1)}, {"Door", Vector3f(1, 0, 0)}};
  for (const auto &a : aAttachments) {
    pmc->mc_pmcchChildrenHolder->AddChild(IDENT(a.strName))->mcc_qvTargetOffset =
      QuatVect(Quaternion::Identity(), a.vPosition);
  }
  return pmc;
}

// A program touching every action, then parameters with a driver's and a
// gunner's seat and two mounted characters (one on a seat the ride lacks).
inline std::string pupFuzzRideSeed(void) {
  pupFuzzRideDeclareTypes();
  Ptr<CPuppetParams> ppp = Ptr<CPuppetParams>(new (mdTypeOf<CPuppetParams>()) CPuppetParams);
  const char *astrSeats[] = {"Driver", "Gunner"};
  for (const char *strSeat : astrSeats) {
    CPuppetSeatData &psd = ppp->pp_csoSeats.Push();
    psd.psd_idSeatName = IDENT(strSeat);
    psd.psd_idSeatAttachment = IDENT((std::string(strSeat) + "Seat").c_str());
    psd.psd_idRidePartToAttachTo = IDENT("Root");
    psd.psd_idRiderAnimRideNotMoving = IDENT("Sit");
    CWayToSeat &wts = psd.psd_csoWaysToSeat.Push();
    wts.wts_idEnterPointAttachment = IDENT("Door");
    wts.wts_csoEnteringAnimSequence.Push().rra_idRiderAnim = IDENT("ClimbIn");
    wts.wts_csoExitingAnimSequence.Push().rra_idRiderAnim = IDENT("ClimbOut");
  }
  ppp->pp_csoSeats[1].psd_sfSeatFlags = SF_RIDER_CAN_SHOOT_OWN_WEAPON;
  ppp->pp_csoSeats[1].psd_idRiderMechanism = IDENT("Default");
  ppp->pp_opOperatingParams.op_idOperatorSeat = IDENT("Driver");
  ppp->pp_hcmGenericMounts = memNewTypedObject<CCharacterMounts>(mdTypeOf<CCharacterMounts>());
  ppp->pp_hcmGenericMounts->cm_acmMounts.Push().cm_idSeat = IDENT("Gunner");
  ppp->pp_hcmGenericMounts->cm_acmMounts.Push().cm_idSeat = IDENT("Roof");
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CPuppetParams>(), ppp.Get());
  FUZZ_CHECK(!ec.HasException());
  const unsigned char aubProgram[RIDE_FUZZ_PROGRAM] = {0, 1, 6, 7, 2, 3, 12, 13, 4, 0, 5, 18, 1, 2, 3, 4};
  return std::string(reinterpret_cast<const char *>(aubProgram), RIDE_FUZZ_PROGRAM) + fuzzStreamBytes(strm);
}

// A booted box puppet of the world at the position.
inline CPuppetEntity *pupFuzzNewRidePuppet(const Ptr<CPuppetParams> &ppp, const Ptr<CModelConfiguration> &pmc,
                                          const Vector3f &vPosition, CPuppetProperties *&pprp) {
  pprp = new (mdTypeOf<CPuppetProperties>()) CPuppetProperties;
  pprp->ep_qvPlacement = QuatVect(Quaternion::Identity(), vPosition);
  pprp->ep_pmcInstanceModel = pmc;
  pprp->ep_pppPuppetParams = ppp;
  CPuppetEntity *pen = new (mdTypeOf<CPuppetEntity>()) CPuppetEntity;
  wldAddEntity(pen);
  pen->OnCreate(pprp);
  pen->OnUpdateProperties(pprp);
  pen->OnBoot();
  return pen;
}

// Runs the bytes; how many riders the ride lists at the end, -1 when the
// bytes hold no parameters.
inline INDEX pupFuzzRideSeats(const uint8_t *pubData, size_t ctBytes) {
  if (ctBytes < RIDE_FUZZ_PROGRAM) return -1;
  pupFuzzRideDeclareTypes();
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  Ptr<CPuppetParams> ppp = filFuzzReadObject<CPuppetParams>(pubData + RIDE_FUZZ_PROGRAM, ctBytes - RIDE_FUZZ_PROGRAM);
  resRunPendingResourceTasks();
  if (ppp.Get() == nullptr) return -1;
  CScriptingDomain *psd = wldGetCurrentWorld()->wo_psdScripting;
  psd->Activate();
  CPuppetProperties *apprp[3];
  CPuppetEntity *penRide = pupFuzzNewRidePuppet(ppp, pupFuzzRideModel(), Vector3f(0, 0, 0), apprp[0]);
  CPuppetEntity *apenRiders[2] = {
    pupFuzzNewRidePuppet(pfw.pfw_pppParams, pfw.pfw_pmcBox, Vector3f(0, 0, 5), apprp[1]),
    pupFuzzNewRidePuppet(pfw.pfw_pppParams, pfw.pfw_pmcBox, Vector3f(0, 0, -5), apprp[2]),
  };
  const INDEX ctSeats = penRide->GetSeatCount();
  for (INDEX iStep = 0; iStep < 100; iStep++) {
    const UBYTE ub = pubData[iStep % RIDE_FUZZ_PROGRAM];
    CPuppetEntity *penRider = apenRiders[(ub >> 3) & 1];
    // Seat choices: the default, each seat of the ride, and one it lacks.
    const INDEX iChoice = ctSeats > 0 ? (ub >> 4) % (ctSeats + 2) : (ub >> 4) % 2;
    const IDENT idSeat = iChoice == 0   ? IDENT()
                         : iChoice <= ctSeats ? penRide->GetSeat(iChoice - 1)->psd_idSeatName
                                              : IDENT("NoSuchSeat");
    switch (ub % 6) {
      case 0: penRider->MountRide(idSeat, Handle<CPuppetEntity>(penRide)); break;
      case 1: penRide->MountDefaultRiders(); break;
      case 2: penRide->DeleteDefaultRiders(); break;
      // Leaving as the brain does it.
      case 3:
        penRider->en_henRide = nullptr;
        penRider->en_rsRidingState = RS_NOT_RIDING;
        penRider->ReSetMechanism();
        break;
      case 4: penRide->en_pnfNetFlags ^= PNF_ALIVE; break;
      case 5: penRider->MountRide(idSeat, Handle<CPuppetEntity>()); break;
    }
    for (CPuppetEntity *pen : {penRide, apenRiders[0], apenRiders[1]}) pen->OnStep();
    FUZZ_CHECK(penRide->GetSeatCount() == ctSeats);
    for (CPuppetEntity *pen : apenRiders) {
      FUZZ_CHECK(pen->en_henRide.Get() == nullptr || pen->en_henRide.Get() == penRide);
    }
    psd->DeleteScheduledEntities();
  }
  const INDEX ctRiders = penRide->en_eaRiders.Count();
  // The riders the ride made go with it.
  for (INDEX i = 0; i < penRide->en_eaRiders.Count(); i++) {
    CPuppetEntity *pen = dynamic_cast<CPuppetEntity *>(penRide->en_eaRiders[i].Get());
    if (pen != nullptr && pen != apenRiders[0] && pen != apenRiders[1]) pen->Delete();
  }
  penRide->DeleteDefaultRiders();
  for (CPuppetEntity *pen : {apenRiders[0], apenRiders[1], penRide}) pen->Delete();
  psd->DeleteScheduledEntities();
  psd->Deactivate();
  for (CPuppetProperties *pprp : apprp) obDeleteObject(pprp);
  ppp = nullptr;
  return ctRiders;
}
