#pragma once
// A spire ship marker loop from outside bytes, for the fuzz entry point and
// the test that runs its seeds. The first byte gives 1 to 8 markers; each
// marker then takes a position (three signed bytes, times 8), its link (a
// byte: the marker of that index, or none for an index past the end), a
// stop flag and five raw FLOATs for delta time, bias, tension, continuity
// and rotation speed, which the properties' read repairs see. A ship starts
// its path at the first marker and takes 600 server steps; markers may go
// on the way. Whatever the bytes, the ship's placement stays finite, its
// state and flags stay defined, and nothing hangs.

#include "Game/Projectiles/Fuzz/ProjectileEntitiesFuzzing.h"
#include "Game/WorldObjects/SpireShip/SpireShipEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/World/Events/EntityEvents.h"
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

inline constexpr INDEX SSS_FUZZ_MAX_MARKERS = 8;
inline constexpr INDEX SSS_FUZZ_MARKER_BYTES = 5 + 5 * 4;
inline constexpr INDEX SSS_FUZZ_STEPS = 600;
inline constexpr INDEX SSS_FUZZ_RATE = 60;

inline BOOL sssFuzzFinite(const QuatVect &qv) {
  return std::isfinite(qv.v.x) && std::isfinite(qv.v.y) && std::isfinite(qv.v.z) && std::isfinite(qv.q.x) &&
         std::isfinite(qv.q.y) && std::isfinite(qv.q.z) && std::isfinite(qv.q.w);
}

