// Anim sets and animations: lookup tables, lengths and the report row.

#include "Engine/Model/Resources/AnimSet.h"
#include "Engine/Model/AnimEvents/AnimEventHolder.h"
#include "Engine/Model/Resources/ModelStatistics.h"
#include "Engine/Base/Format/FormatArgs.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <climits>
#include <cmath>

// The envelopes and the event holder belong to the animation and die with it.
CAnimation::~CAnimation() {
  an_caeAnimEnvelopes.DeleteAll();
  obDeleteObject(an_paehHolder);
  an_paehHolder = nullptr;
}

CString CAnimation::mdGetName(void) { return CString(an_idAnimationName.GetName()); }

// Frame numbers may be equal: an animation of one frame can play, with a length of 0, or of one
// frame time when looping. The frame span is taken in SQUAD, so that far apart frame numbers do
// not overflow before they are tested.
BOOL CAnimation::CanPlay(void) const {
  if (an_iLastFrame < an_iFirstFrame) return FALSE;
  // The span of a looping animation is one frame more; it must fit an INDEX.
  if ((SQUAD)an_iLastFrame - (SQUAD)an_iFirstFrame + 1 > (SQUAD)INT_MAX) return FALSE;
  // The finite tests refuse infinity as well as NaN. Infinity alone would pass the test for above
  // 0.
  return std::isfinite(an_fSecPerFrame) && an_fSecPerFrame > 0.0f && std::isfinite(an_fFramesPerSec) &&
         an_fFramesPerSec > 0.0f;
}

// Only an_fSecPerFrame enters the result; an_fFramesPerSec merely has to pass CanPlay. With frames
// 0 to 30 at 1 second per frame the length is 30 seconds, or 31 when looping.
FLOAT CAnimation::GetLength(BOOL bLooping) const {
  if (!CanPlay()) return 0.0f;
  // CanPlay has already bounded the span, so this INDEX arithmetic cannot overflow.
  const INDEX ctFrames = an_iLastFrame - an_iFirstFrame + (bLooping ? 1 : 0);
  return an_fSecPerFrame * (FLOAT)ctFrames;
}

// Entries store positions in an_caeAnimEnvelopes, so the table is stale once envelopes are added,
// removed, reordered or renamed, until this runs again. The number returned also counts empty
// slots and envelopes of a kind out of range.
INDEX CAnimation::RebuildLookupTable(void) {
  an_aelEnvelopeLookupTable.PopAll();
  INDEX ctLeftOut = 0;
  for (INDEX i = 0; i < an_caeAnimEnvelopes.Count(); i++) {
    CAnimEnvelope *pae = an_caeAnimEnvelopes[i];
    if (pae == nullptr) {
      ctLeftOut++;
      continue;
    }
    // Must run before ae_ctKeyFrames is tested, so that the test sees the count as the update
    // leaves it.
    pae->UpdateKeyFrameInfo();
    const AnimEnvelopeType aet = pae->GetEnvelopeType();
    // The kind indexes el_aiEnvIndices below; the range test keeps that write inside the array.
    if (pae->ae_ctKeyFrames <= 0 || aet < 0 || aet >= AET_COUNT) {
      ctLeftOut++;
      continue;
    }
    EnvelopeLookup *pel = nullptr;
    // The table is sorted only after the loop, so FindEnvelopeLookup's binary search cannot be
    // used yet.
    for (INDEX j = 0; j < an_aelEnvelopeLookupTable.Count(); j++) {
      if (an_aelEnvelopeLookupTable[j].el_idEnvelopeName == pae->ae_idTargetName) {
        pel = &an_aelEnvelopeLookupTable[j];
        break;
      }
    }
    if (pel == nullptr) {
      pel = &an_aelEnvelopeLookupTable.Push();
      pel->el_idEnvelopeName = pae->ae_idTargetName;
      // -1 marks a kind the target has no envelope for; GetEnvelopeIndex hands it on as it is.
      for (INDEX &iEnv : pel->el_aiEnvIndices) iEnv = -1;
    }
    // A later envelope of the same kind and target replaces an earlier one.
    pel->el_aiEnvIndices[aet] = i;
  }
  EnvelopeLookup *pelFirst = an_aelEnvelopeLookupTable.sa_pItems;
  // The order follows the addresses of the interned names, not the alphabet, and may differ from
  // run to run. FindEnvelopeLookup searches with the same comparison, so the two must change
  // together.
  if (pelFirst != nullptr) std::sort(pelFirst, pelFirst + an_aelEnvelopeLookupTable.Count(),
            [](const EnvelopeLookup &el1, const EnvelopeLookup &el2) {
              return mdlIdentValueLess(el1.el_idEnvelopeName, el2.el_idEnvelopeName);
            });
  return ctLeftOut;
}

