#pragma once
// The anim queue: which animations a model or entity plays. It holds a
// stack of states, oldest first; each state is a set of played animations
// with their start times, speeds, strengths, flags and groups, and fades in
// over the states below it. Nothing is stepped: the pose at any moment
// follows from the start times and the global current time (timSetCurrentTime).
//
//   CAnimQueue::NewClearState(paq, 0.3f);
//   CAnimQueue::AddAnim(paq, IDENT("Walk"), PAF_LOOPING, 1.0f, 1.0f, 0);
//   PlayedAnim pa = CAnimQueue::FindAnim(paq, IDENT("Walk"));
//
// Operations given a null queue or a reference that cannot be valid report
// through the code guard once per site and give their empty result.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Model/AnimEvents/ActiveAnimEvent.h"

class CAnimHost;
class CAnimation;
class CAnimQueue;
class CEntityAnimInstance;
class CModelInstance;
class CMotionHandler;

enum PlayedAnimFlags : ULONG {
  PAF_LOOPING = 1,
  PAF_REMOVEONEND = 2,
  PAF_REVERSE = 4,
  PAF_MANUAL_STEP = 8,
};

class PlayedAnimImp {
public:
  ULONG pai_ulIdent = 0;            // unique in the queue, kept by cloning
  Time pai_tmStartTime{0};
  FLOAT pai_fSpeedMul = 1.0f;
  FLOAT pai_fOoSpeedMul = 1.0f;
  FLOAT pai_fTimeOffset = 0.0f;     // added to the elapsed time; all of it when stepped by hand
  FLOAT pai_fAnimStrength = 1.0f;
  IDENT pai_idAnimation;
  ULONG pai_ulFlags = 0;            // PAF_...
  INDEX pai_iAnimationGroup = 0;    // the order within a state
};

class PlayedListImp {
public:
  ULONG pli_ulIdent = 0;
  Time pli_tmStartTime{0};
  FLOAT pli_fFadeTime = 0.0f;       // also the fade-out of its remove-on-end animations
  FLOAT pli_fOoFadeTime = 1.0f;     // 1 for a fade time of 0
  CStaticStackArray<PlayedAnimImp> pli_apaPlayedAnims;  // ordered by group

  PlayedListImp() { pli_apaPlayedAnims.SetAllocationStep(16); }
};

class CAnimQueueImp : public CObject {
public:
  ULONG aq_ulAge = 0;               // counts every change of the states
  CStaticStackArray<PlayedListImp> aq_aplLists;  // oldest first
  // Adjust every evaluation of the queue, in order; not owned.
  CDynamicContainer<CMotionHandler> aq_amhMotionHandlers;
  ULONG aq_ulPlayedLists = 0;       // last state identifier handed out
  ULONG aq_ulPlayedAnims = 0;       // last play identifier handed out
  ULONG aq_ulEventCounter = 0;      // serials of event firings
  CStaticStackArray<ActiveAnimEvent> aq_aaaeActiveEvents;  // events still to end

  CAnimQueueImp() { aq_aplLists.SetAllocationStep(16); aq_aaaeActiveEvents.SetAllocationStep(16); }
  CDataType *mdGetDataType(void) const override;
};

// A played animation as game code holds it; empty: {-1, -1, null}.
class PlayedAnim {
public:
  ULONG pa_ulAnim = (ULONG)-1;
  ULONG pa_ulList = (ULONG)-1;
  CAnimQueue *pa_paq = nullptr;
};
class PlayedList {
public:
  ULONG pl_ulList = (ULONG)-1;
  CAnimQueue *pl_paq = nullptr;
};

// A played animation evaluated at one moment.
struct PlayedAnimEval {
  FLOAT pae_fSeconds = 0.0f;        // elapsed seconds
  FLOAT pae_fPosition = 0.0f;       // absolute, fractional frame
  INDEX pae_iFrame = 0;             // the position's floor within the frames
  ULONG pae_ulFlags = 0;
  INDEX pae_iSpan = 0;              // last - first, one more when looping
  FLOAT pae_fStrength = 0.0f;
  const PlayedAnimImp *pae_ppai = nullptr;
  const CAnimation *pae_pan = nullptr;
};

