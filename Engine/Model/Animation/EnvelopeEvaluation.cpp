/*
 * Works out the values an anim queue gives to named targets at the current time.
 * mdlBeginEvaluation reduces the queue to the states and played animations that count and keeps
 * them in one shared context. Queries then sample these from the oldest state to the newest,
 * folding each state into the results by its fade, and mdlEndEvaluation empties the context. The
 * queue's motion handlers hear of the begin and the end and adjust each query last. With a single
 * context evaluations cannot nest: a second begin replaces the first.
 */
#include "Engine/Model/Animation/EnvelopeEvaluation.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Model/Animation/EnvelopeSampling.h"
#include "Engine/Model/Animation/MotionHandler.h"
#include "Engine/Model/Resources/AnimHost.h"
#include "Engine/Model/Resources/AnimSet.h"

namespace {

// The one evaluation context of the program.
struct SEvaluationContext {
  CAnimQueue *ec_paq = nullptr;
  CAnimQueueImp *ec_paqi = nullptr;
  CAnimHost *ec_pah = nullptr;
  // Outlives an evaluation: mdlEndEvaluation leaves it set, so it holds until it is set to null.
  CAnimHost *ec_pahOverride = nullptr;
  // Newest state first, whereas ec_apae starts with the animations of the oldest state.
  CStaticStackArray<PlayedListEval> ec_aple;
  CStaticStackArray<PlayedAnimEval> ec_apae;
};
SEvaluationContext _ec;

// The shared record of the single-channel queries.
CEvaluationQuery _eqSingle;

void CallHandlers(void (CMotionHandler::*pfOperation)(void)) {
  if (_ec.ec_paqi == nullptr) return;
  for (INDEX i = 0; i < _ec.ec_paqi->aq_amhMotionHandlers.Count(); i++) {
    CMotionHandler *pmh = _ec.ec_paqi->aq_amhMotionHandlers[i];
    if (pmh != nullptr) (pmh->*pfOperation)();
  }
}

// Which kinds of channel take part in a query.
struct SQueryKinds {
  BOOL qk_bPositions, qk_bScaled, qk_bRotations, qk_bStrengths, qk_bColors;
};

// Samples the envelopes one target's lookup entry names into its channels.
void SampleTarget(CEvaluationQuery &eq, const SQueryKinds &qk, INDEX iTarget, const EnvelopeLookup &el,
                  const PlayedAnimEval &pae) {
  const CAnimation &an = *pae.pae_pan;
  if (qk.qk_bPositions) {
    CPositionEval &pe = eq.eq_apePositions[iTarget];
    if (qk.qk_bScaled) {
      // With lengths given, only this envelope is read; an animation that has just a plain
      // position envelope leaves the target alone. An index of -1 marks a channel the animation
      // lacks. The cast relies on the slot: what AET_POSLENGTH names has to be a
      // CVec3LenAnimEnvelope.
      const INDEX iEnv = el.el_aiEnvIndices[AET_POSLENGTH];
      if (iEnv != -1) {
        mdlSampleEnvelope(*static_cast<const CVec3LenAnimEnvelope *>(an.an_caeAnimEnvelopes[iEnv]), pae,
                          eq.eq_afPosLengths[iTarget], pe.er_vTemporary);
        pe.er_ulChanged = 1;
      }
    } else {
      const INDEX iEnv = el.el_aiEnvIndices[AET_POSITION];
      if (iEnv != -1) {
        mdlSampleEnvelope(*static_cast<const CVec3AnimEnvelope *>(an.an_caeAnimEnvelopes[iEnv]), pae, pe.er_vTemporary);
        pe.er_ulChanged = 1;
      }
    }
  }
  if (qk.qk_bRotations && el.el_aiEnvIndices[AET_ROTATION] != -1) {
    CRotationEval &re = eq.eq_areRotations[iTarget];
    mdlSampleEnvelope(*static_cast<const CQuatAnimEnvelope *>(an.an_caeAnimEnvelopes[el.el_aiEnvIndices[AET_ROTATION]]),
                      pae, re.er_vTemporary);
    re.er_ulChanged = 1;
  }
  if (qk.qk_bStrengths && el.el_aiEnvIndices[AET_STRENGTH] != -1) {
    CStrengthEval &se = eq.eq_aseStrengths[iTarget];
    mdlSampleEnvelope(*static_cast<const CFloatAnimEnvelope *>(an.an_caeAnimEnvelopes[el.el_aiEnvIndices[AET_STRENGTH]]),
                      pae, se.er_vTemporary);
    se.er_ulChanged = 1;
  }
  if (qk.qk_bColors && el.el_aiEnvIndices[AET_COLOR] != -1) {
    CColorEval &ce = eq.eq_aceColors[iTarget];
    mdlSampleEnvelope(*static_cast<const CColorAnimEnvelope *>(an.an_caeAnimEnvelopes[el.el_aiEnvIndices[AET_COLOR]]),
                      pae, ce.er_vTemporary);
    ce.er_ulChanged = 1;
  }
}

// The targets and the animation's lookup table, both ascending, walked
// together.
void SampleAnimation(CEvaluationQuery &eq, const SQueryKinds &qk, const PlayedAnimEval &pae) {
  const CStaticStackArray<EnvelopeLookup> &ael = pae.pae_pan->an_aelEnvelopeLookupTable;
  const INDEX ctTargets = eq.eq_aidEnvelopes.Count();
  const INDEX ctEntries = ael.Count();
  // Both lists have to ascend by mdlIdentValueLess, or matches are missed. With targets A, C and
  // entries B, C, A is passed, then B, and C is sampled. A target listed twice is sampled only the
  // first time, because a match moves both on.
  INDEX i = 0, j = 0;
  while (i < ctTargets && j < ctEntries) {
    const IDENT &idTarget = eq.eq_aidEnvelopes[i];
    const EnvelopeLookup &el = ael[j];
    if (mdlIdentValueLess(idTarget, el.el_idEnvelopeName)) {
      i++;
    } else if (mdlIdentValueLess(el.el_idEnvelopeName, idTarget)) {
      j++;
    } else {
      SampleTarget(eq, qk, i, el, pae);
      i++;
      j++;
    }
  }
}

// The state's temporaries folded into the results by its fade factor.
void FoldState(CEvaluationQuery &eq, const SQueryKinds &qk, FLOAT f) {
  const INDEX ctTargets = eq.eq_aidEnvelopes.Count();
  // From 1 on the state replaces the result, so a factor above 1 cannot overshoot: 0.3 s into a
  // fade of 0.2 s it is 1.5.
  const BOOL bWhole = f >= 1.0f;
  for (INDEX i = 0; i < ctTargets; i++) {
    if (qk.qk_bPositions) {
      CPositionEval &pe = eq.eq_apePositions[i];
      // Below 1 the result goes that part of the way: from 2 towards 6 with 0.25 gives 3. A target
      // this state does not animate still holds the temporary left by the older states.
      pe.er_vResult = bWhole ? pe.er_vTemporary : pe.er_vResult + (pe.er_vTemporary - pe.er_vResult) * f;
    }
    if (qk.qk_bStrengths) {
      CStrengthEval &se = eq.eq_aseStrengths[i];
      se.er_vResult = bWhole ? se.er_vTemporary : se.er_vResult + (se.er_vTemporary - se.er_vResult) * f;
    }
    if (qk.qk_bRotations) {
      CRotationEval &re = eq.eq_areRotations[i];
      re.er_vResult = bWhole ? re.er_vTemporary : mdlBlendRotation(re.er_vResult, re.er_vTemporary, f);
    }
    // Colours are not blended: the result keeps its colour until a state has fully faded in.
    if (qk.qk_bColors && bWhole) {
      CColorEval &ce = eq.eq_aceColors[i];
      ce.er_vResult = ce.er_vTemporary;
    }
  }
}

}  // namespace

