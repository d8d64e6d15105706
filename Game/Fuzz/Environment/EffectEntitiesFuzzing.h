#pragma once
// The simple effect and the shaker from properties read from outside bytes,
// for the fuzz entry point and the test that runs its seeds: the bytes are
// read as a metadata file of either properties class, and an entity made
// from them in the puppets' fuzz world is initialised, booted, started,
// drawn for debugging, stepped, shut down and deleted. Whatever the values,
// the settings end within their limits, the shaking law answers numbers
// within 0..1, and the entity goes with what it made.

#include "Game/Environment/Effects/ShakerEffectEntity.h"
#include "Game/Environment/Effects/SimpleEffectEntity.h"
#include "Game/Projectiles/Fuzz/ProjectileEntitiesFuzzing.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Sound/Resources/StaticSound.h"
#include "Engine/Sound/Sources/SoundSource.h"
#include "Engine/World/Properties/WorldProperties.h"
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr INDEX EEF_FUZZ_STEPS = 8;
inline constexpr INDEX EEF_FUZZ_RATE = 4;

// A simple effect of the bytes; FALSE when they hold no such properties.
inline BOOL eefFuzzSimpleEffect(const uint8_t *pubData, size_t ctBytes) {
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  CSimpleEffectProperties *psep = filFuzzReadObject<CSimpleEffectProperties>(pubData, ctBytes);
  resRunPendingResourceTasks();
  if (psep == nullptr) return FALSE;
  // Links from outside bytes name nothing of this world.
  psep->ep_hepChapter = nullptr;
  FUZZ_CHECK(psep->ep_penEmmiter == nullptr);
  for (FLOAT f : {psep->ep_fEffectStretch, psep->ep_fEffectPower, psep->ep_fVolume, psep->ep_fPitch,
                  psep->ep_fPitchRnd, psep->ep_fHotSpot, psep->ep_fFallOff, psep->ep_fConeVolume}) {
    FUZZ_CHECK(std::isfinite(f));
  }
  CSimpleEffectEntity *pen = new (mdTypeOf<CSimpleEffectEntity>()) CSimpleEffectEntity;
  wldAddEntity(pen);
  pen->OnCreate(psep);
  pen->OnUpdateProperties(psep);
  pen->OnBoot();
  FUZZ_CHECK(psep->ep_fVolume >= 0.0f && psep->ep_fVolume <= 1.0f);
  FUZZ_CHECK(psep->ep_fPitch >= 0.1f && psep->ep_fPitch <= 10.0f);
  FUZZ_CHECK(psep->ep_fHotSpot >= 0.0f && psep->ep_fFallOff >= psep->ep_fHotSpot);
  FUZZ_CHECK(psep->ep_iConeAngle >= 0 && psep->ep_iSoftAngle >= psep->ep_iConeAngle && psep->ep_iSoftAngle <= 360);
  FUZZ_CHECK(psep->ep_fConeVolume >= 0.0f && psep->ep_fConeVolume <= 1.0f);
  FUZZ_CHECK(pen->GetNetBehavior() >= NEB_NONE && pen->GetNetBehavior() <= NEB_PREDICTED);
  const QuatVect qv = pen->CEntity::GetPlacement();
  FUZZ_CHECK(std::isfinite(qv.v.x) && std::isfinite(qv.v.y) && std::isfinite(qv.v.z));
  const Handle<CSimpleEffectEntity> hen(pen);
  prjFuzzSteps(EEF_FUZZ_STEPS, EEF_FUZZ_RATE, 1, [] {});
  if (CSimpleEffectEntity *penLive = hen.Get()) penLive->OnShutDown();
  FUZZ_CHECK(hen.Get() == nullptr);
  obDeleteObject(psep);
  return TRUE;
}

