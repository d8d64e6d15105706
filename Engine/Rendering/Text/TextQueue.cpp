#include "Engine/Rendering/Text/TextQueue.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Text/WString.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>

static Time Now(void) { return tim_tmCurrentTime; }

// The number of characters of a UTF-8 text.
static INDEX CountCharacters(const CString &str) {
  INDEX ct = 0;
  const char *strText = str.ConstData();
  for (INDEX iPos = 0; strDecodeUTF8Char(strText, iPos) != 0;) ct++;
  return ct;
}

// A fraction of a phase; a phase of length 0 is complete.
static FLOAT PhaseFraction(FLOAT fTime, FLOAT fLength) {
  if (fLength <= 0.0f) return 1.0f;
  return std::clamp(fTime / fLength, 0.0f, 1.0f);
}

STextTiming txtGetTextTiming(CTextInQueue &tiq) {
  STextTiming tt;
  const Time tmNow = Now();
  if (tiq.tiq_tmStartTime.value == 0) tiq.tiq_tmStartTime = tmNow;
  const CTextEffectConfiguration *ptfxc = tiq.tiq_pTextFXCfg.Get();
  if (ptfxc != nullptr) {
    // Negative times count as 0; so does a time that is not a number.
    tt.tt_fAppear = ptfxc->tfxc_fAppearTime > 0.0f ? ptfxc->tfxc_fAppearTime : 0.0f;
    tt.tt_fStay = ptfxc->tfxc_fStayTime > 0.0f ? ptfxc->tfxc_fStayTime : 0.0f;
    tt.tt_fDisappear = ptfxc->tfxc_fDisappearTime > 0.0f ? ptfxc->tfxc_fDisappearTime : 0.0f;
  }
  tt.tt_fStayEnd = tt.tt_fAppear + tt.tt_fStay;
  tt.tt_fTotal = tt.tt_fStayEnd + tt.tt_fDisappear;
  tt.tt_bStayForever = tiq.tiq_bStayForever;

  FLOAT fLetterDelay = 0.0f;
  if (ptfxc != nullptr && ptfxc->tfxc_clfxEffects.Count() > 0) {
    const FLOAT ctChars = (FLOAT)CountCharacters(tiq.tiq_strText);
    for (INDEX i = 0; i < ptfxc->tfxc_clfxEffects.Count(); i++) {
      const CLetterEffect *plfx = ptfxc->tfxc_clfxEffects[i];
      if (plfx == nullptr || !plfx->lfx_bActive) continue;
      fLetterDelay = std::max(fLetterDelay, plfx->lfx_fLetterDelay * ctChars);
    }
  }
  tt.tt_fEnd = std::max(tt.tt_fTotal, tt.tt_fTotal + fLetterDelay);

  FLOAT t = timToSeconds(tmNow - tiq.tiq_tmStartTime);
  if (tt.tt_bStayForever && t > tt.tt_fStayEnd) {
    // Loops inside the stay phase; without one it holds where appearing ends.
    t = tt.tt_fStay > 0.0f ? tt.tt_fAppear + std::fmod(t - tt.tt_fAppear, tt.tt_fStay) : tt.tt_fAppear;
  }
  tt.tt_fTime = t;
  tt.tt_bRunOut = !(t >= 0.0f) || t > tt.tt_fEnd;
  tt.tt_fProgress = tt.tt_fTotal > 0.0f ? std::clamp(t / tt.tt_fTotal, 0.0f, 1.0f) : 1.0f;
  return tt;
}

void txtGetTextPhase(const STextTiming &tt, FLOAT fTime, INDEX &iPhase, FLOAT &fFraction) {
  FLOAT x = fTime;
  if (tt.tt_bStayForever && x > tt.tt_fStayEnd) {
    x = tt.tt_fStay > 0.0f ? tt.tt_fAppear + std::fmod(x - tt.tt_fAppear, tt.tt_fStay) : tt.tt_fAppear;
  }
  if (x < tt.tt_fAppear) {
    iPhase = TFX_PHASE_APPEAR;
    fFraction = PhaseFraction(x, tt.tt_fAppear);
  } else if (x < tt.tt_fStayEnd) {
    iPhase = TFX_PHASE_STAY;
    fFraction = PhaseFraction(x - tt.tt_fAppear, tt.tt_fStay);
  } else {
    iPhase = TFX_PHASE_DISAPPEAR;
    fFraction = PhaseFraction(x - tt.tt_fStayEnd, tt.tt_fDisappear);
  }
}

// ---- the queue

CTextQueue::CTextQueue() {
  tq_cTexts.SetAllocationStep(16);
  tq_iRndCounter = (INDEX)mthRandomStep();
}

CTextQueue::~CTextQueue() {
  ClearTexts(nullptr, FALSE);
  DeleteAll();
  tq_ptfxbcBackCfg = nullptr;
}