// Takes effect at the next mdlBeginEvaluation, where the host is chosen.
void mdlSetEvaluationHostOverride(CAnimHost *pah) { _ec.ec_pahOverride = pah; }

BOOL mdlBeginEvaluation(CAnimQueue *paq) {
  _ec.ec_aple.PopAll();
  _ec.ec_apae.PopAll();
  _ec.ec_paq = paq;
  _ec.ec_paqi = paq != nullptr ? paq->aq_paqi : nullptr;
  _ec.ec_pah = _ec.ec_pahOverride != nullptr ? _ec.ec_pahOverride : (paq != nullptr ? paq->GetEvaluationHost() : nullptr);
  if (_ec.ec_paqi == nullptr) return FALSE;
  CAnimQueueImp &aqi = *_ec.ec_paqi;
  // Read once, so that states and animations are judged at the same moment.
  const Time tmNow = tim_tmCurrentTime;

  // Newest to oldest, down to the first state that has fully faded in.
  for (INDEX iState = aqi.aq_aplLists.Count() - 1; iState >= 0; iState--) {
    const PlayedListImp &pli = aqi.aq_aplLists[iState];
    const FLOAT fSeconds = timToSeconds(tmNow - pli.pli_tmStartTime);
    // A state that starts later than now does not count yet.
    if (fSeconds < 0.0f) continue;
    PlayedListEval &ple = _ec.ec_aple.Push();
    ple = PlayedListEval();
    ple.ple_fSeconds = fSeconds;
    ple.ple_fSecondsPlusFade = fSeconds + pli.pli_fFadeTime;
    // 0.05 s into a fade of 0.2 s this is 0.05 * 5 = 0.25. A zero fade gives 1 without using the
    // multiplier.
    ple.ple_fFadeFactor = pli.pli_fFadeTime != 0.0f ? fSeconds * pli.pli_fOoFadeTime : 1.0f;
    ple.ple_ppli = &pli;
    // This state hides the older ones completely. If none has got this far, the loop runs out and
    // the oldest state counted fades in over the caller's own values.
    if (fSeconds >= pli.pli_fFadeTime) break;
  }

  // Oldest evaluated state first: the played animations that count.
  for (INDEX iEval = _ec.ec_aple.Count() - 1; iEval >= 0; iEval--) {
    PlayedListEval &ple = _ec.ec_aple[iEval];
    // An index rather than a pointer, because ec_apae is still growing. With two animations in the
    // oldest state and one in the next, the first indices are 0 and 2.
    ple.ple_iFirstAnim = _ec.ec_apae.Count();
    ple.ple_ctAnims = 0;
    const PlayedListImp &pli = *ple.ple_ppli;
    for (INDEX iAnim = 0; iAnim < pli.pli_apaPlayedAnims.Count(); iAnim++) {
      const PlayedAnimImp &pai = pli.pli_apaPlayedAnims[iAnim];
      const CAnimation *pan = CAnimHost::FindAnimation(_ec.ec_pah, pai.pai_idAnimation);
      if (pan == nullptr) {
        // Under a host override a missing animation is passed over without a warning.
        if (_ec.ec_pahOverride == nullptr) {
          const CString strHost = _ec.ec_pah != nullptr ? _ec.ec_pah->GetFileName() : CString("");
          conReportOnce(LL_WARNING, "Can't find animation '%1' in anim host %2.\n", pai.pai_idAnimation.GetName(),
                        strHost);
        }
        continue;
      }
      const PlayedAnimEval pae = CAnimQueue::EvaluatePlayedAnim(tmNow, &pli, &pai, pan);
      // An animation that has not started or has no strength is dropped here, so the queries need
      // not test for it.
      if (pae.pae_fSeconds < 0.0f || pae.pae_fStrength <= 0.0f) continue;
      _ec.ec_apae.Push() = pae;
      ple.ple_ctAnims++;
    }
  }

  // Called once the lists are complete, so a handler can already read them through the getters at
  // the end.
  CallHandlers(&CMotionHandler::BeginEvaluation);
  // Handlers alone are enough for TRUE, since they can adjust a query without any animation
  // playing.
  return _ec.ec_apae.Count() > 0 || aqi.aq_amhMotionHandlers.Count() > 0;
}