// The entry lies inside the table: a pointer to it must not be kept across RebuildLookupTable.
const EnvelopeLookup *CAnimation::FindEnvelopeLookup(const IDENT &idTarget) const {
  const EnvelopeLookup *pelFirst = an_aelEnvelopeLookupTable.sa_pItems;
  if (pelFirst == nullptr) return nullptr;
  const EnvelopeLookup *pelEnd = pelFirst + an_aelEnvelopeLookupTable.Count();
  const EnvelopeLookup *pel = std::lower_bound(pelFirst, pelEnd, idTarget, [](const EnvelopeLookup &el, const IDENT &id) {
    return mdlIdentValueLess(el.el_idEnvelopeName, id);
  });
  // lower_bound gives the first entry not below the target, which may be the next greater one or
  // the end, hence both tests, the end first.
  return (pel != pelEnd && pel->el_idEnvelopeName == idTarget) ? pel : nullptr;
}

// -1 comes back for a kind out of range, for a target without an entry, and for an entry without
// an envelope of this kind.
INDEX CAnimation::GetEnvelopeIndex(const IDENT &idTarget, AnimEnvelopeType aet) const {
  if (aet < 0 || aet >= AET_COUNT) return -1;
  const EnvelopeLookup *pel = FindEnvelopeLookup(idTarget);
  return pel != nullptr ? pel->el_aiEnvIndices[aet] : -1;
}

void CAnimSet::mdPostRead(void) {
  for (INDEX i = 0; i < as_canAnimations.Count(); i++) {
    CAnimation *pan = as_canAnimations[i];
    if (pan == nullptr) continue;
    const INDEX ctLeftOut = pan->RebuildLookupTable();
    if (ctLeftOut > 0) {
      conWarning("CAnimSet::mdPostRead(): Animation '%1' has %2 envelopes without key frames; they are left out.\n",
                 pan->an_idAnimationName, ctLeftOut);
    }
    // The values are reported, not repaired: GetLength goes on giving 0 for such an animation.
    if (!pan->CanPlay()) {
      conWarning("CAnimSet::mdPostRead(): Animation '%1' spans frames %2 to %3 at %4 frames per second and %5 "
                 "seconds per frame; it stays at its first frame.\n",
                 pan->an_idAnimationName, pan->an_iFirstFrame, pan->an_iLastFrame, pan->an_fFramesPerSec,
                 pan->an_fSecPerFrame);
    }
  }
}

void CAnimSet::mdPostCopy(void) {
  for (INDEX i = 0; i < as_canAnimations.Count(); i++) {
    // Positions and names are taken afresh from the copy's own envelopes; the number left out is
    // ignored, so a copy gives no warnings.
    if (as_canAnimations[i] != nullptr) as_canAnimations[i]->RebuildLookupTable();
  }
}

CAnimation *CAnimSet::FindAnimation(const IDENT &idAnimation) const {
  for (INDEX i = 0; i < as_canAnimations.Count(); i++) {
    CAnimation *pan = as_canAnimations[i];
    if (pan != nullptr && pan->an_idAnimationName == idAnimation) return pan;
  }
  return nullptr;
}

// The columns every model resource's row shares; an anim set fills its size,
// its one set and its size in thousands of bytes.
void CAnimSet::GetStatistics(CString astrOut[3]) { mdlSetAnimStatistics(astrOut, this, 1); }

CAnimSet *mdlNewAnimSet(void) { return new (mdTypeOf<CAnimSet>()) CAnimSet; }

CAnimation *mdlNewAnimation(const IDENT &idName) {
  CAnimation *pan = new (mdTypeOf<CAnimation>()) CAnimation;
  pan->an_idAnimationName = idName;
  return pan;
}

CAnimEnvelope *mdlNewAnimEnvelope(AnimEnvelopeType aet, const IDENT &idTarget) {
  CAnimEnvelope *pae = nullptr;
  // Each kind has its own envelope class. A kind added to AnimEnvelopeType needs a case here, or
  // callers get null for it.
  switch (aet) {
    case AET_STRENGTH: pae = new (mdTypeOf<CFloatAnimEnvelope>()) CFloatAnimEnvelope; break;
    case AET_POSITION: pae = new (mdTypeOf<CVec3AnimEnvelope>()) CVec3AnimEnvelope; break;
    case AET_ROTATION: pae = new (mdTypeOf<CQuatAnimEnvelope>()) CQuatAnimEnvelope; break;
    case AET_COLOR: pae = new (mdTypeOf<CColorAnimEnvelope>()) CColorAnimEnvelope; break;
    case AET_POSLENGTH: pae = new (mdTypeOf<CVec3LenAnimEnvelope>()) CVec3LenAnimEnvelope; break;
    default: return nullptr;
  }
  pae->ae_idTargetName = idTarget;
  return pae;
}
