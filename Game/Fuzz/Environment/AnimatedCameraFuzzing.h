#pragma once
// An animated camera's anim configuration from outside bytes, for the fuzz
// entry point and the test that runs its seeds: the configuration is read
// as a metadata file, a camera of the puppets' fuzz world plays each of its
// animations (and one it lacks), and the camera is evaluated over the
// animation's length. Whatever the keys, the placement and the values stay
// finite and the camera goes with what it made.

#include "Game/Environment/Cameras/AnimatedCameraEntity.h"
#include "Game/Projectiles/Fuzz/ProjectileEntitiesFuzzing.h"
#include "Engine/Model/Animation/EntityAnimConfiguration.h"
#include "Engine/Model/Animation/EntityAnimInstance.h"
#include "Engine/Model/Resources/AnimEnvelope.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/AnimSet.h"
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr INDEX ACF_FUZZ_SAMPLES = 12;
inline constexpr INDEX ACF_FUZZ_MAX_ANIMS = 8;

inline BOOL acfIsFinite(const QuatVect &qv) {
  return std::isfinite(qv.q.x) && std::isfinite(qv.q.y) && std::isfinite(qv.q.z) && std::isfinite(qv.q.w) &&
         std::isfinite(qv.v.x) && std::isfinite(qv.v.y) && std::isfinite(qv.v.z);
}

// Runs the bytes; FALSE when they hold no anim configuration.
inline BOOL acfFuzzAnimatedCamera(const uint8_t *pubData, size_t ctBytes) {
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  CEntityAnimConfiguration *peacRead = filFuzzReadObject<CEntityAnimConfiguration>(pubData, ctBytes);
  resRunPendingResourceTasks();
  if (peacRead == nullptr) return FALSE;
  Ptr<CEntityAnimConfiguration> peac(peacRead);

  // The names to play, as the host holds them.
  std::vector<IDENT> aidAnims;
  if (CAnimHost *pah = peac->eac_pahAnimHost.Get()) {
    for (INDEX iSet = 0; iSet < pah->ah_aasiAnimSets.Count(); iSet++) {
      CAnimSet *pas = pah->ah_aasiAnimSets[iSet].asi_pasAnimSet.Get();
      if (pas == nullptr) continue;
      for (INDEX i = 0; i < pas->as_canAnimations.Count() && (INDEX)aidAnims.size() < ACF_FUZZ_MAX_ANIMS; i++) {
        if (CAnimation *pan = pas->as_canAnimations[i]) aidAnims.push_back(pan->an_idAnimationName);
      }
    }
  }
  aidAnims.push_back(IDENT("NoSuchAnimation"));

  CAnimatedCameraProperties *pacp = new (mdTypeOf<CAnimatedCameraProperties>()) CAnimatedCameraProperties;
  pacp->ep_peacAnimConfig = peac;
  pacp->ep_bRelativePath = (ctBytes & 1) != 0;
  CAnimatedCameraEntity *pen = new (mdTypeOf<CAnimatedCameraEntity>()) CAnimatedCameraEntity;
  wldAddEntity(pen);
  pen->OnCreate(pacp);
  pen->OnBoot();
  const Handle<CAnimatedCameraEntity> hen(pen);
  const Time tmSaved = tim_tmCurrentTime;
  for (const IDENT &idAnim : aidAnims) {
    const Time tmStart = tim_tmCurrentTime;
    pen->PlayAnimWait(idAnim);
    const FLOAT fLength = pen->GetAnimationLength(idAnim);
    const FLOAT fSpan = std::isfinite(fLength) ? std::clamp(fLength, 0.0f, 3600.0f) : 1.0f;
    for (INDEX i = 0; i <= ACF_FUZZ_SAMPLES; i++) {
      timSetCurrentTime(tmStart + Time{(SQUAD)(fSpan * i / ACF_FUZZ_SAMPLES * 4294967296.0)});
      pen->EvalFrame();
      FUZZ_CHECK(acfIsFinite(pen->en_qvPlacement));
      for (FLOAT f : {pen->en_fFOVFactor, pen->en_fAspectRatio, pen->en_fFocus, pen->en_fFade}) {
        FUZZ_CHECK(std::isfinite(f));
      }
      pen->GetFadeColor();
    }
    pen->Stop();
    FUZZ_CHECK(pen->en_csState == CS_IDLE);
  }
  timSetCurrentTime(tmSaved);
  pen->Delete();
  FUZZ_CHECK(hen.Get() == nullptr);
  obDeleteObject(pacp);
  return TRUE;
}

// The seed: "Camera" over a second with a moving camera, a target, a fade
// and a turned master.
inline std::string acfFuzzAnimatedCameraSeed(void) {
  pupFuzzDeclareTypes();
  CAnimSet *pas = mdlNewAnimSet();
  CAnimation *pan = mdlNewAnimation(IDENT("Camera"));
  pan->an_iLastFrame = 9;
  pan->an_fFramesPerSec = 10.0f;
  pan->an_fSecPerFrame = 0.1f;
  CVec3LenAnimEnvelope *paeCamera = new (mdTypeOf<CVec3LenAnimEnvelope>()) CVec3LenAnimEnvelope;
  paeCamera->ae_idTargetName = IDENT("Camera");
  paeCamera->ae_fOneOverLength = 1.0f;
  paeCamera->ae_aafKeyFrames.New(2);
  paeCamera->ae_aafKeyFrames[1].af_iFrameNumber = 9;
  paeCamera->ae_aafKeyFrames[1].af_Value = Vector3f(4, 1, 0);
  pan->an_caeAnimEnvelopes.Add(paeCamera);
  CVec3LenAnimEnvelope *paeTarget = new (mdTypeOf<CVec3LenAnimEnvelope>()) CVec3LenAnimEnvelope;
  paeTarget->ae_idTargetName = IDENT("Target");
  paeTarget->ae_fOneOverLength = 1.0f;
  paeTarget->ae_aafKeyFrames.New(1);
  paeTarget->ae_aafKeyFrames[0].af_Value = Vector3f(0, 0, -5);
  pan->an_caeAnimEnvelopes.Add(paeTarget);
  CFloatAnimEnvelope *paeFade = new (mdTypeOf<CFloatAnimEnvelope>()) CFloatAnimEnvelope;
  paeFade->ae_idTargetName = IDENT("Camera.Fade");
  paeFade->ae_aafKeyFrames.New(2);
  paeFade->ae_aafKeyFrames[1].af_iFrameNumber = 9;
  paeFade->ae_aafKeyFrames[1].af_Value = 1.0f;
  pan->an_caeAnimEnvelopes.Add(paeFade);
  CQuatAnimEnvelope *paeMaster = new (mdTypeOf<CQuatAnimEnvelope>()) CQuatAnimEnvelope;
  paeMaster->ae_idTargetName = IDENT("Master");
  paeMaster->ae_aafKeyFrames.New(1);
  paeMaster->ae_aafKeyFrames[0].af_Value = Quaternion(0, 0.70710678f, 0, 0.70710678f);
  pan->an_caeAnimEnvelopes.Add(paeMaster);
  pas->as_canAnimations.Add(pan);
  pas->mdPostRead();
  Ptr<CEntityAnimConfiguration> peac = mdlNewEntityAnimConfiguration();
  peac->eac_pahAnimHost->AddAnimSet(pas);
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CEntityAnimConfiguration>(), peac.Get());
  FUZZ_CHECK(!ec.HasException());
  return fuzzStreamBytes(strm);
}