void CTextQueue::DeleteAll(void) {
  for (INDEX i = 0; i < tq_cTexts.Count(); i++) memDeleteTypedObject(tq_cTexts[i], mdTypeOf<CTextInQueue>());
  tq_cTexts.Clear();
}

INDEX CTextQueue::AddText(CTextEffectConfiguration *ptfxc, const CString &strText, BOOL bStayForever) {
  if (CODEGUARD_CHECK(ptfxc == nullptr)) return 0;
  if (strText.IsEmpty()) return 0;
  CTextInQueue *ptiq = memNewTypedObject<CTextInQueue>(mdTypeOf<CTextInQueue>());
  ptiq->tiq_strText = strText;
  ptiq->tiq_pTextFXCfg = ptfxc;
  ptiq->tiq_iRnd = tq_iRndCounter++;
  ptiq->tiq_bStayForever = bStayForever;
  ptiq->tiq_bFadingOut = FALSE;
  const INDEX iResult = tq_cTexts.Add(ptiq);
  ptiq->tiq_tmStartTime = Now();
  return iResult;
}

// Seconds to ticks of the time value, to the nearest tick.
static Time SecondsToTime(DOUBLE dSeconds) { return Time{(SQUAD)std::llround(dSeconds * (DOUBLE)TIM_ONESECOND)}; }

void CTextQueue::ClearTexts(CTextEffectConfiguration *ptfxc, BOOL bFade) {
  CDynamicContainer<CTextInQueue> ctiqMatching;
  for (INDEX i = 0; i < tq_cTexts.Count(); i++) {
    CTextInQueue *ptiq = tq_cTexts[i];
    if (ptfxc == nullptr || ptiq->tiq_pTextFXCfg.Get() == ptfxc) ctiqMatching.Add(ptiq);
  }
  const Time tmNow = Now();
  for (INDEX i = 0; i < ctiqMatching.Count(); i++) {
    CTextInQueue *ptiq = ctiqMatching[i];
    const CTextEffectConfiguration *ptfxcText = ptiq->tiq_pTextFXCfg.Get();
    if (bFade && ptfxcText != nullptr) {
      const FLOAT fAppear = std::max(ptfxcText->tfxc_fAppearTime, 0.0f);
      const FLOAT fStay = std::max(ptfxcText->tfxc_fStayTime, 0.0f);
      const Time tmStayEnd = ptiq->tiq_tmStartTime + SecondsToTime((DOUBLE)fAppear + (DOUBLE)fStay);
      if (!ptiq->tiq_bFadingOut && (ptiq->tiq_bStayForever || tmStayEnd > tmNow)) {
        ptiq->tiq_tmStartTime = tmNow - SecondsToTime((DOUBLE)fAppear + (DOUBLE)fStay);
        ptiq->tiq_bStayForever = FALSE;
        ptiq->tiq_bFadingOut = TRUE;
      }
      continue;
    }
    tq_cTexts.Remove(ptiq);
    memDeleteTypedObject(ptiq, mdTypeOf<CTextInQueue>());
  }
}

void CTextQueue::ClearAllTexts(void) { ClearTexts(nullptr, FALSE); }

void CTextQueue::Reset(void) {
  const Time tmNow = Now();
  for (INDEX i = 0; i < tq_cTexts.Count(); i++) tq_cTexts[i]->tiq_tmStartTime = tmNow;
}

void CTextQueue::SetText(CTextEffectConfiguration *ptfxc, CTextFXBcgConfig *ptfxbc, const CString &strText,
                         BOOL bStayForever) {
  if (CODEGUARD_CHECK(ptfxc == nullptr && ptfxbc == nullptr)) return;
  if (ptfxbc != nullptr) {
    tq_ptfxbcBackCfg = ptfxbc;
    tq_tbtsBackFXState = ptfxbc->tfxbc_tbtsActiveState;
    tq_tmBackFXTriggered = Now();
  }
  if (ptfxc != nullptr) {
    ClearTexts(ptfxc, FALSE);
    AddText(ptfxc, strText, bStayForever);
  }
}

void CTextQueue::SetText(CTextEffectConfiguration *ptfxc, const CString &strText, BOOL bParams) {
  SetText(ptfxc, nullptr, strText, bParams);
}

void CTextQueue::SetTextFade(CTextEffectConfiguration *ptfxc, const CString &strText, BOOL bStayForever) {
  if (CODEGUARD_CHECK(ptfxc == nullptr)) return;
  ClearTexts(ptfxc, TRUE);
  AddText(ptfxc, strText, bStayForever);
}

void CTextQueue::ClearTextFade(CTextEffectConfiguration *ptfxc) {
  if (CODEGUARD_CHECK(ptfxc == nullptr)) return;
  ClearTexts(ptfxc, TRUE);
}

void CTextQueue::ClearText(CTextEffectConfiguration *ptfxc) {
  if (CODEGUARD_CHECK(ptfxc == nullptr)) return;
  ClearTexts(ptfxc, FALSE);
}
