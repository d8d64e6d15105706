#pragma once
// Where the time goes: named, nested scopes counted in time-stamp ticks, one
// tree per program rooted in "Root", and the frame's numbered sections timed
// by the high-precision counter.
//
// Scopes cost one test while profiling is off. Callers look the name up once:
//
//   if (prfIsProfilingActive()) {
//     static const IDENT idScope("Prepare scene");
//     prfBeginScope(idScope);
//   }
//   ...
//   if (prfIsProfilingActive()) prfEndScope();
//
// or hold a CProfileScope, which ends only what it began.

#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Types.h"
#include <atomic>

// CProfileTimer flags.
#define PTF_USED 0x1UL  // started or sampled since the last reset
#define PTF_OPEN 0x2UL  // expanded in the statistics display

// Console variable (saved): the frame-rate read-out over the game's view:
// 0 none, 1 frames per second, 2 also the frame time, 3 also a turning mark.
extern INDEX prf_bShowFPS;

// Frame sections: 0 the rest of the frame, 1 AI, 2 physics, 3 sound, 4 drawing.
#define PRF_FRAMESECTIONS 5

// One node of the scope tree. Nodes live for the life of the program.
class CProfileTimer {
public:
  SQUAD pt_sqTicks = 0;      // accumulated; minus the start while running
  SLONG pt_ctSamples = 0;
  FLOAT pt_fSampleSum = 0.0f;
  ULONG pt_ulFlags = 0;
  IDENT pt_idName;
  SLONG pt_ctDepth = 0;      // starts not yet stopped
  // Kept by the statistics display: per frame of the last refresh interval.
  SQUAD pt_sqShownTicks = 0;
  FLOAT pt_fShownCount = 0.0f;
  FLOAT pt_fShownValue = 0.0f;
  FLOAT pt_fMaxMilliseconds = 0.0f;
  INDEX pt_iLine = 0;
  // The tree. Children are linked by other threads while it is read, so the
  // two links are read through GetFirstChild/GetNextSibling.
  CProfileTimer *pt_pptParent = nullptr;
  CProfileTimer *pt_pptFirstChild = nullptr;
  CProfileTimer *pt_pptNextSibling = nullptr;
  // Threads that open a root scope of the same name share its node and the
  // nodes below it, so the counters are changed under this guard.
  std::atomic_flag pt_afGuard = ATOMIC_FLAG_INIT;

  // Marks the node used and counts a sample; the outermost start subtracts
  // the time-stamp counter.
  void Start(void);
  // Ends one start; the outermost adds the counter (unless the node was reset
  // while running). True when that was the outermost. A node that is not
  // running is left alone (false).
  BOOL Stop(void);
  void AddSample(FLOAT fValue, SLONG ctCount);
  // The accumulated ticks, samples and flags, read under the node's guard; a node
  // that is running counts its open interval up to now.
  void ReadTotals(SQUAD &sqTicks, SLONG &ctSamples, ULONG &ulFlags);
  // Clears the accumulators: ticks, samples, their sum and the used flag.
  void Reset(void);
  // The refresh: the shown ticks, count and value become the accumulated
  // ones per frame of the interval's frames (at least one; a running node
  // counts up to now), then the accumulators are cleared.
  void TakeShown(INDEX ctFrames);

  CProfileTimer *GetFirstChild(void) const;
  CProfileTimer *GetNextSibling(void) const;
  // The first child with the name in list order, or null.
  CProfileTimer *FindChild(const IDENT &idName) const;
};

// The node of the root scope "Root" (its first child is "globals:").
CProfileTimer *prfGetRootNode(void);
// The child with the name, linked after the last child when missing. For
// owners that keep a node (the graphics device, the worker pool).
CProfileTimer *prfGetChildNode(CProfileTimer *pptParent, const IDENT &idName);

// The calling thread's current node (a new thread starts at the root).
CProfileTimer *prfGetCurrentNode(void);
// Null makes the root current.
void prfSetCurrentNode(CProfileTimer *ppt);

