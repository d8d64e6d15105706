/*
 * Keeps a list of heap-allocated text entries and steers their animation only through start times
 * and flags, which the drawing code turns into phases. The setters first clear or fade the
 * configuration's old texts and then call AddText; every public clearing call ends in ClearTexts,
 * where a null configuration matches all texts. A fade does not remove an entry but shifts its
 * start time, so the entry keeps its place in the queue until drawing finds it run out. The
 * background has a state and a trigger time of its own, apart from the texts. The tables at the
 * end describe the entry, the queue and its callable methods to reflection by index.
 */
#include "Engine/Rendering/Text/TextQueue.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Text/WString.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>

static Time Now(void) { return tim_tmCurrentTime; }

// The timing of a text and its phases are the renderer's
// (TextQueueDrawing.cpp).

// ---- the queue

CTextQueue::CTextQueue() : CTextQueue((INDEX)mthRandomStep()) {}

// Each added text takes the counter's value and steps it: with a seed of 7 the first two texts get
// 7 and 8.
CTextQueue::CTextQueue(INDEX iSeed) {
  tq_cTexts.SetAllocationStep(16);
  tq_iRndCounter = iSeed;
}

// ClearTexts already deletes every entry here, so DeleteAll finds none left and just frees the
// container's storage.
CTextQueue::~CTextQueue() {
  ClearTexts(nullptr, FALSE);
  DeleteAll();
  tq_ptfxbcBackCfg = nullptr;
}

// The container holds plain pointers and clearing it deletes no entry, so the objects must go
// first, or their last pointers would be lost.
void CTextQueue::DeleteAll(void) {
  for (INDEX i = 0; i < tq_cTexts.Count(); i++) memDeleteTypedObject(tq_cTexts[i], mdTypeOf<CTextInQueue>());
  tq_cTexts.Clear();
}

INDEX CTextQueue::AddText(const Ptr<CTextEffectConfiguration> &ptfxc, const CString &strText, BOOL bStayForever) {
  if (CODEGUARD_CHECK(ptfxc.Get() == nullptr)) return 0;
  if (strText.IsEmpty()) return 0;
  // World scripts add texts: a full queue takes no more, and a text is cut,
  // so that what a frame draws stays bounded.
  if (tq_cTexts.Count() >= TQ_MAX_TEXTS) return 0;
  // All refusals lie above this line, so a refused text costs neither an allocation nor a seed.
  // The entry must be released with memDeleteTypedObject and the same type, as ClearTexts and
  // DeleteAll do.
  CTextInQueue *ptiq = memNewTypedObject<CTextInQueue>(mdTypeOf<CTextInQueue>());
  ptiq->tiq_strText = strText.Length() > TQ_MAX_TEXT_LENGTH ? strText.Left(TQ_MAX_TEXT_LENGTH) : strText;
  ptiq->tiq_pTextFXCfg = ptfxc;
  ptiq->tiq_iRnd = tq_iRndCounter++;
  ptiq->tiq_bStayForever = bStayForever;
  ptiq->tiq_bFadingOut = FALSE;
  ptiq->tiq_tmStartTime = Now();
  return tq_cTexts.Add(ptiq);
}

// Seconds to ticks of the time value, to the nearest tick.
static Time SecondsToTime(DOUBLE dSeconds) { return Time{(SQUAD)std::llround(dSeconds * (DOUBLE)TIM_ONESECOND)}; }

// A phase length of a configuration: negative and not finite count as 0.
static FLOAT PhaseLength(FLOAT fSeconds) { return tfxSafeTime(fSeconds); }