void mdlEvaluateEnvelopes(CEvaluationQuery &eq) {
  const INDEX ctTargets = eq.eq_aidEnvelopes.Count();
  SQueryKinds qk;
  // A kind takes part when its array has one element per target, so a caller chooses the channels
  // by which arrays are filled.
  qk.qk_bPositions = eq.eq_apePositions.Count() == ctTargets;
  qk.qk_bScaled = eq.eq_afPosLengths.Count() == ctTargets;
  qk.qk_bRotations = eq.eq_areRotations.Count() == ctTargets;
  qk.qk_bStrengths = eq.eq_aseStrengths.Count() == ctTargets;
  qk.qk_bColors = eq.eq_aceColors.Count() == ctTargets;

  // ec_aple is newest first, so it is walked backwards: a newer state has to be folded over the
  // older ones.
  for (INDEX iEval = _ec.ec_aple.Count() - 1; iEval >= 0; iEval--) {
    const PlayedListEval &ple = _ec.ec_aple[iEval];
    for (INDEX iAnim = 0; iAnim < ple.ple_ctAnims; iAnim++) {
      SampleAnimation(eq, qk, _ec.ec_apae[ple.ple_iFirstAnim + iAnim]);
    }
    FoldState(eq, qk, ple.ple_fFadeFactor);
  }

  if (_ec.ec_paqi == nullptr) return;
  // Handlers come after the last fold, so they work on finished results.
  for (INDEX i = 0; i < _ec.ec_paqi->aq_amhMotionHandlers.Count(); i++) {
    CMotionHandler *pmh = _ec.ec_paqi->aq_amhMotionHandlers[i];
    if (pmh != nullptr) pmh->AdjustQuery(eq);
  }
}