// The switch: the requested flag is copied into the active one once per
// frame (prfUpdateProfilingSwitch), so profiling starts and stops only at
// frame boundaries.
extern std::atomic<BOOL> prf_bProfilingRequested;
extern std::atomic<BOOL> prf_bProfilingActive;
inline BOOL prfIsProfilingActive(void) { return prf_bProfilingActive.load(std::memory_order_relaxed); }
void prfRequestProfiling(BOOL bOn);
void prfUpdateProfilingSwitch(void);
// Set while a profiled game is paused: the shown figures are those of the
// moment of the pause, so they can be read at leisure. Main thread.
extern BOOL prf_bProfileFrozen;

// Each does nothing while profiling is off.
// Makes the current node's child of that name current (the current node
// itself when it has the name), adds a nonzero value to its sum and starts it.
void prfBeginScope(const IDENT &idName, FLOAT fValue = 0.0f);
// Stops the current node; when that was its outermost start, its parent
// becomes current.
void prfEndScope(void);
// Adds a value as one sample to the current node's child of that name (the
// current node itself when it has the name), without timing; the current node
// stays.
void prfAddToScope(const IDENT &idName, FLOAT fValue);
// Takes n from the current node's sample count (a scope timed in two parts
// counts once).
void prfAdjustScopeCount(SLONG ctSamples);
// Pauses the current chain, starts the root's child of that name (the root
// itself for "Root") and makes it current. Returns the node to give to
// prfEndRootScope; null when profiling is off.
CProfileTimer *prfBeginRootScope(const IDENT &idName, FLOAT fValue = 0.0f);
// Stops the root scope, makes the node current again and resumes its chain.
// A scope that was begun is always ended, even when profiling was switched
// off between; null does nothing.
void prfEndRootScope(CProfileTimer *pptPrevious);

// Clears the accumulators of every node.
void prfResetNodes(void);
// The statistics display's refresh: every node takes its figures per frame
// of the interval (CProfileTimer::TakeShown).
void prfTakeShownFigures(INDEX ctFrames);

// Frame sections, main thread only. Timing starts with section 0 current.
void prfStartFrameSections(void);
void prfStopFrameSections(void);
BOOL prfIsTimingFrameSections(void);
// Charges the time since the last switch to the current section and makes
// the given one current; nothing while timing is off or for the current one.
void prfSetFrameSection(INDEX iSection);
INDEX prfGetFrameSection(void);
// High-precision ticks charged to a section (while timing, the current one's
// include the time up to now); 0 for a section out of range.
SQUAD prfGetFrameSectionTicks(INDEX iSection);
// Moves each section's ticks up to now into asqTicks and sets them to 0;
// timing goes on in the current section. Zeros while timing is off.
void prfTakeFrameSectionTicks(SQUAD (&asqTicks)[PRF_FRAMESECTIONS]);
// Time-stamp ticks in seconds at the processor's measured clock (0 while it
// is unknown).
DOUBLE prfTicksToSeconds(SQUAD sqTicks);
// Ends an interval begun by subtracting the time stamp from the mark: adds
// its seconds to fSeconds and sets the mark to 0.
void prfAccumulateTickInterval(SQUAD &sqMark, FLOAT &fSeconds);
// The high-precision counter the sections are timed with.
SQUAD prfReadHighPrecisionCounter(void);

// Ends only what it began, whatever the switch does in between.
class CProfileScope {
public:
  CProfileScope() = default;
  explicit CProfileScope(const IDENT &idName, FLOAT fValue = 0.0f) { Begin(idName, fValue); }
  // Scopes that never began (profiling off) end without a call.
  ~CProfileScope() {
    if (ps_bBegun) End();
  }
  CProfileScope(const CProfileScope &) = delete;
  CProfileScope &operator=(const CProfileScope &) = delete;
  void Begin(const IDENT &idName, FLOAT fValue = 0.0f);
  void End(void);
private:
  BOOL ps_bBegun = FALSE;
};

// The counters the profiler reads; tests substitute their own.
typedef SQUAD (*FProfileCounter)(void);
void prfSetCounters(FProfileCounter pfTimeStamp, FProfileCounter pfHighPrecision);