void CTextQueue::ClearTexts(CTextEffectConfiguration *ptfxc, BOOL bFade) {
  // Collected first: a removal moves the last entry into the gap.
  CDynamicContainer<CTextInQueue> ctiqMatching;
  // Configurations are compared by address, so two with equal contents still count as different.
  // The local container only borrows the entries.
  for (INDEX i = 0; i < tq_cTexts.Count(); i++) {
    CTextInQueue *ptiq = tq_cTexts[i];
    if (ptfxc == nullptr || ptiq->tiq_pTextFXCfg.Get() == ptfxc) ctiqMatching.Add(ptiq);
  }
  // One moment for the whole pass, so that all texts faded by this call start to disappear
  // together.
  const Time tmNow = Now();
  for (INDEX i = 0; i < ctiqMatching.Count(); i++) {
    CTextInQueue *ptiq = ctiqMatching[i];
    const CTextEffectConfiguration *ptfxcText = ptiq->tiq_pTextFXCfg.Get();
    if (bFade && ptfxcText != nullptr) {
      const DOUBLE dStayEnd = (DOUBLE)PhaseLength(ptfxcText->tfxc_fAppearTime) +
                              (DOUBLE)PhaseLength(ptfxcText->tfxc_fStayTime);
      const Time tmStayEnd = ptiq->tiq_tmStartTime + SecondsToTime(dStayEnd);
      // With appear 1 s and stay 3 s, a text started at 2 s ends its stay at 6 s. Faded at 5 s, it
      // gets the start time 5 - 4 = 1 s and so stands exactly at the end of its stay. At 6 s or
      // later it is disappearing by itself and is left alone, since a shift would set it back. A
      // stay-forever text qualifies at any age.
      if (!ptiq->tiq_bFadingOut && (ptiq->tiq_bStayForever || tmStayEnd > tmNow)) {
        ptiq->tiq_tmStartTime = tmNow - SecondsToTime(dStayEnd);
        // Without this the text would go on looping and never run out.
        ptiq->tiq_bStayForever = FALSE;
        ptiq->tiq_bFadingOut = TRUE;
      }
      continue;
    }
    // Taken out of the queue before it is deleted, so the queue never holds a pointer to a freed
    // entry.
    tq_cTexts.Remove(ptiq);
    memDeleteTypedObject(ptiq, mdTypeOf<CTextInQueue>());
  }
}

void CTextQueue::ClearAllTexts(void) { ClearTexts(nullptr, FALSE); }
void CTextQueue::ClearAllTextsFade(void) { ClearTexts(nullptr, TRUE); }

// Unlike ClearText and ClearTextFade, this does not refuse an empty configuration pointer: it
// becomes null and clears or fades the whole queue.
void CTextQueue::RemoveTextInternal(const Ptr<CTextEffectConfiguration> &ptfxc, BOOL bFade) {
  ClearTexts(ptfxc.Get(), bFade);
}

// The time is stamped even when the state was already TBTS_FADE_IN. Without a background
// configuration the state alone gives HasAnythingToDraw nothing to show.
void CTextQueue::ShowBackgroundEffects(void) {
  tq_tbtsBackFXState = TBTS_FADE_IN;
  tq_tmBackFXTriggered = Now();
}

void CTextQueue::HideBackgroundEffects(void) {
  tq_tbtsBackFXState = TBTS_FADE_OUT;
  tq_tmBackFXTriggered = Now();
}

// Texts added at different times run in step afterwards, because they all get the same start time.
// Their seeds stay as they were.
void CTextQueue::Reset(void) {
  const Time tmNow = Now();
  for (INDEX i = 0; i < tq_cTexts.Count(); i++) tq_cTexts[i]->tiq_tmStartTime = tmNow;
}

void CTextQueue::SetText(const Ptr<CTextEffectConfiguration> &ptfxc, CTextFXBcgConfig *ptfxbc,
                         const CString &strText, BOOL bStayForever) {
  if (CODEGUARD_CHECK(ptfxc.Get() == nullptr && ptfxbc == nullptr)) return;
  // A null background leaves the current picture and its state as they are; it does not hide them.
  if (ptfxbc != nullptr) {
    tq_ptfxbcBackCfg = ptfxbc;
    tq_tbtsBackFXState = ptfxbc->tfxbc_tbtsActiveState;
    tq_tmBackFXTriggered = Now();
  }
  // Tested here because a background without a text is a valid call, which the other overload
  // would report as a missing configuration.
  if (ptfxc.Get() != nullptr) SetText(ptfxc, strText, bStayForever);
}