class CAnimQueue : public CObject {
public:
  CAnimQueueImp *aq_paqi;  // owned

  CAnimQueue();
  CAnimQueue(const CAnimQueue &) = delete;
  CAnimQueue &operator=(const CAnimQueue &) = delete;
  ~CAnimQueue() override;
  CDataType *mdGetDataType(void) const override;
  // The host in which the queue's animation names are looked up; the base
  // has none.
  virtual CAnimHost *GetAnimHost(void);
  virtual CAnimHost *GetEvaluationHost(void);

  static void NewClearState(CAnimQueue *paq, FLOAT fFadeTime);
  // A new state that starts with the newest state's animations, less the
  // remove-on-end ones that ended and faded out or are gone from the host.
  static void NewClonedState(CAnimQueue *paq, FLOAT fFadeTime);
  // Adds to the newest state, after the animations of its group and lower;
  // the result lives until the queue changes. Null without a state.
  static PlayedAnimImp *AddAnim(CAnimQueue *paq, const IDENT &idAnimation, ULONG ulFlags, FLOAT fSpeed,
                                FLOAT fStrength, INDEX iGroup);
  // Drops the states below the newest one that has fully faded in.
  static void PruneStates(CAnimQueue *paq);
  // The newest played animation of the name in the newest state.
  static PlayedAnim FindAnim(CAnimQueue *paq, const IDENT &idAnimation);
  // The animation of the newest state that was added last; empty when the
  // state has none, and (with the code guard) without a queue.
  static PlayedAnim GetNewestAnim(CAnimQueue *paq);
  // The played animation starts that many seconds into itself (a value that
  // is no number counts as 0); the code guard when it is gone.
  static void SetAnimTimeOffset(const PlayedAnim *ppa, FLOAT fSeconds);
  static PlayedListImp *FindState(const PlayedList *ppl);
  static PlayedAnimImp *FindPlayingAnim(const PlayedAnim *ppa);
  // The zero time when the played animation is gone.
  static Time GetAnimStartTime(const PlayedAnim *ppa);
  static void SetAnimStartTime(const PlayedAnim *ppa, const Time &tmStart);
  static void RemoveAnim(CAnimQueue *paq, const IDENT &idAnimation);
  // Plays the newest play of the animation in the newest state at another
  // speed from where it stands now, so that it does not jump. FALSE when
  // nothing of that name plays or the speed is not a positive number.
  static BOOL SetAnimSpeedKeepPhase(CAnimQueue *paq, const IDENT &idAnimation, FLOAT fSpeed);
  static void RemoveAnimGroup(CAnimQueue *paq, INDEX iGroup);
  // Where a played animation of a state stands at a moment, and how strong.
  static PlayedAnimEval EvaluatePlayedAnim(const Time &tmNow, const PlayedListImp *ppli, const PlayedAnimImp *ppai,
                                           const CAnimation *pan);

  PlayedListImp *GetNewestState(void);
};

// The queue a model instance embeds; its names are looked up in the anim
// host of the instance's configuration.
class CModelAnimQueue : public CAnimQueue {
public:
  CModelInstance *maq_pmiModel = nullptr;  // set by the instance
  CDataType *mdGetDataType(void) const override;
  CAnimHost *GetAnimHost(void) override;

  // Stops the animation abruptly: every play of it in the newest state goes,
  // the others keep their order, and each removal counts as a change. Older
  // states still fade out as they were.
  static void RemovePlayingAnim(CModelAnimQueue *paq, const IDENT &idAnimation);
};

// The queue an entity anim instance owns.
class CEntityAnimQueue : public CAnimQueue {
public:
  CEntityAnimInstance *eaq_peaiInstance = nullptr;  // set by the instance
  CDataType *mdGetDataType(void) const override;
  // The host of the instance's configuration (EntityAnimInstance.cpp).
  CAnimHost *GetAnimHost(void) override;
};