// Runs the bytes; FALSE when they hold no marker.
inline BOOL sssFuzzSpireShip(const uint8_t *pubData, size_t ctBytes) {
  if (ctBytes < 1 + (size_t)SSS_FUZZ_MARKER_BYTES) return FALSE;
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  const INDEX ctMarkers = std::min<INDEX>(1 + pubData[0] % SSS_FUZZ_MAX_MARKERS,
                                          (INDEX)((ctBytes - 1) / SSS_FUZZ_MARKER_BYTES));
  std::vector<CVQ1SpireSpaceShipMarkerEntity *> apen;
  std::vector<INDEX> aiLink;
  std::vector<CEntityProperties *> apep;
  for (INDEX i = 0; i < ctMarkers; i++) {
    const uint8_t *pub = pubData + 1 + i * SSS_FUZZ_MARKER_BYTES;
    CVQ1SpireSpaceShipMarkerProperties *pmp =
      new (mdTypeOf<CVQ1SpireSpaceShipMarkerProperties>()) CVQ1SpireSpaceShipMarkerProperties;
    pmp->ep_qvPlacement = QuatVect(Quaternion::Identity(),
                                   Vector3f((int8_t)pub[0], (int8_t)pub[1], (int8_t)pub[2]) * 8.0f);
    aiLink.push_back(pub[3]);
    pmp->ep_bStopMoving = (pub[4] & 1) != 0;
    FLOAT *apf[] = {&pmp->ep_fDeltaTime, &pmp->ep_fBias, &pmp->ep_fTension, &pmp->ep_fContinuity, &pmp->ep_fRotSpeed};
    for (INDEX iF = 0; iF < 5; iF++) memcpy(apf[iF], pub + 5 + iF * 4, 4);
    pmp->mdPostRead();
    FUZZ_CHECK(std::isfinite(pmp->ep_fDeltaTime) && std::isfinite(pmp->ep_fRotSpeed));
    CVQ1SpireSpaceShipMarkerEntity *pen = new (mdTypeOf<CVQ1SpireSpaceShipMarkerEntity>()) CVQ1SpireSpaceShipMarkerEntity;
    wldAddEntity(pen);
    pmp->ep_penEntity = pen;
    pen->OnCreate(pmp);
    apen.push_back(pen);
    apep.push_back(pmp);
  }
  for (INDEX i = 0; i < ctMarkers; i++) {
    if (aiLink[i] < ctMarkers) apen[i]->en_henNextMarker = apen[aiLink[i]];
  }
  CVQ1SpireSpaceShipProperties *psp = new (mdTypeOf<CVQ1SpireSpaceShipProperties>()) CVQ1SpireSpaceShipProperties;
  psp->ep_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(0, 100, 0));
  CVQ1SpireSpaceShipEntity *penShip = new (mdTypeOf<CVQ1SpireSpaceShipEntity>()) CVQ1SpireSpaceShipEntity;
  wldAddEntity(penShip);
  psp->ep_penEntity = penShip;
  penShip->OnCreate(psp);
  apep.push_back(psp);
  const Handle<CVQ1SpireSpaceShipEntity> hen(penShip);
  penShip->StartPath(apen[0]);
  // A marker goes half way, when the bytes ask for it.
  const INDEX iDeleted = pubData[0] >= 128 ? (INDEX)(pubData[0] % ctMarkers) : -1;
  std::vector<Handle<CEntity>> ahenMarkers(apen.begin(), apen.end());
  for (INDEX iStep = 0; iStep < SSS_FUZZ_STEPS && hen.Get() != nullptr; iStep++) {
    if (iStep == SSS_FUZZ_STEPS / 2 && iDeleted >= 0) {
      if (CEntity *pen = ahenMarkers[iDeleted].Get()) pen->Delete();
    }
    // The world's step steps the ship.
    prjFuzzSteps(1, SSS_FUZZ_RATE, 0, [] {});
    CVQ1SpireSpaceShipEntity *pen = hen.Get();
    if (pen == nullptr) break;
    FUZZ_CHECK(sssFuzzFinite(pen->en_qvServer) && sssFuzzFinite(pen->GetPlacement()));
    FUZZ_CHECK(pen->en_epssState >= PSSS_IDLE && pen->en_epssState <= PSSS_DOORS_CLOSED);
    FUZZ_CHECK((pen->en_ulSpaceShipFlags & ~SPF_MASK_DEFINED) == 0);
  }
  if (CVQ1SpireSpaceShipEntity *pen = hen.Get()) {
    pen->PrepareNetSync();
    pen->ApplyReceivedState(0);
    pen->Delete();
  }
  for (const Handle<CEntity> &henMarker : ahenMarkers) {
    if (CEntity *pen = henMarker.Get()) pen->Delete();
  }
  prjFuzzSteps(1, SSS_FUZZ_RATE, 0, [] {});
  for (CEntityProperties *pep : apep) obDeleteObject(pep);
  return TRUE;
}

// A seed: the markers of the positions, each linked to the next and the
// last to the first, with the delta time, the stop at the marker of index
// iStop (-1: none) and the spin.
inline std::string sssFuzzSeed(const std::vector<Vector3f> &av, FLOAT fDeltaTime, INDEX iStop, FLOAT fRotSpeed) {
  std::string str(1, (char)(av.size() - 1));
  for (size_t i = 0; i < av.size(); i++) {
    str += (char)(int8_t)(av[i].x / 8.0f);
    str += (char)(int8_t)(av[i].y / 8.0f);
    str += (char)(int8_t)(av[i].z / 8.0f);
    str += (char)((i + 1) % av.size());
    str += (char)((INDEX)i == iStop ? 1 : 0);
    const FLOAT af[] = {fDeltaTime, 0.0f, 0.0f, 0.0f, fRotSpeed};
    for (FLOAT f : af) str.append(reinterpret_cast<const char *>(&f), 4);
  }
  return str;
}
inline std::string sssFuzzLoopSeed(void) {
  return sssFuzzSeed({Vector3f(0, 0, 0), Vector3f(240, 0, 0), Vector3f(240, 80, 240)}, 2.0f, -1, 0.01f);
}
inline std::string sssFuzzStopSeed(void) {
  return sssFuzzSeed({Vector3f(0, 0, 0), Vector3f(-200, 40, 0)}, 1.0f, 1, 0.0f);
}
