#pragma once
// A sound effect, an environment sound box or a static vibration from
// properties read from outside bytes, for the fuzz entry point and the test
// that runs its seeds: the bytes are read as a metadata file of whichever of
// the three properties they hold, and the entity made from them in the
// puppets' fuzz world is initialised, updated, booted, given its commands
// between steps, shut down and deleted. Whatever the values, the settings
// end within their limits and the entity goes with what it made.

#include "Game/Environment/Sounds/EnvSFXEntity.h"
#include "Game/Environment/Sounds/SoundEffectEntity.h"
#include "Game/Environment/Vibrations/StaticVibrationEntity.h"
#include "Game/Projectiles/Fuzz/ProjectileEntitiesFuzzing.h"
#include "Engine/Input/Vibration/VibrationFX.h"
#include "Engine/Input/Vibration/VibroSyncList.h"
#include "Engine/Sound/Resources/StaticSound.h"
#include "Engine/Sound/Sources/SoundEnvironment.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/Sound/Sources/SoundSyncList.h"
#include "Engine/World/SyncLists.h"
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr INDEX SVF_FUZZ_STEPS = 8;
inline constexpr INDEX SVF_FUZZ_RATE = 10;

// The sound list the entities play in, for one run.
class CSoundVibrationFuzzList {
public:
  CSoundSyncList &svfl_ssl = *new (mdTypeOf<CSoundSyncList>()) CSoundSyncList;
  CSoundSyncList *svfl_psslPrevious = wldGetSoundSyncList();
  CSoundVibrationFuzzList() { wldSetCurrentSyncLists(&svfl_ssl, wldGetVibroSyncList(), wldGetMovieSyncList()); }
  ~CSoundVibrationFuzzList() {
    wldSetCurrentSyncLists(svfl_psslPrevious, wldGetVibroSyncList(), wldGetMovieSyncList());
    obDeleteObject(&svfl_ssl);
  }
  CSoundVibrationFuzzList(const CSoundVibrationFuzzList &) = delete;
  CSoundVibrationFuzzList &operator=(const CSoundVibrationFuzzList &) = delete;
};

// Makes the entity of the properties, booted, then steps the world with the
// command between steps, shuts it down and deletes what is left.
template<class E, class F> inline void svfRunEntity(CEntityProperties *pep, F fnCommands) {
  // Links from outside bytes name nothing of this world.
  if (SBaseProperties *psbp = dynamic_cast<SBaseProperties *>(pep)) psbp->ep_hepChapter = nullptr;
  pep->ep_pepParent = nullptr;
  E *pen = new (mdTypeOf<E>()) E;
  wldAddEntity(pen);
  pen->OnCreate(pep);
  pen->OnUpdateProperties(pep);
  pen->OnBoot();
  const Handle<CEntity> hen(pen);
  for (INDEX iCommand = 0; iCommand < 3; iCommand++) {
    E *penLive = dynamic_cast<E *>(hen.Get());
    if (penLive == nullptr) break;
    fnCommands(penLive, iCommand);
    prjFuzzSteps(1 + iCommand, SVF_FUZZ_RATE, 1, [] {});
  }
  prjFuzzSteps(SVF_FUZZ_STEPS, SVF_FUZZ_RATE, 1, [] {});
  if (E *penLive = dynamic_cast<E *>(hen.Get())) penLive->OnShutDown();
  if (CEntity *penLive = hen.Get()) penLive->Delete();
  FUZZ_CHECK(hen.Get() == nullptr);
}