void mdlEndEvaluation(CAnimQueue *) {
  // Has to precede the clearing, because CallHandlers finds the handlers through ec_paqi.
  CallHandlers(&CMotionHandler::EndEvaluation);
  _ec.ec_paq = nullptr;
  _ec.ec_paqi = nullptr;
  _ec.ec_pah = nullptr;
  _ec.ec_aple.PopAll();
  _ec.ec_apae.PopAll();
}

void CEvaluationQuery::Clear(void) {
  eq_aidEnvelopes.PopAll();
  eq_apePositions.PopAll();
  eq_areRotations.PopAll();
  eq_aseStrengths.PopAll();
  eq_aceColors.PopAll();
  eq_afPosLengths.PopAll();
}

BOOL mdlEvaluateStrengthChannel(FLOAT &fValue, const IDENT &idTarget) {
  // The record is shared by the three single-channel queries, so a motion handler must not call
  // one of them from AdjustQuery: it would empty the query being worked on.
  _eqSingle.Clear();
  _eqSingle.eq_aidEnvelopes.Push() = idTarget;
  // Only the strength array gets an element, which turns the other kinds off.
  CStrengthEval &se = _eqSingle.eq_aseStrengths.Push();
  se.Reset(fValue);
  mdlEvaluateEnvelopes(_eqSingle);
  fValue = se.er_vResult;
  return se.er_ulChanged;
}

BOOL mdlEvaluateRotationChannel(Quaternion &qValue, const IDENT &idTarget) {
  _eqSingle.Clear();
  _eqSingle.eq_aidEnvelopes.Push() = idTarget;
  CRotationEval &re = _eqSingle.eq_areRotations.Push();
  re.Reset(qValue);
  mdlEvaluateEnvelopes(_eqSingle);
  qValue = re.er_vResult;
  return re.er_ulChanged;
}

BOOL mdlEvaluatePositionChannel(Vector3f &vValue, FLOAT fLength, const IDENT &idTarget) {
  _eqSingle.Clear();
  _eqSingle.eq_aidEnvelopes.Push() = idTarget;
  // The length makes this a scaled query, answered from the AET_POSLENGTH envelopes.
  _eqSingle.eq_afPosLengths.Push() = fLength;
  CPositionEval &pe = _eqSingle.eq_apePositions.Push();
  pe.Reset(vValue);
  mdlEvaluateEnvelopes(_eqSingle);
  vValue = pe.er_vResult;
  return pe.er_ulChanged;
}

// Both getters refer to the context itself; the next begin or end empties what they return.
const CStaticStackArray<PlayedListEval> &mdlGetEvaluatedStates(void) { return _ec.ec_aple; }
const CStaticStackArray<PlayedAnimEval> &mdlGetEvaluatedAnims(void) { return _ec.ec_apae; }
