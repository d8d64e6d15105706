#pragma once
// Turret parameters (a CTurretPuppetParams, as an ".ep" file holds it) read
// from outside bytes through the metadata reader, for the fuzz entry point
// and the test that runs it: every tuning value is a number, and a turret
// without a mechanism answers from them and aims 100 times without
// touching anything.

#include "Game/PuppetKinds/Fuzz/SeatRecordFuzzing.h"
#include "Game/PuppetKinds/Vehicles/Turret/TurretPuppetEntity.h"
#include "Game/PuppetKinds/Vehicles/Turret/TurretPuppetParams.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include <cmath>

// Parameters of a slow, weak gun with a seat.
inline std::string pkzTurretParamsSeed(void) {
  pkzSeatDeclareTypes();
  CTurretPuppetParams *ptpp = new (mdTypeOf<CTurretPuppetParams>()) CTurretPuppetParams;
  Ptr<CTurretPuppetParams> ptppHeld(ptpp);
  ptpp->tpp_fRotationSpeed = 90.0f;
  ptpp->tpp_fGunAcceleration = 50.0f;
  ptpp->pp_csoSeats.Push().psd_idSeatName = IDENT("Gunner");
  const std::string str = filFuzzObjectBytes(mdTypeOf<CTurretPuppetParams>(), ptpp);
  FUZZ_CHECK(!str.empty());
  return str;
}

// Runs the bytes; the rotation speed read, or -1 when the bytes hold no
// turret parameters.
inline FLOAT pkzFuzzTurretParams(const uint8_t *pubData, size_t ctBytes) {
  pkzSeatDeclareTypes();
  Ptr<CTurretPuppetParams> ptpp(filFuzzReadObject<CTurretPuppetParams>(pubData, ctBytes));
  if (ptpp.Get() == nullptr) return -1.0f;
  for (const FLOAT f : {ptpp->tpp_fRotationSpeed, ptpp->tpp_fGunAcceleration, ptpp->tpp_fGunDecceleration}) {
    FUZZ_CHECK(std::isfinite(f));
  }
  CTurretPuppetEntity *pen = memNewTypedObject<CTurretPuppetEntity>(mdTypeOf<CTurretPuppetEntity>());
  pen->en_pppPuppetParams = ptpp;
  FUZZ_CHECK(std::isfinite(pen->GetLookRotationSpeed()));
  for (INDEX i = 0; i < 100; i++) {
    pen->SetDesiredTempoAndLookDir(Vector3f(0, 1, 0), Vector3f(0.1f * i, 0.05f * i, 0));
    pen->LerpToDesiredVelocityAndLook();
  }
  FUZZ_CHECK(pen->en_vDesiredTempoAbs == Vector3f(0, 0, 0));
  FUZZ_CHECK(!pen->en_bLastRotating);
  obDeleteObject(pen);
  return ptpp->tpp_fRotationSpeed;
}