// Runs the bytes; FALSE when they hold none of the three properties.
inline BOOL svfFuzzSoundVibration(const uint8_t *pubData, size_t ctBytes) {
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  CSoundVibrationFuzzList svfl;
  if (CSoundEffectProperties *psep = filFuzzReadObject<CSoundEffectProperties>(pubData, ctBytes)) {
    resRunPendingResourceTasks();
    for (FLOAT f : {psep->ep_fVolume, psep->ep_fPitch, psep->ep_fRndPitch, psep->ep_fHotSpot, psep->ep_fFallOff,
                    psep->ep_fConeVolume}) {
      FUZZ_CHECK(std::isfinite(f));
    }
    // Without a sound of its own it plays a short one without samples.
    if (psep->ep_pbsSound.Get() == nullptr) {
      CStaticSound *pss = new (mdTypeOf<CStaticSound>()) CStaticSound;
      pss->SetPCMFormat(1, 22050, 16);
      pss->bs_fDuration = 0.35f;
      psep->ep_pbsSound = Ptr<CBaseSound>(pss);
    }
    svfRunEntity<CSoundEffectEntity>(psep, [psep](CSoundEffectEntity *pen, INDEX iCommand) {
      FUZZ_CHECK(psep->ep_fVolume >= 0.0f && psep->ep_fVolume <= 1.0f);
      FUZZ_CHECK(psep->ep_fPitch >= 0.1f && psep->ep_fPitch <= 10.0f);
      FUZZ_CHECK(psep->ep_fHotSpot >= 0.0f && psep->ep_fFallOff >= psep->ep_fHotSpot);
      FUZZ_CHECK(psep->ep_iSoftAngle >= psep->ep_iConeAngle && psep->ep_iSoftAngle <= 360);
      if (iCommand == 1) pen->OnBoot();
    });
    obDeleteObject(psep);
    return TRUE;
  }
  if (CEnvSFXProperties *pesp = filFuzzReadObject<CEnvSFXProperties>(pubData, ctBytes)) {
    resRunPendingResourceTasks();
    svfRunEntity<CEnvSFXEntity>(pesp, [pesp](CEnvSFXEntity *pen, INDEX) {
      FUZZ_CHECK(pesp->ep_fSizeX >= 1.0f && pesp->ep_fSizeY >= 1.0f && pesp->ep_fSizeZ >= 1.0f);
      FUZZ_CHECK(std::isfinite(pesp->ep_fSizeX) && std::isfinite(pesp->ep_fSizeY) && std::isfinite(pesp->ep_fSizeZ));
      const CSoundEnvironment *pse = pen->en_hse.Get();
      FUZZ_CHECK(pse != nullptr && pse->se_iEnvironment >= SFX_MIN_ENVFX && pse->se_iEnvironment <= SFX_MAX_ENVFX);
      pen->OnBoot();
    });
    obDeleteObject(pesp);
    return TRUE;
  }
  if (CStaticVibrationProperties *psvp = filFuzzReadObject<CStaticVibrationProperties>(pubData, ctBytes)) {
    resRunPendingResourceTasks();
    // Without an effect of its own it plays an empty one.
    if (psvp->ep_pvfxEffect.Get() == nullptr) psvp->ep_pvfxEffect = new (mdTypeOf<CVibrationFX>()) CVibrationFX;
    svfRunEntity<CStaticVibrationEntity>(psvp, [psvp](CStaticVibrationEntity *pen, INDEX iCommand) {
      FUZZ_CHECK(psvp->ep_fStrength >= 0.0f && psvp->ep_fStrength <= 1.0f);
      FUZZ_CHECK(psvp->ep_fHotSpot >= 0.0f && psvp->ep_fFallOff >= psvp->ep_fHotSpot);
      switch (iCommand) {
        case 0: pen->PlayLooping(); break;
        case 1: pen->PlayOnce(); break;
        default: pen->Stop(); break;
      }
      pen->RenderDebugTranslucent3D();
    });
    obDeleteObject(psvp);
    return TRUE;
  }
  resRunPendingResourceTasks();
  return FALSE;
}

// The seeds: a 3D sound effect whose fall-off is below its hot spot, an
// environment box too thin on two axes, and a looping vibration too strong.
template<class P> inline std::string svfSeedBytes(P *pep) {
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<P>(), pep);
  FUZZ_CHECK(!ec.HasException());
  obDeleteObject(pep);
  return fuzzStreamBytes(strm);
}
inline std::string svfSoundEffectSeed(void) {
  pupFuzzDeclareTypes();
  CSoundEffectProperties *psep = new (mdTypeOf<CSoundEffectProperties>()) CSoundEffectProperties;
  psep->ep_fHotSpot = 12.0f;
  psep->ep_fFallOff = 6.0f;
  psep->ep_fPitch = 0.05f;
  psep->ep_iConeAngle = 90;
  psep->ep_iSoftAngle = 45;
  return svfSeedBytes(psep);
}
inline std::string svfEnvSFXSeed(void) {
  pupFuzzDeclareTypes();
  CEnvSFXProperties *pesp = new (mdTypeOf<CEnvSFXProperties>()) CEnvSFXProperties;
  pesp->ep_eEnvFX = SFX_ENV_CAVE;
  pesp->ep_fSizeX = 0.25f;
  pesp->ep_fSizeY = 5.0f;
  pesp->ep_fSizeZ = 0.5f;
  pesp->ep_idParentPart = IDENT("Hand");
  return svfSeedBytes(pesp);
}
inline std::string svfStaticVibrationSeed(void) {
  pupFuzzDeclareTypes();
  CStaticVibrationProperties *psvp = new (mdTypeOf<CStaticVibrationProperties>()) CStaticVibrationProperties;
  psvp->ep_ulVibroFlags = VF_LOOPING | VF_3D;
  psvp->ep_fStrength = 1.5f;
  psvp->ep_fHotSpot = 5.0f;
  psvp->ep_fFallOff = 3.0f;
  psvp->ep_bAutoPlay = TRUE;
  return svfSeedBytes(psvp);
}