void CTextQueue::SetText(const Ptr<CTextEffectConfiguration> &ptfxc, const CString &strText, BOOL bStayForever) {
  if (CODEGUARD_CHECK(ptfxc.Get() == nullptr)) return;
  // Clearing must come first, or the new text would be removed with the old ones. An empty strText
  // therefore just clears the configuration's texts, as AddText then adds nothing.
  ClearTexts(ptfxc.Get(), FALSE);
  AddText(ptfxc, strText, bStayForever);
}

void CTextQueue::SetTextFade(const Ptr<CTextEffectConfiguration> &ptfxc, const CString &strText,
                             BOOL bStayForever) {
  if (CODEGUARD_CHECK(ptfxc.Get() == nullptr)) return;
  // Fading texts still count towards TQ_MAX_TEXTS: with 256 entries held the old texts fade but
  // the new one is not added, whereas SetText has room once it has removed one.
  ClearTexts(ptfxc.Get(), TRUE);
  AddText(ptfxc, strText, bStayForever);
}

void CTextQueue::ClearTextFade(const Ptr<CTextEffectConfiguration> &ptfxc) {
  if (CODEGUARD_CHECK(ptfxc.Get() == nullptr)) return;
  ClearTexts(ptfxc.Get(), TRUE);
}

void CTextQueue::ClearText(const Ptr<CTextEffectConfiguration> &ptfxc) {
  // The check also protects the other texts: a null passed on to ClearTexts would match every
  // configuration.
  if (CODEGUARD_CHECK(ptfxc.Get() == nullptr)) return;
  ClearTexts(ptfxc.Get(), FALSE);
}

// ---- reflection

