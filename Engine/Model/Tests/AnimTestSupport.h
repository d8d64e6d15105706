#pragma once
// For the animation tests: the reflected engine, animations built in memory,
// a queue whose names are looked up in a host of the test's, and the global
// current time set in seconds and put back afterwards.

#include "Engine/Model/Animation/AnimQueue.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Reflection/Tests/CoreDeclared.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

inline Time atsSeconds(DOUBLE dSeconds) { return Time{(SQUAD)(dSeconds * 4294967296.0)}; }

// An animation of the frames at a frame rate, added to the set.
inline CAnimation *atsAddAnimation(CAnimSet *pas, const char *strName, INDEX iFirst, INDEX iLast, FLOAT fFramesPerSec) {
  CAnimation *pan = mdlNewAnimation(IDENT(strName));
  pan->an_iFirstFrame = iFirst;
  pan->an_iLastFrame = iLast;
  pan->an_fFramesPerSec = fFramesPerSec;
  pan->an_fSecPerFrame = 1.0f / fFramesPerSec;
  pas->as_canAnimations.Add(pan);
  return pan;
}

// An envelope of the kind with keys at the frames, each with its value.
template<class TEnvelope>
TEnvelope *atsAddEnvelope(CAnimation *pan, const char *strTarget,
                          std::initializer_list<std::pair<INDEX, decltype(TEnvelope::Frame::af_Value)>> aKeys) {
  TEnvelope *pae = new (mdTypeOf<TEnvelope>()) TEnvelope;
  pae->ae_idTargetName = IDENT(strTarget);
  pae->ae_aafKeyFrames.New((INDEX)aKeys.size());
  INDEX i = 0;
  for (const auto &key : aKeys) {
    pae->ae_aafKeyFrames[i].af_iFrameNumber = key.first;
    pae->ae_aafKeyFrames[i].af_Value = key.second;
    i++;
  }
  pan->an_caeAnimEnvelopes.Add(pae);
  return pae;
}

// A queue that looks its names up in the given host.
class CAnimTestQueue : public CAnimQueue {
public:
  CAnimHost *atq_pah = nullptr;
  CAnimHost *GetAnimHost(void) override { return atq_pah; }
};

// Declares the engine's types and keeps the current time as it found it.
class CAnimTestFixture : public testing::Test {
protected:
  Time atf_tmSaved{0};
  BOOL atf_bWasMainThread = FALSE;
  void SetUp() override {
    rttDeclareCore("Engine");
    atf_tmSaved = tim_tmCurrentTime;
    // Deletions that a damaged file's reader queues run at once, as on the
    // program's main thread, instead of waiting for a later test.
    atf_bWasMainThread = thrIsMainThread();
    thrRegisterMainThread();
  }
  void TearDown() override {
    if (!atf_bWasMainThread) thrUnregisterMainThread();
    timSetCurrentTime(atf_tmSaved);
  }
  void SetNow(DOUBLE dSeconds) { timSetCurrentTime(atsSeconds(dSeconds)); }
};
