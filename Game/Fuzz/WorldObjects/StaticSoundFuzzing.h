#pragma once
// A static sound from placed properties read from outside bytes, for the
// fuzz entry point and the test that runs its seeds: the properties are read
// as a metadata file, and a static sound made from them in the puppets' fuzz
// world is initialised, updated and booted, given every command and event
// between steps, destroyed and deleted. Whatever the values, the settings
// end within their limits and the entity goes with what it made.

#include "Game/Environment/Sounds/StaticSoundEntity.h"
#include "Game/Projectiles/Fuzz/ProjectileEntitiesFuzzing.h"
#include "Engine/Sound/Resources/StaticSound.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Sources/SoundSyncList.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Engine/World/SyncLists.h"
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr INDEX SSF_FUZZ_STEPS = 8;
inline constexpr INDEX SSF_FUZZ_RATE = 10;

// The sound list the source plays in, for one run.
class CStaticSoundFuzzList {
public:
  CSoundSyncList &ssfl_ssl = *new (mdTypeOf<CSoundSyncList>()) CSoundSyncList;
  CSoundSyncList *ssfl_psslPrevious = wldGetSoundSyncList();
  CStaticSoundFuzzList() { wldSetCurrentSyncLists(&ssfl_ssl, wldGetVibroSyncList(), wldGetMovieSyncList()); }
  ~CStaticSoundFuzzList() {
    wldSetCurrentSyncLists(ssfl_psslPrevious, wldGetVibroSyncList(), wldGetMovieSyncList());
    obDeleteObject(&ssfl_ssl);
  }
  CStaticSoundFuzzList(const CStaticSoundFuzzList &) = delete;
  CStaticSoundFuzzList &operator=(const CStaticSoundFuzzList &) = delete;
};

// Runs the bytes; FALSE when they hold no static sound properties.
inline BOOL ssfFuzzStaticSound(const uint8_t *pubData, size_t ctBytes) {
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  CStaticSoundFuzzList ssfl;
  CStaticSoundProperties *pssp = filFuzzReadObject<CStaticSoundProperties>(pubData, ctBytes);
  resRunPendingResourceTasks();
  if (pssp == nullptr) return FALSE;
  // Links from outside bytes name nothing of this world.
  pssp->ep_hepChapter = nullptr;
  for (FLOAT f : {pssp->ep_fVolume, pssp->ep_fPitch, pssp->ep_fPitchRnd, pssp->ep_fHotSpot, pssp->ep_fFallOff,
                  pssp->ep_fConeVolume, pssp->ep_fDelayPlay}) {
    FUZZ_CHECK(std::isfinite(f));
  }
  // Without a sound of its own it plays a short one without samples.
  if (pssp->ep_pbsSound.Get() == nullptr) {
    CStaticSound *pss = new (mdTypeOf<CStaticSound>()) CStaticSound;
    pss->SetPCMFormat(1, 22050, 16);
    pss->bs_fDuration = 0.35f;
    pssp->ep_pbsSound = Ptr<CBaseSound>(pss);
  }

  CStaticSoundEntity *pen = new (mdTypeOf<CStaticSoundEntity>()) CStaticSoundEntity;
  wldAddEntity(pen);
  pen->OnCreate(pssp);
  pen->OnUpdateProperties(pssp);
  pen->OnBoot();
  FUZZ_CHECK(pssp->ep_fVolume >= 0.0f && pssp->ep_fVolume <= 1.0f);
  FUZZ_CHECK(pssp->ep_fPitch >= 0.1f && pssp->ep_fPitch <= 10.0f);
  FUZZ_CHECK(pssp->ep_fHotSpot >= 0.0f && pssp->ep_fFallOff >= pssp->ep_fHotSpot);
  FUZZ_CHECK(pssp->ep_iSoftAngle >= pssp->ep_iConeAngle && pssp->ep_iSoftAngle <= 360);
  const Handle<CStaticSoundEntity> hen(pen);
  // Every command and event, a step or two apart, so that the timed ends
  // meet the next command.
  static const INDEX ctCommands = 9;
  for (INDEX iCommand = 0; iCommand < ctCommands; iCommand++) {
    CStaticSoundEntity *penLive = hen.Get();
    if (penLive == nullptr) break;
    switch (iCommand) {
      case 0: penLive->PlayOnce(); break;
      case 1: penLive->PlayOnceWait(0.1f, 0.2f); break;
      case 2: penLive->PlayLooping(); break;
      case 3: penLive->StopLooping(); break;
      case 4: penLive->Stop(); break;
      case 5: penLive->HandleEvent(EStart()); break;
      case 6: penLive->HandleEvent(EStop()); break;
      case 7: penLive->PlayOnceWait(5.0f, -1.0f); break;
      default: penLive->Destroy(0); break;
    }
    penLive->PrepareNetSync();
    penLive->RenderDebugTranslucent3D();
    prjFuzzSteps(1 + iCommand % 3, SSF_FUZZ_RATE, 1, [] {});
  }
  prjFuzzSteps(SSF_FUZZ_STEPS, SSF_FUZZ_RATE, 1, [] {});
  if (CStaticSoundEntity *penLive = hen.Get()) penLive->Delete();
  FUZZ_CHECK(hen.Get() == nullptr);
  obDeleteObject(pssp);
  return TRUE;
}

// The seed: a script-driven sound with a narrow cone, a fall-off below its
// hot spot and a pitch to clamp.
inline std::string ssfFuzzStaticSoundSeed(void) {
  pupFuzzDeclareTypes();
  CStaticSoundProperties *pssp = new (mdTypeOf<CStaticSoundProperties>()) CStaticSoundProperties;
  pssp->ep_bAutoPlay = FALSE;
  pssp->ep_fHotSpot = 12.0f;
  pssp->ep_fFallOff = 6.0f;
  pssp->ep_fPitch = 0.05f;
  pssp->ep_iConeAngle = 90;
  pssp->ep_iSoftAngle = 45;
  pssp->ep_fConeVolume = 0.25f;
  pssp->ep_idParentPart = IDENT("Hand");
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CStaticSoundProperties>(), pssp);
  FUZZ_CHECK(!ec.HasException());
  obDeleteObject(pssp);
  return fuzzStreamBytes(strm);
}