// A shaker of the bytes; FALSE when they hold no such properties.
inline BOOL eefFuzzShaker(const uint8_t *pubData, size_t ctBytes) {
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  CShakerEffectProperties *psep = filFuzzReadObject<CShakerEffectProperties>(pubData, ctBytes);
  resRunPendingResourceTasks();
  if (psep == nullptr) return FALSE;
  psep->ep_hepChapter = nullptr;
  const CShakingParams &sp = psep->ep_spShakingParams;
  for (FLOAT f : {sp.sp_fHotSpot, sp.sp_fFallOff, sp.sp_fDamping, sp.sp_fYIntensity, sp.sp_fZIntensity,
                  sp.sp_fBIntensity, sp.sp_fYFreq, sp.sp_fZFreq, sp.sp_fBFreq, sp.sp_fConstIntensityPeriod}) {
    FUZZ_CHECK(std::isfinite(f));
  }
  CShakerEffectEntity *pen = new (mdTypeOf<CShakerEffectEntity>()) CShakerEffectEntity;
  wldAddEntity(pen);
  pen->OnCreate(psep);
  pen->OnUpdateProperties(psep);
  pen->OnBoot();
  pen->StartShaking();
  pen->RenderDebugTranslucent3D();
  FUZZ_CHECK(pen->en_preShaker != nullptr);
  // At the hot spot, the fall-off, between and beyond them, now and later.
  for (FLOAT fDistance : {0.0f, sp.sp_fHotSpot, sp.sp_fFallOff, (sp.sp_fHotSpot + sp.sp_fFallOff) * 0.5f, 1e30f}) {
    for (FLOAT fSeconds : {-1.0f, 0.0f, 0.5f, 100.0f}) {
      const FLOAT fIntensity = renShakeIntensity(pen->en_preShaker->sr_spShakingParams, fDistance, fSeconds);
      FUZZ_CHECK(fIntensity >= 0.0f && fIntensity <= 1.0f);
    }
  }
  const Handle<CShakerEffectEntity> hen(pen);
  prjFuzzSteps(EEF_FUZZ_STEPS, EEF_FUZZ_RATE, 1, [] {});
  if (CShakerEffectEntity *penLive = hen.Get()) {
    penLive->OnShutDown();
    // A spawned one went at shutdown; a placed one stopped.
    if (CShakerEffectEntity *penPlaced = hen.Get()) penPlaced->Delete();
  }
  FUZZ_CHECK(hen.Get() == nullptr);
  obDeleteObject(psep);
  return TRUE;
}

inline void eefFuzzEffectEntities(const uint8_t *pubData, size_t ctBytes) {
  eefFuzzSimpleEffect(pubData, ctBytes);
  eefFuzzShaker(pubData, ctBytes);
}

template<class T> std::string eefWriteSeed(T *pep) {
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<T>(), pep);
  FUZZ_CHECK(!ec.HasException());
  obDeleteObject(pep);
  return fuzzStreamBytes(strm);
}

// The seed of the simple effect: a hit with a sound, a slanted normal and
// settings to clamp.
inline std::string eefFuzzSimpleEffectSeed(void) {
  pupFuzzDeclareTypes();
  CSimpleEffectProperties *psep = new (mdTypeOf<CSimpleEffectProperties>()) CSimpleEffectProperties;
  CStaticSound *pss = new (mdTypeOf<CStaticSound>()) CStaticSound;
  pss->SetPCMFormat(1, 22050, 16);
  pss->bs_fDuration = 0.75f;
  psep->ep_pbsSound = Ptr<CBaseSound>(pss);
  psep->ep_fVolume = 1.5f;
  psep->ep_fHotSpot = 12.0f;
  psep->ep_fFallOff = 6.0f;
  psep->ep_iConeAngle = 90;
  psep->ep_iSoftAngle = 45;
  psep->ep_vCollisionNormal = Vector3f(0, 2, 1);
  psep->ep_vCollisionPenetration = Vector3f(1, -1, 0);
  psep->ep_nebNetBehavior = NEB_DYNAMIC;
  return eefWriteSeed(psep);
}

// The seed of the shaker: spawned, damped fast, with a constant period and
// a fall-off at its hot spot.
inline std::string eefFuzzShakerSeed(void) {
  pupFuzzDeclareTypes();
  CShakerEffectProperties *psep = new (mdTypeOf<CShakerEffectProperties>()) CShakerEffectProperties;
  psep->ep_bCreatedInEditor = FALSE;
  psep->ep_spShakingParams.sp_fDamping = 4.0f;
  psep->ep_spShakingParams.sp_fConstIntensityPeriod = 0.5f;
  psep->ep_spShakingParams.sp_fFallOff = psep->ep_spShakingParams.sp_fHotSpot;
  return eefWriteSeed(psep);
}
