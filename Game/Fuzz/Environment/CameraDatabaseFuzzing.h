#pragma once
// The camera database from outside bytes, for the fuzz entry point and the
// test that runs its seeds: the bytes are read as a metadata file of the
// database, which is then held as the game's database and looked up by the
// name of each control it holds, by the empty name and by a name none has.
// Whatever the bytes, every lookup gives the first control of its name and
// every control gives finite distances and a finite clamped pitch.

#include "Game/Environment/CameraControls/CameraControl.h"
#include "Game/Environment/CameraControls/CameraDatabase.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include "Engine/Files/Stock/ResourceTasks.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

// The first control of the name in holder order, walked here the long way.
inline CCameraControl *envFuzzFirstControl(CCameraDatabase *pcdb, const IDENT &idName) {
  for (INDEX i = 0; i < pcdb->cd_cchCameraHolders.Count(); i++) {
    CCameraHolder *pch = pcdb->cd_cchCameraHolders[i];
    CCameraControl *pcc = pch != nullptr ? pch->ch_pccCameraControl.Get() : nullptr;
    if (pcc != nullptr && pcc->cc_idName == idName) return pcc;
  }
  return nullptr;
}

inline void envFuzzCheckLookup(CCameraDatabase *pcdb, const IDENT &idName) {
  CCameraControl *pcc = pupFindCameraControl(idName);
  FUZZ_CHECK(pcc == envFuzzFirstControl(pcdb, idName));
  if (pcc == nullptr) return;
  FUZZ_CHECK(pcc->cc_idName == idName);
  for (FLOAT fPitch : {-90.0f, -30.0f, 0.0f, 12.5f, 45.0f, 90.0f}) {
    FUZZ_CHECK(std::isfinite(pcc->GetBehindDistance(fPitch)));
    FUZZ_CHECK(std::isfinite(pcc->GetAboveDistance(fPitch)));
    FUZZ_CHECK(std::isfinite(pcc->ClampPitch(fPitch)));
  }
  FUZZ_CHECK(std::isfinite(pcc->cc_fMinPitch) && std::isfinite(pcc->cc_fMaxPitch));
  FUZZ_CHECK(pcc->cc_pgrBehindDistanceOverPitch != nullptr && pcc->cc_pgrAboveDistanceOverPitch != nullptr);
}

// Runs the bytes; FALSE when they hold no camera database.
inline BOOL envFuzzCameraDatabase(const uint8_t *pubData, size_t ctBytes) {
  Ptr<CCameraDatabase> pcdb(filFuzzReadObject<CCameraDatabase>(pubData, ctBytes));
  // Damaged files may name others to load: those loads end here.
  resRunPendingResourceTasks();
  if (pcdb.Get() == nullptr) return FALSE;
  Ptr<CCameraDatabase> pcdbBefore(envFindCameraDatabase());
  envSetCameraDatabase(pcdb.Get());
  for (INDEX i = 0; i < pcdb->cd_cchCameraHolders.Count(); i++) {
    CCameraHolder *pch = pcdb->cd_cchCameraHolders[i];
    if (pch == nullptr) continue;
    pch->mdGetName();
    if (CCameraControl *pcc = pch->ch_pccCameraControl.Get()) envFuzzCheckLookup(pcdb.Get(), pcc->cc_idName);
  }
  envFuzzCheckLookup(pcdb.Get(), IDENT());
  envFuzzCheckLookup(pcdb.Get(), IDENT("NoSuchCameraInTheDatabase"));
  envSetCameraDatabase(pcdbBefore.Get());
  return TRUE;
}

// The seed: a chase camera, a ride camera with a narrow pitch range, an
// empty holder and a second chase camera.
inline std::string envCameraDatabaseSeed(void) {
  Ptr<CCameraDatabase> pcdb(new (mdTypeOf<CCameraDatabase>()) CCameraDatabase);
  const char *astrNames[] = {"Chase", "Ride", nullptr, "Chase"};
  for (const char *strName : astrNames) {
    if (strName == nullptr) {
      pcdb->cd_cchCameraHolders.Add(new (mdTypeOf<CCameraHolder>()) CCameraHolder);
      continue;
    }
    CCameraControl *pcc = new (mdTypeOf<CCameraControl>()) CCameraControl;
    pcc->cc_idName = IDENT(strName);
    if (pcc->cc_idName == IDENT("Ride")) {
      pcc->cc_fMinPitch = -30.0f;
      pcc->cc_fMaxPitch = 60.0f;
    }
    pcdb->AddControl(pcc);
  }
  return filFuzzObjectBytes(mdTypeOf<CCameraDatabase>(), pcdb.Get());
}
