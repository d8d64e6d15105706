/*
 * Builds a tree of named scopes and charges time-stamp ticks to its nodes, and separately splits
 * the frame's time among numbered sections. Each thread has its own current node; beginning a
 * scope finds or makes a child of it, and ending the outermost start returns to the parent. The
 * tree itself is shared: links are published atomically, new children are made under one mutex,
 * and counters change under a guard in each node. Both timings store minus the start while an
 * interval is open, so adding the counter later leaves the elapsed ticks.
 */
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Sync/Sync.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Platform/PlatformTime.h"
#include <new>
#include <thread>

std::atomic<BOOL> prf_bProfilingRequested{FALSE};
std::atomic<BOOL> prf_bProfilingActive{FALSE};
BOOL prf_bProfileFrozen = FALSE;
INDEX prf_bShowFPS = 0;

// The type is given as text, so a change to the variable's type has to be made here too.
static constexpr SDeclRecord _adrProfiler[] = {
  MD_GLOBAL(prf_bShowFPS, "INDEX").Flags(MDGF_CONSOLEVAR | MDGF_SAVED | MDGF_CONSOLEMARK),
};
MD_DECLARE_BLOCK("Core", "Core/Profiler", _adrProfiler);

namespace {

SQUAD ReadTimeStampCounter(void) { return (SQUAD)pltReadTimeStampCounter(); }

FProfileCounter _pfTimeStamp = ReadTimeStampCounter;
FProfileCounter _pfHighPrecision = timReadPerformanceCounter;

// Guards the linking of new children; lookups read the links without it.
constinit CSyncMutex _smTree;

// Null stands for the root.
thread_local CProfileTimer *_pptCurrent = nullptr;

// Frame sections.
SQUAD _asqSectionTicks[PRF_FRAMESECTIONS] = {};
// The section whose entry in _asqSectionTicks holds an open interval while _bTimingSections is
// set. These three have no lock, so they belong to the main thread.
INDEX _iSection = 0;
BOOL _bTimingSections = FALSE;

// The acquire load pairs with the release store in StoreLink: a thread that sees a new node also
// sees the name, parent and sibling written before it was linked.
CProfileTimer *LoadLink(CProfileTimer *const &ppt) {
  return std::atomic_ref<CProfileTimer *const>(ppt).load(std::memory_order_acquire);
}
void StoreLink(CProfileTimer *&ppt, CProfileTimer *pptValue) {
  std::atomic_ref<CProfileTimer *>(ppt).store(pptValue, std::memory_order_release);
}

// The node is not reachable by other threads until a link function stores it, so its fields are
// set with plain writes. Nothing here unlinks or frees a node, which is why node pointers can be
// kept without counting references.
CProfileTimer *NewNode(CProfileTimer *pptParent, const IDENT &idName) {
  CProfileTimer *ppt = new (memAllocate(sizeof(CProfileTimer), nullptr)) CProfileTimer;
  ppt->pt_idName = idName;
  ppt->pt_pptParent = pptParent;
  return ppt;
}

void LinkAtFront(CProfileTimer *pptParent, CProfileTimer *ppt) {
  // Set before the node is published; the other way round, a reader could reach the new node and
  // miss all the older children.
  ppt->pt_pptNextSibling = pptParent->pt_pptFirstChild;
  StoreLink(pptParent->pt_pptFirstChild, ppt);
}

// Walks the siblings with plain reads, which is sound only because GetChild holds _smTree and no
// other thread links meanwhile.
void LinkAtEnd(CProfileTimer *pptParent, CProfileTimer *ppt) {
  CProfileTimer *pptLast = pptParent->pt_pptFirstChild;
  if (pptLast == nullptr) {
    StoreLink(pptParent->pt_pptFirstChild, ppt);
  } else {
    while (pptLast->pt_pptNextSibling != nullptr) pptLast = pptLast->pt_pptNextSibling;
    StoreLink(pptLast->pt_pptNextSibling, ppt);
  }
}

// The child with the name; a new one is made and linked under the lock, after
// a second look in case another thread made it meanwhile.
CProfileTimer *GetChild(CProfileTimer *pptParent, const IDENT &idName,
                        void (*pfLink)(CProfileTimer *pptParent, CProfileTimer *ppt)) {
  // The usual case ends here without the lock, as a scope's node exists after its first use.
  CProfileTimer *ppt = pptParent->FindChild(idName);
  if (ppt != nullptr) return ppt;
  CSyncLock sl(_smTree);
  ppt = pptParent->FindChild(idName);
  if (ppt != nullptr) return ppt;
  ppt = NewNode(pptParent, idName);
  pfLink(pptParent, ppt);
  return ppt;
}

CProfileTimer *Current(void) { return _pptCurrent != nullptr ? _pptCurrent : prfGetRootNode(); }

void BeginScope(const IDENT &idName, FLOAT fValue) {
  CProfileTimer *ppt = Current();
  // A scope that begins itself again stays on the same node and only deepens it, so direct
  // recursion makes no chain of equal names.
  if (ppt->pt_idName != idName) {
    ppt = GetChild(ppt, idName, LinkAtFront);
    _pptCurrent = ppt;
  }
  // The start counts the call; the value only adds to the sum.
  if (fValue != 0.0f) ppt->AddSample(fValue, 0);
  ppt->Start();
}

void EndScope(void) {
  CProfileTimer *ppt = Current();
  // An inner stop of a recursive scope returns false and keeps the node current; the root has no
  // parent and stays current as well.
  if (ppt->Stop() && ppt->pt_pptParent != nullptr) _pptCurrent = ppt->pt_pptParent;
}

// Holds a node's guard for a scope. The guarded work is a few additions, so
// waiting spins.
class CNodeGuard {
public:
  // The guard is not recursive: calling Start, AddSample or another guarding method of the same
  // node while holding it would spin forever.
  explicit CNodeGuard(CProfileTimer *ppt) : ng_ppt(ppt) {
    while (ng_ppt->pt_afGuard.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
  }
  ~CNodeGuard() { ng_ppt->pt_afGuard.clear(std::memory_order_release); }
  CNodeGuard(const CNodeGuard &) = delete;
  CNodeGuard &operator=(const CNodeGuard &) = delete;

private:
  CProfileTimer *ng_ppt;
};

// Adds (pause) or subtracts (resume) the counter on every running node of a
// chain. Nodes that are not running hold no start to balance.
void ShiftChain(CProfileTimer *ppt, SQUAD sqTicks) {
  for (; ppt != nullptr; ppt = ppt->pt_pptParent) {
    CNodeGuard ng(ppt);
    if (ppt->pt_ctDepth > 0) ppt->pt_sqTicks += sqTicks;
  }
}

}  // namespace

void CProfileTimer::Start(void) {
  CNodeGuard ng(this);
  pt_ulFlags |= PTF_USED;
  // Only the outermost start reads the counter, so nested starts do not count the same time twice:
  // starts at 100 and 150 with stops at 200 and 300 give 200 ticks and two samples.
  if (pt_ctDepth == 0) pt_sqTicks -= _pfTimeStamp();
  pt_ctSamples++;
  pt_ctDepth++;
}

BOOL CProfileTimer::Stop(void) {
  CNodeGuard ng(this);
  if (pt_ctDepth <= 0) return FALSE;
  pt_ctDepth--;
  if (pt_ctDepth != 0) return FALSE;
  if (pt_ctSamples > 0) {
    pt_sqTicks += _pfTimeStamp();
  } else {
    // Reset while running: what it holds is no whole interval.
    pt_sqTicks = 0;
  }
  return TRUE;
}

void CProfileTimer::ReadTotals(SQUAD &sqTicks, SLONG &ctSamples, ULONG &ulFlags) {
  CNodeGuard ng(this);
  // While running the ticks hold minus the start of the open interval.
  sqTicks = pt_ctDepth > 0 ? pt_sqTicks + _pfTimeStamp() : pt_sqTicks;
  ctSamples = pt_ctSamples;
  ulFlags = pt_ulFlags;
}

// ctCount is 0 when the value accompanies a start, which counts the sample itself, and 1 when the
// value is a sample of its own.
void CProfileTimer::AddSample(FLOAT fValue, SLONG ctCount) {
  CNodeGuard ng(this);
  pt_ctSamples += ctCount;
  pt_fSampleSum += fValue;
}

void CProfileTimer::Reset(void) {
  CNodeGuard ng(this);
  pt_sqTicks = 0;
  pt_ctSamples = 0;
  pt_fSampleSum = 0.0f;
  // Clears this one bit only, so PTF_OPEN and with it the display's expanded lines survive a
  // reset.
  pt_ulFlags &= ~PTF_USED;
}

void CProfileTimer::TakeShown(INDEX ctFrames) {
  CNodeGuard ng(this);
  // Keeps the divisions below valid when no frame was counted.
  const INDEX ct = ctFrames > 0 ? ctFrames : 1;
  const SQUAD sqTicks = pt_ctDepth > 0 ? pt_sqTicks + _pfTimeStamp() : pt_sqTicks;
  pt_sqShownTicks = sqTicks / ct;
  // Dividing as DOUBLE keeps fractions: 45 samples over 30 frames show 1.5 per frame, while the
  // ticks above are divided as integers.
  pt_fShownCount = (FLOAT)((DOUBLE)pt_ctSamples / ct);
  pt_fShownValue = (FLOAT)((DOUBLE)pt_fSampleSum / ct);
  pt_sqTicks = 0;
  pt_ctSamples = 0;
  pt_fSampleSum = 0.0f;
  pt_ulFlags &= ~PTF_USED;
}

CProfileTimer *CProfileTimer::GetFirstChild(void) const { return LoadLink(pt_pptFirstChild); }
CProfileTimer *CProfileTimer::GetNextSibling(void) const { return LoadLink(pt_pptNextSibling); }

// Takes no lock; a child linked during the walk may be missed, which is why GetChild looks a
// second time under _smTree.
CProfileTimer *CProfileTimer::FindChild(const IDENT &idName) const {
  for (CProfileTimer *ppt = GetFirstChild(); ppt != nullptr; ppt = ppt->GetNextSibling()) {
    if (ppt->pt_idName == idName) return ppt;
  }
  return nullptr;
}

CProfileTimer *prfGetRootNode(void) {
  // A function's static is initialized once even when several threads arrive together, and on
  // first use, so code that runs during static initialization can ask for the root. The links are
  // plain writes because no other thread gets the root before the initializer returns.
  static CProfileTimer *const pptRoot = []() {
    static CProfileTimer ptRoot;
    static CProfileTimer ptGlobals;
    ptRoot.pt_idName = IDENT("Root");
    ptGlobals.pt_idName = IDENT("globals:");
    ptGlobals.pt_pptParent = &ptRoot;
    ptGlobals.pt_pptNextSibling = ptRoot.pt_pptFirstChild;
    ptRoot.pt_pptFirstChild = &ptGlobals;
    return &ptRoot;
  }();
  return pptRoot;
}

CProfileTimer *prfGetChildNode(CProfileTimer *pptParent, const IDENT &idName) {
  if (CODEGUARD_CHECK(pptParent == nullptr)) pptParent = prfGetRootNode();
  // Appends, whereas scopes begun by name are put in front; a node that already exists keeps its
  // place.
  return GetChild(pptParent, idName, LinkAtEnd);
}

CProfileTimer *prfGetCurrentNode(void) { return Current(); }
void prfSetCurrentNode(CProfileTimer *ppt) { _pptCurrent = ppt; }

void prfRequestProfiling(BOOL bOn) { prf_bProfilingRequested = bOn ? TRUE : FALSE; }
// To be called between frames: prfBeginScope and prfEndScope each test the active flag, so a
// change between the two would leave a begin without its end.
void prfUpdateProfilingSwitch(void) { prf_bProfilingActive = prf_bProfilingRequested.load(); }

void prfBeginScope(const IDENT &idName, FLOAT fValue) {
  if (!prfIsProfilingActive()) return;
  BeginScope(idName, fValue);
}

void prfEndScope(void) {
  if (!prfIsProfilingActive()) return;
  EndScope();
}

void prfAddToScope(const IDENT &idName, FLOAT fValue) {
  if (!prfIsProfilingActive()) return;
  CProfileTimer *ppt = Current();
  if (ppt->pt_idName != idName) ppt = GetChild(ppt, idName, LinkAtFront);
  ppt->AddSample(fValue, 1);
}

void prfAdjustScopeCount(SLONG ctSamples) {
  if (!prfIsProfilingActive()) return;
  CProfileTimer *ppt = Current();
  // Changes the field directly because the guard is already held here.
  CNodeGuard ng(ppt);
  ppt->pt_ctSamples -= ctSamples;
}

CProfileTimer *prfBeginRootScope(const IDENT &idName, FLOAT fValue) {
  if (!prfIsProfilingActive()) return nullptr;
  // Never null, since Current falls back to the root; a null result therefore means only that
  // nothing was begun.
  CProfileTimer *pptPrevious = Current();
  // One reading serves the whole chain, so all its nodes pause at the same moment, and the lookup
  // of the new node below is not charged to them.
  ShiftChain(pptPrevious, _pfTimeStamp());
  CProfileTimer *pptRoot = prfGetRootNode();
  // Without this test the name "Root" would make a child of the root with the root's own name.
  CProfileTimer *ppt = idName == pptRoot->pt_idName ? pptRoot : GetChild(pptRoot, idName, LinkAtFront);
  _pptCurrent = ppt;
  if (fValue != 0.0f) ppt->AddSample(fValue, 0);
  ppt->Start();
  return pptPrevious;
}

void prfEndRootScope(CProfileTimer *pptPrevious) {
  if (pptPrevious == nullptr) return;
  // Scopes opened inside the root scope must have ended by now, as this stops whichever node is
  // current.
  Current()->Stop();
  _pptCurrent = pptPrevious;
  ShiftChain(pptPrevious, -_pfTimeStamp());
}

// Depth-first over the tree without recursion.
template <class FVisit>
static void VisitProfileTree(FVisit fVisit) {
  CProfileTimer *ppt = prfGetRootNode();
  while (ppt != nullptr) {
    // Each node is guarded on its own while visited, so other threads may change nodes already
    // passed; the walk is no snapshot of the whole tree.
    fVisit(*ppt);
    CProfileTimer *pptNext = ppt->GetFirstChild();
    // Without a child, goes to the next sibling, or climbs until an ancestor has one. Climbing
    // past the root makes ppt null and ends both loops.
    while (pptNext == nullptr && ppt != nullptr) {
      pptNext = ppt->GetNextSibling();
      if (pptNext == nullptr) ppt = ppt->pt_pptParent;
    }
    ppt = pptNext;
  }
}

void prfResetNodes(void) {
  VisitProfileTree([](CProfileTimer &pt) { pt.Reset(); });
}

void prfTakeShownFigures(INDEX ctFrames) {
  VisitProfileTree([ctFrames](CProfileTimer &pt) { pt.TakeShown(ctFrames); });
}

void prfStartFrameSections(void) {
  for (INDEX i = 0; i < PRF_FRAMESECTIONS; i++) _asqSectionTicks[i] = 0;
  _iSection = 0;
  // Opens section 0. Started at 100, switched to section 2 at 130 and stopped at 180, the entries
  // go from -100 to 30 for section 0 and from -130 to 50 for section 2.
  _asqSectionTicks[0] = -_pfHighPrecision();
  _bTimingSections = TRUE;
}

void prfStopFrameSections(void) {
  if (!_bTimingSections) return;
  _asqSectionTicks[_iSection] += _pfHighPrecision();
  _bTimingSections = FALSE;
}

BOOL prfIsTimingFrameSections(void) { return _bTimingSections; }

void prfSetFrameSection(INDEX iSection) {
  if (!_bTimingSections || iSection == _iSection) return;
  if (CODEGUARD_CHECK(iSection < 0 || iSection >= PRF_FRAMESECTIONS)) return;
  // The one reading closes the old section and opens the new, so no time falls between them and
  // the sections add up to the whole.
  const SQUAD sqNow = _pfHighPrecision();
  _asqSectionTicks[_iSection] += sqNow;
  _asqSectionTicks[iSection] -= sqNow;
  _iSection = iSection;
}

INDEX prfGetFrameSection(void) { return _iSection; }

SQUAD prfGetFrameSectionTicks(INDEX iSection) {
  if (iSection < 0 || iSection >= PRF_FRAMESECTIONS) return 0;
  // Adds the open interval to the result only; the stored entry keeps its minus start and timing
  // goes on undisturbed.
  if (_bTimingSections && iSection == _iSection) return _asqSectionTicks[iSection] + _pfHighPrecision();
  return _asqSectionTicks[iSection];
}

void prfTakeFrameSectionTicks(SQUAD (&asqTicks)[PRF_FRAMESECTIONS]) {
  for (INDEX i = 0; i < PRF_FRAMESECTIONS; i++) asqTicks[i] = 0;
  if (!_bTimingSections) return;
  const SQUAD sqNow = _pfHighPrecision();
  _asqSectionTicks[_iSection] += sqNow;
  for (INDEX i = 0; i < PRF_FRAMESECTIONS; i++) {
    asqTicks[i] = _asqSectionTicks[i];
    _asqSectionTicks[i] = 0;
  }
  // Reopens the current section at the moment it was closed above, so consecutive calls neither
  // lose nor repeat ticks.
  _asqSectionTicks[_iSection] = -sqNow;
}

DOUBLE prfTicksToSeconds(SQUAD sqTicks) {
  const SQUAD sqClock = timGetProcessorClock();
  return sqClock > 0 ? (DOUBLE)sqTicks / (DOUBLE)sqClock : 0.0;
}

void prfAccumulateTickInterval(SQUAD &sqMark, FLOAT &fSeconds) {
  // The mark holds minus the start: -1000 at time stamp 4000 becomes 3000 ticks. Zero afterwards
  // lets the caller subtract the next start from it.
  sqMark += _pfTimeStamp();
  fSeconds += (FLOAT)prfTicksToSeconds(sqMark);
  sqMark = 0;
}

SQUAD prfReadHighPrecisionCounter(void) { return _pfHighPrecision(); }

void CProfileScope::Begin(const IDENT &idName, FLOAT fValue) {
  // Reusing an object ends its earlier scope first, so one object holds at most one begun scope.
  End();
  if (!prfIsProfilingActive()) return;
  BeginScope(idName, fValue);
  ps_bBegun = TRUE;
}

void CProfileScope::End(void) {
  if (!ps_bBegun) return;
  ps_bBegun = FALSE;
  // Calls the inner function, which does not test the active flag, so a begun scope is ended even
  // after profiling went off.
  EndScope();
}

// Null restores the default counter. Change the counters only while no scope or section is being
// timed, because an open interval holds minus a start read from the old one.
void prfSetCounters(FProfileCounter pfTimeStamp, FProfileCounter pfHighPrecision) {
  _pfTimeStamp = pfTimeStamp != nullptr ? pfTimeStamp : ReadTimeStampCounter;
  _pfHighPrecision = pfHighPrecision != nullptr ? pfHighPrecision : timReadPerformanceCounter;
}
