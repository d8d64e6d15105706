#pragma once
// The player profile from outside bytes, for the fuzz entry point and the
// test that runs it: the bytes are the memory store's profile, read by the
// profile load job on the calling thread; what it gives is signed in as a
// finished load signs it in (options applied, bindings checked), checked and
// signed out again. The types must be declared and nobody signed in.

#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Files/GameData/MemoryGameDataManager.h"
#include "Engine/Files/GameData/SavedGameJobs.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Input/Bindings/InputBindings.h"
#include "Engine/Base/Log/Exception.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/Profile/ProfileSignIn.h"
#include <cstdint>

// Whether the bytes gave a profile that was signed in.
inline BOOL prjFuzzProfileBytes(const uint8_t *pubData, size_t ctBytes) {
  if (ctBytes > 98304) return FALSE;
  // One store for every input: it registers a file system of its own.
  static CGameDataManager *pgdm = [] {
    CGameDataManager *pgdmNew = new (mdTypeOf<CGameDataManager>()) CGameDataManager;
    pgdmNew->SetImplementation(new (mdTypeOf<CMemoryGameDataManagerImp>()) CMemoryGameDataManagerImp);
    return pgdmNew;
  }();
  CMemoryGameDataManagerImp *pmgdmi = static_cast<CMemoryGameDataManagerImp *>(pgdm->GetImplementation());
  delete pmgdmi->mgdmi_pstrmProfile;
  pmgdmi->mgdmi_pstrmProfile = new CStream;
  pmgdmi->mgdmi_pstrmProfile->CreateMemoryStream();
  CExceptionContext ec;
  if (ctBytes > 0) pmgdmi->mgdmi_pstrmProfile->Write_t(ec, pubData, (SLONG)ctBytes);
  FUZZ_CHECK(!ec.HasException());

  CLoadPlayerProfileJob job;
  job.Execute(*pgdm);
  FUZZ_CHECK(prjGetSignedInProfile() == nullptr);
  if (!job.lppj_mpProfile.IsValid()) return FALSE;
  CPlayerProfile *ppp = (CPlayerProfile *)job.lppj_mpProfile.mp_pvObject;
  job.lppj_mpProfile.Clear();
  prjSignInLoadedProfile(ppp);

  FUZZ_CHECK(prjGetSignedInProfile() == ppp && prjGetPlayerProfile() == ppp);
  for (INDEX i = 0; i < ppp->pp_aplsLevelsStats.Count(); i++) {
    const CProfileLevelStats &pls = ppp->pp_aplsLevelsStats[i];
    for (const CGameTypeLevelStats *pgtls : {&pls.pls_gtlsSingle, &pls.pls_gtlsCoop}) {
      FUZZ_CHECK(pgtls->gtls_gdDifficulty >= GD_NONE && pgtls->gtls_gdDifficulty <= GD_FRANTIC);
    }
  }
  const CInputBindings *pib = ppp->po_poOptions.po_pibBindings;
  FUZZ_CHECK(pib != nullptr && pib->ip_pibi != nullptr && pib->ip_iVersion == INP_PLAYER_BINDINGS_VERSION);
  prjDeleteProfile(ppp);
  FUZZ_CHECK(prjGetSignedInProfile() == nullptr);
  return TRUE;
}
