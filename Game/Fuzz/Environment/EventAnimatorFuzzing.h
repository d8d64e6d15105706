#pragma once
// Event animators driving a simple animator read from outside bytes, for
// the fuzz entry point and the test that runs its seeds: a server's and a
// client's animator are read from the same bytes; the server's entity plays
// every animation the animator names, the first and one it lacks, is sent
// events and stopped, and the client's entity takes each update, also with
// received times that are no numbers. Whatever the bytes, a play starts now
// and ends its fade-out at the animation's length, a client stays within a
// second of the server, a received time that is no number changes nothing,
// and a boot resets the animator.

#include "Game/WorldObjects/Animators/EventAnimatorEntity.h"
#include "Game/Puppet/Fuzz/PuppetLifeFuzzing.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Files/Fuzz/FuzzFiles.h"
#include "Engine/Files/Stock/ResourceTasks.h"
#include "Engine/Model/Fuzz/SimpleAnimatorFuzzing.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Engine/World/Properties/WorldProperties.h"
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

// At most this many of the animator's names are played.
inline constexpr INDEX EAF_MAX_NAMES = 8;

inline void eafAt(DOUBLE dSeconds) { timSetCurrentTime(mdlFuzzAnimatorSeconds(dSeconds)); }

// An event animator of the fuzz world on the animator.
inline CEventAnimatorEntity *eafNewEntity(CSimpleAnimator *psa) {
  CEventAnimatorProperties *peap = new (mdTypeOf<CEventAnimatorProperties>()) CEventAnimatorProperties;
  peap->ep_psaSimpleAnimator = psa;
  CEventAnimatorEntity *pen = new (mdTypeOf<CEventAnimatorEntity>()) CEventAnimatorEntity;
  wldAddEntity(pen);
  pen->OnCreate(peap);
  obDeleteObject(peap);
  pen->OnBoot();
  FUZZ_CHECK(pen->GetAnimator() == psa);
  return pen;
}

// The server's update carried to the client, as the network would.
inline void eafSync(CEventAnimatorEntity *penServer, CEventAnimatorEntity *penClient) {
  penServer->PrepareNetSync();
  penClient->en_idPlayingAnimation = penServer->en_idPlayingAnimation;
  penClient->en_fAnimationPlayingTime = penServer->en_fAnimationPlayingTime;
  penClient->en_fAnimationFadingOutTime = penServer->en_fAnimationFadingOutTime;
  penClient->ApplyReceivedState(0);
  const CSimpleAnimator &saClient = *penClient->GetAnimator();
  const FLOAT fPlaying = penServer->en_fAnimationPlayingTime;
  if (fPlaying != -1.0f) {
    FUZZ_CHECK(saClient.sar_idPlayingAnimation == penServer->en_idPlayingAnimation);
    FUZZ_CHECK(std::fabs(saClient.GetPlayingTime() - fPlaying) <= 1.001f);
  }
  const FLOAT fFading = penServer->en_fAnimationFadingOutTime;
  if (fFading != -1.0f) {
    FUZZ_CHECK(saClient.sar_tmStopped != SAR_NO_TIME);
    FUZZ_CHECK(std::fabs(timToSeconds(tim_tmCurrentTime - saClient.sar_tmStopped) - fFading) <= 1.001f);
  }
}