// A method of the queue that level content may call: it acts on that queue
// only. The signature picks one of the overloads.
#define TQ_WORLD_METHOD(iIndex, Method, Signature, ...)                                                        \
  mdFunctionType<static_cast<Signature>(&CTextQueue::Method) __VA_OPT__(,) __VA_ARGS__>(iIndex, "CTextQueue",  \
                                                                                      #Method, "void")         \
    .Flags(DTF_WORLDDATA),                                                                                     \
  mdFunctionGlobal<static_cast<Signature>(&CTextQueue::Method)>("CTextQueue::" #Method, iIndex)

namespace {
// The parameter types must match the declarations exactly for the casts to compile. FTqAdd and
// FTqSet differ only in their return type, and FTqSet picks the SetText without a background; the
// overload with one has no record here.
typedef INDEX (CTextQueue::*FTqAdd)(const Ptr<CTextEffectConfiguration> &, const CString &, BOOL);
typedef void (CTextQueue::*FTqSet)(const Ptr<CTextEffectConfiguration> &, const CString &, BOOL);
typedef void (CTextQueue::*FTqClear)(const Ptr<CTextEffectConfiguration> &);
typedef void (CTextQueue::*FTqRemove)(const Ptr<CTextEffectConfiguration> &, BOOL);
typedef void (CTextQueue::*FTqPlain)(void);
typedef void (CTextQueue::*FTqRender2D)(BOOL);
typedef void (CTextQueue::*FTqRender3D)(const QuatVect &, const Box3f &, BOOL, BOOL, BOOL);

// Shared by AddText, SetText and SetTextFade, which take the same three parameters; a change to
// one of them needs a list of its own.
constexpr SDeclArgument _adaTqSetText[] = {
  {"Ptr<CTextEffectConfiguration>", "ptfxc"}, {"CString", "strText"}, {"BOOL", "bStayForever"}};
constexpr SDeclArgument _adaTqClearText[] = {{"Ptr<CTextEffectConfiguration>", "ptfxc"}};
constexpr SDeclArgument _adaTqRemoveText[] = {{"Ptr<CTextEffectConfiguration>", "ptfxc"}, {"BOOL", "bFade"}};
constexpr SDeclArgument _adaTqRender2D[] = {{"BOOL", "bRegion"}};
constexpr SDeclArgument _adaTqRender3D[] = {{"QuatVect", "qvPlacement"}, {"Box3f", "box"}, {"BOOL", "bFaceForward"},
                                             {"BOOL", "bDoubleSided"}, {"BOOL", "bRegion"}};

// mdByIndex(0) refers to the record numbered 0 in _adrTextQueue, so renumbering there must be
// followed here and in the next two tables.
constexpr SDeclMember _admTextInQueue[] = {
  MD_MEMBER(CTextInQueue, tiq_tmStartTime, "Time"),
  MD_MEMBER(CTextInQueue, tiq_strText, "CString"),
  MD_MEMBER(CTextInQueue, tiq_pTextFXCfg, mdByIndex(0)),
  MD_MEMBER(CTextInQueue, tiq_iRnd, "INDEX"),
  MD_MEMBER(CTextInQueue, tiq_bStayForever, "BOOL"),
  MD_MEMBER(CTextInQueue, tiq_bFadingOut, "BOOL"),
};
// MDF_OWNS marks the entries as belonging to the queue, in line with DeleteAll.
constexpr SDeclMember _admTextQueue[] = {
  MD_MEMBER(CTextQueue, tq_cTexts, mdByIndex(1)).Flags(MDF_OWNS),
  MD_MEMBER(CTextQueue, tq_iRndCounter, "INDEX"),
  MD_MEMBER(CTextQueue, tq_ptfxbcBackCfg, mdByIndex(2)),
  MD_MEMBER(CTextQueue, tq_tmBackFXTriggered, "Time"),
  MD_MEMBER(CTextQueue, tq_tbtsBackFXState, "TextBcgTextureState"),
};
// One link for each of the thirteen methods, 10 to 22. A new method needs its record below and its
// index here.
constexpr SDeclTypeLink _adtlTextQueueMethods[] = {
  mdByIndex(10), mdByIndex(11), mdByIndex(12), mdByIndex(13), mdByIndex(14), mdByIndex(15), mdByIndex(16),
  mdByIndex(17), mdByIndex(18), mdByIndex(19), mdByIndex(20), mdByIndex(21), mdByIndex(22)};

// AddText is written out because TQ_WORLD_METHOD fixes the return type to "void" and AddText
// returns an INDEX. Each method gives two records, its function type and the global that refers to
// that type by the same index.
constexpr SDeclRecord _adrTextQueue[] = {
  mdSmartPointerType(0, "Ptr<CTextEffectConfiguration>", "CTextEffectConfiguration"),
  mdDynamicContainerType(1, "CDynamicContainer<CTextInQueue>", "CTextInQueue"),
  mdSmartPointerType(2, "Ptr<CTextFXBcgConfig>", "CTextFXBcgConfig"),
  mdFunctionType<static_cast<FTqAdd>(&CTextQueue::AddText), _adaTqSetText>(10, "CTextQueue", "AddText", "INDEX")
    .Flags(DTF_WORLDDATA),
  mdFunctionGlobal<static_cast<FTqAdd>(&CTextQueue::AddText)>("CTextQueue::AddText", 10),
  TQ_WORLD_METHOD(11, SetText, FTqSet, _adaTqSetText),
  TQ_WORLD_METHOD(12, SetTextFade, FTqSet, _adaTqSetText),
  TQ_WORLD_METHOD(13, ClearText, FTqClear, _adaTqClearText),
  TQ_WORLD_METHOD(14, ClearTextFade, FTqClear, _adaTqClearText),
  TQ_WORLD_METHOD(15, ClearAllTexts, FTqPlain),
  TQ_WORLD_METHOD(16, ClearAllTextsFade, FTqPlain),
  TQ_WORLD_METHOD(17, RemoveTextInternal, FTqRemove, _adaTqRemoveText),
  TQ_WORLD_METHOD(18, ShowBackgroundEffects, FTqPlain),
  TQ_WORLD_METHOD(19, HideBackgroundEffects, FTqPlain),
  TQ_WORLD_METHOD(20, Reset, FTqPlain),
  TQ_WORLD_METHOD(21, Render2D, FTqRender2D, _adaTqRender2D),
  TQ_WORLD_METHOD(22, Render3D, FTqRender3D, _adaTqRender3D),
  mdStruct<CTextInQueue>("CTextInQueue").Members(_admTextInQueue),
  mdStruct<CTextQueue>("CTextQueue").Members(_admTextQueue).Methods(_adtlTextQueueMethods),
};
}  // namespace
MD_DECLARE_BLOCK("Engine", "Rendering/TextQueue", _adrTextQueue);
