#pragma once
// Anim sets: shared resources (".ans") holding named animations. An
// animation spans frames at a frame rate and carries envelopes; its lookup
// table gives, per target name, the envelope of each kind. The table is
// rebuilt after every read and copy and never taken from the file.
//
//   CAnimation *pan = pas->FindAnimation(IDENT("Walk"));
//   INDEX iEnv = pan->GetEnvelopeIndex(IDENT("Spine"), AET_ROTATION);  // -1: none

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Model/Resources/AnimEnvelope.h"

class CAnimEventHolder;

// Where a target's envelopes of each kind lie in the animation's envelopes.
class EnvelopeLookup {
public:
  IDENT el_idEnvelopeName;
  INDEX el_aiEnvIndices[AET_COUNT] = {-1, -1, -1, -1, -1};
};

class CAnimation : public CObject {
public:
  IDENT an_idAnimationName;
  INDEX an_iFirstFrame = 0;
  INDEX an_iLastFrame = 30;
  FLOAT an_fSecPerFrame = 1.0f;
  FLOAT an_fFramesPerSec = 1.0f;
  CDynamicContainer<CAnimEnvelope, true> an_caeAnimEnvelopes;
  // Ascending by the identifiers' values.
  CStaticStackArray<EnvelopeLookup> an_aelEnvelopeLookupTable;
  CAnimEventHolder *an_paehHolder = nullptr;  // owned

  CAnimation() { an_aelEnvelopeLookupTable.SetAllocationStep(16); }
  CAnimation(const CAnimation &) = delete;
  CAnimation &operator=(const CAnimation &) = delete;
  ~CAnimation() override;
  CDataType *mdGetDataType(void) const override;
  CString mdGetName(void);

  // Seconds from the first to the last frame; a looping animation spends one
  // more frame going back to the first. 0 for an animation that cannot play.
  FLOAT GetLength(BOOL bLooping) const;
  // Frames from first to last (no more than an INDEX) and both frame rates
  // finite and above 0. An animation that fails plays its first frame.
  BOOL CanPlay(void) const;

  // Empties the lookup table and fills it from the envelopes; envelopes
  // without key frames are left out. Gives the number left out.
  INDEX RebuildLookupTable(void);
  // The target's entry, or null.
  const EnvelopeLookup *FindEnvelopeLookup(const IDENT &idTarget) const;
  // The position of the target's envelope of the kind, or -1.
  INDEX GetEnvelopeIndex(const IDENT &idTarget, AnimEnvelopeType aet) const;
};

class CAnimSet : public CResource {
public:
  CDynamicContainer<CAnimation, true> as_canAnimations;
  IDENT as_idAnimSetName = IDENT("Invalid");

  CDataType *mdGetDataType(void) const override;
  // Both rebuild every animation's lookup table; the read warns once per
  // animation that has envelopes without keys or that cannot play.
  void mdPostRead(void);
  void mdPostCopy(void);
  // The size row of "ModelRelated.csv".
  void GetStatistics(CString astrOut[3]) override;

  // The first animation of the name, or null.
  CAnimation *FindAnimation(const IDENT &idAnimation) const;
};

// A new free anim set, and a new animation to add to one.
CAnimSet *mdlNewAnimSet(void);
CAnimation *mdlNewAnimation(const IDENT &idName);
// A new envelope of a kind; null for a kind that does not exist.
CAnimEnvelope *mdlNewAnimEnvelope(AnimEnvelopeType aet, const IDENT &idTarget);

// Orders identifiers by their interned value, as the name tables keep them.
inline bool mdlIdentValueLess(const IDENT &id1, const IDENT &id2) {
  return (uintptr_t)id1.GetName() < (uintptr_t)id2.GetName();
}