// Runs the bytes; FALSE when they hold no simple animator. Puts the time
// back.
inline BOOL eafFuzzEventAnimator(const uint8_t *pubData, size_t ctBytes) {
  SPuppetFuzzWorld &pfw = pupFuzzWorld();
  CPuppetFuzzScope pfs(pfw);
  Ptr<CSimpleAnimator> psaServer = mdlFuzzReadSimpleAnimator(pubData, ctBytes);
  Ptr<CSimpleAnimator> psaClient = mdlFuzzReadSimpleAnimator(pubData, ctBytes);
  resRunPendingResourceTasks();
  if (psaServer.Get() == nullptr || psaClient.Get() == nullptr) return FALSE;
  const Time tmSaved = tim_tmCurrentTime;
  eafAt(50.0);
  CEventAnimatorEntity *penServer = eafNewEntity(psaServer.Get());
  CEventAnimatorEntity *penClient = eafNewEntity(psaClient.Get());
  CSimpleAnimator &sa = *psaServer;

  std::vector<IDENT> aidNames = {IDENT(), IDENT("__NotAnAnimation")};
  for (INDEX i = 0; i < std::min(sa.sar_agaAnimations.Count(), EAF_MAX_NAMES); i++) {
    aidNames.push_back(sa.sar_agaAnimations[i].san_idAnimation);
  }
  DOUBLE dNow = 100.0;
  for (const IDENT &id : aidNames) {
    eafAt(dNow);
    penServer->StartAnimation(id);
    FUZZ_CHECK(sa.sar_tmStarted == tim_tmCurrentTime && sa.sar_idPlayingAnimation == id);
    FUZZ_CHECK(sa.GetPlayingTime() == 0.0f);
    const CSimpleAnimation *psan = sa.FindAnimation(id);
    const FLOAT fLength = psan != nullptr ? psan->san_fAnimationLength : 0.0f;
    if (!(fLength > 0.0f)) {
      FUZZ_CHECK(sa.sar_tmStopped == SAR_NO_TIME);
    } else if (sa.sar_tmStopped != SAR_NO_TIME) {
      // The fade-out (none when negative) ends at the length.
      const FLOAT fFade = psan->san_fFadeOutTime > 0.0f ? psan->san_fFadeOutTime : 0.0f;
      const FLOAT fEnd = timToSeconds(sa.sar_tmStopped - sa.sar_tmStarted) + fFade;
      FUZZ_CHECK(std::fabs(fEnd - fLength) <= 0.001f * std::max(1.0f, std::fabs(fLength) + fFade));
    }
    if (psan == nullptr) FUZZ_CHECK(sa.GetFadingOutTime() == -1.0f);
    for (DOUBLE dAfter : {0.5, 2.5}) {
      eafAt(dNow + dAfter);
      eafSync(penServer, penClient);
    }
    eafAt(dNow + 3.0);
    penServer->Stop();
    FUZZ_CHECK(sa.sar_tmStopped == tim_tmCurrentTime && sa.sar_tmStarted == mdlFuzzAnimatorSeconds(dNow));
    eafAt(dNow + 3.5);
    eafSync(penServer, penClient);
    FUZZ_CHECK(sa.GetFadingOutTime() == (psan != nullptr ? 0.5f : -1.0f));

    // Received times that are no numbers, or beyond a time's reach.
    CSimpleAnimator &saClient = *psaClient;
    const Time tmStarted = saClient.sar_tmStarted, tmStopped = saClient.sar_tmStopped;
    for (FLOAT f : {std::numeric_limits<FLOAT>::quiet_NaN(), std::numeric_limits<FLOAT>::infinity(), -3e38f}) {
      penClient->en_idPlayingAnimation = IDENT("__Received");
      penClient->en_fAnimationPlayingTime = f;
      penClient->en_fAnimationFadingOutTime = f;
      penClient->ApplyReceivedState(0);
      FUZZ_CHECK(saClient.sar_tmStarted == tmStarted && saClient.sar_tmStopped == tmStopped);
      FUZZ_CHECK(saClient.sar_idPlayingAnimation == id);
    }
    dNow += 10.0;
  }

  // Events: starts play the first animation, stops stop, the rest do nothing.
  for (INDEX iEvent = EEID_STOP; iEvent <= EEID_STOPDEAFNESS; iEvent++) {
    eafAt(dNow + iEvent);
    const Time tmStarted = sa.sar_tmStarted, tmStopped = sa.sar_tmStopped;
    const IDENT idPlaying = sa.sar_idPlayingAnimation;
    penServer->HandleEvent(CEntityEvent(iEvent));
    const BOOL bStart = iEvent == EEID_START || iEvent == EEID_ACTIVATE || iEvent == EEID_TRIGGER;
    const BOOL bStop = iEvent == EEID_STOP || iEvent == EEID_DEACTIVATE;
    if (bStart) {
      FUZZ_CHECK(sa.sar_tmStarted == tim_tmCurrentTime && sa.sar_idPlayingAnimation == IDENT());
    } else if (bStop) {
      FUZZ_CHECK(sa.sar_tmStopped == tim_tmCurrentTime && sa.sar_tmStarted == tmStarted);
    } else {
      FUZZ_CHECK(sa.sar_tmStarted == tmStarted && sa.sar_tmStopped == tmStopped && sa.sar_idPlayingAnimation == idPlaying);
    }
    eafSync(penServer, penClient);
  }
  (void)sa.GetValue();
  penServer->OnBoot();
  FUZZ_CHECK(sa.sar_tmStarted == SAR_NO_TIME && sa.sar_tmStopped == SAR_NO_TIME && sa.sar_idPlayingAnimation == IDENT());

  penServer->Delete();
  penClient->Delete();
  timSetCurrentTime(tmSaved);
  return TRUE;
}

// The seed: a glow of 5 s fading out over 2 s on a curve, a flicker without
// a length, and a fade longer than its animation.
inline std::string eafEventAnimatorSeed(void) {
  pupFuzzDeclareTypes();
  Ptr<CSimpleAnimator> psa = new (mdTypeOf<CSimpleAnimator>()) CSimpleAnimator;
  const struct {
    const char *strName;
    FLOAT fLength, fFade;
  } aan[] = {{"Glow", 5.0f, 2.0f}, {"Flicker", 0.0f, 1.0f}, {"Dim", 2.0f, 7.0f}};
  for (const auto &an : aan) {
    CSimpleAnimation &san = psa->sar_agaAnimations.Push();
    san.san_idAnimation = IDENT(an.strName);
    san.san_fAnimationLength = an.fLength;
    san.san_fFadeOutTime = an.fFade;
  }
  const Vector2f av[2] = {Vector2f(0, 1), Vector2f(5, 0)};
  psa->sar_agaAnimations[0].san_pgrEnvelope = new (mdTypeOf<CLinearGraph>()) CLinearGraph(av, 2);
  CStream strm;
  strm.CreateMemoryStream();
  CExceptionContext ec;
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CSimpleAnimator>(), psa.Get());
  FUZZ_CHECK(!ec.HasException());
  return fuzzStreamBytes(strm);
}
