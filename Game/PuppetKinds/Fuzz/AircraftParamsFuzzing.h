#pragma once
// Aircraft parameters (a CAircraftPuppetParams, as an ".ep" file holds it)
// read from outside bytes through the metadata reader, for the fuzz entry
// point and the test that runs it: every tuning value is a number and
// every player control one of the actions, and an aircraft without a body
// answers its queries from them and steps without touching anything.

#include "Game/PuppetKinds/Fuzz/SeatRecordFuzzing.h"
#include "Game/PuppetKinds/Vehicles/Aircraft/AircraftPuppetEntity.h"
#include "Game/PuppetKinds/Vehicles/Aircraft/AircraftPuppetParams.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <cmath>

// Parameters that lean, strafe and keep a free front, with a seat.
inline std::string pkzAircraftParamsSeed(void) {
  pkzSeatDeclareTypes();
  CAircraftPuppetParams *papp = new (mdTypeOf<CAircraftPuppetParams>()) CAircraftPuppetParams;
  Ptr<CAircraftPuppetParams> pappHeld(papp);
  papp->app_bFrontDirInXZPlane = FALSE;
  papp->app_apcPlayerControls.apc_aaMoveLR = AA_STRAFE_ACTION;
  papp->app_apcPlayerControls.apc_aaLookLR = AA_ROT_H;
  papp->app_fMaxFrontVel = 45.0f;
  papp->pp_csoSeats.Push().psd_idSeatName = IDENT("Pilot");
  const std::string str = filFuzzObjectBytes(mdTypeOf<CAircraftPuppetParams>(), papp);
  FUZZ_CHECK(!str.empty());
  return str;
}

// Runs the bytes; the front speed the aircraft answers, or -1 when the
// bytes hold no aircraft parameters.
inline FLOAT pkzFuzzAircraftParams(const uint8_t *pubData, size_t ctBytes) {
  pkzSeatDeclareTypes();
  Ptr<CAircraftPuppetParams> papp(filFuzzReadObject<CAircraftPuppetParams>(pubData, ctBytes));
  if (papp.Get() == nullptr) return -1.0f;
  const CAircraftPlayerControls &apc = papp->app_apcPlayerControls;
  for (const AircraftAction aa :
       {apc.apc_aaMoveLR, apc.apc_aaMoveFB, apc.apc_aaMoveUD, apc.apc_aaLookLR, apc.apc_aaLookFB}) {
    FUZZ_CHECK(aa >= AA_NONE && aa <= AA_LAST);
  }
  for (const FLOAT f :
       {papp->app_fMaxLeanP, papp->app_fMaxLeanB, papp->app_fMaxFrontVel, papp->app_fFrontAcceleration,
        papp->app_fFrontDeceleration, papp->app_fMaxUpVel, papp->app_fUpAcceleration, papp->app_fUpDeceleration,
        papp->app_fMaxRightVel, papp->app_fRightAcceleration, papp->app_fRightDeceleration, papp->app_fAngAccelH,
        papp->app_fAngAccelP, papp->app_fAngAccelB, papp->app_fAngVelH, papp->app_fAngVelP, papp->app_fAngVelB,
        papp->app_fAirResistanceForLeaningP, papp->app_fAirResistanceForLeaningB}) {
    FUZZ_CHECK(std::isfinite(f));
  }
  CAircraftPuppetEntity *pen = memNewTypedObject<CAircraftPuppetEntity>(mdTypeOf<CAircraftPuppetEntity>());
  pen->en_pppPuppetParams = papp;
  const FLOAT fMaxSpeed = pen->GetMaxSpeed();
  FUZZ_CHECK(fMaxSpeed == papp->app_fMaxFrontVel);
  (void)pen->SlowsDownWhenTurning();
  pen->SetDriveSteerRatioAndLookDir(Vector3f(1, 1, -1), Vector3f(0, 0, 0));
  pen->LerpToDesiredVelocityAndLook();
  FUZZ_CHECK(pen->en_vLastDesiredVelocity == Vector3f(0, 0, 0));
  obDeleteObject(pen);
  return fMaxSpeed;
}
