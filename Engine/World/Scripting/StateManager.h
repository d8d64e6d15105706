#pragma once
// Thinks: delayed calls of an object's script-callable function. The state
// manager of a world keeps at most one think per object, ordered by the time
// it is due; each step runs the thinks that are due.
//
//   pstm->ScheduleThink(CMetaHandle(pen, pen->mdGetDataType()), 0.5f, pfThink);
//   pstm->stm_tmCurrentTime = tmNow;
//   pstm->RunThinks();   // calls pfThink with the object as argument 0
//
// A think is stored by its function's name in the declared globals, so it
// survives a save and a load. Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Reflection/Declare/DeclareData.h"
#include "Engine/Base/Memory/Object.h"

class CExceptionContext;
struct CMetaValue;

// At most this many thinks run in one pass; the rest wait for the next one.
#define STM_MAXTHINKSPERPASS 100000

// One think: the object, when it is due and what to call. A blank entry has
// no object, the time one second before zero, no links, no name and no
// function.
class CSMEntry {
public:
  CMetaHandle sme_mhObject;
  Time sme_tmNextThink = {-TIM_ONESECOND};
  INDEX sme_iNextEntry = -1;  // -1: none
  INDEX sme_iPrevEntry = -1;  // -1: none
  IDENT sme_idFunctionName;   // set from the function when stored
  FFunctionThunk sme_pfFunction = nullptr;  // not reflected

  CSMEntry() = default;
  CSMEntry(const CSMEntry &) = default;
  CSMEntry &operator=(const CSMEntry &) = default;

  // Names the function (an unknown one logs an error and gets the empty
  // name), then collects the members as usual.
  virtual void mdCollect_t(CExceptionContext &ec, CMetaValue &mv);
  // Finds the function by its name; an unknown name logs an error and leaves
  // no function.
  virtual void mdPostRead(const CMetaPointer &mpThis);
  // Copies the reflected members, then the function.
  virtual void mdCopy(ULONG ulFlags, const CMetaPointer &mpSource, const CMetaPointer &mpDest);

  // Back to a blank entry.
  void Clear(void) { *this = CSMEntry(); }
};

// The pending thinks: entries in an array, the used ones linked head to tail
// by ascending time, the unused ones' indices on a stack.
class CEntryList {
public:
  CStaticStackArray<CSMEntry> enl_asmeEntries;
  CStaticStackArray<INDEX> enl_aiFreeSlots;
  INDEX enl_iHead = -1;  // -1 when empty
  INDEX enl_iTail = -1;

  CEntryList();
  ~CEntryList();
  CEntryList(const CEntryList &) = delete;
  CEntryList &operator=(const CEntryList &) = delete;
  // After a read the links are checked (a damaged list loses its thinks,
  // with an error line); after a read or a copy the object index is made
  // anew on first use.
  void mdPostRead(void);
  void mdPostCopy(void) { InvalidateIndex(); }
  // Whether the links and free slots form one list within the array.
  BOOL IsSound(void) const;

  BOOL IsEmpty(void) const { return enl_iHead == -1; }
  // Copies the entry's object, time, name and function into a free slot and
  // links it after the entries due no later than it; gives the slot.
  INDEX Insert(const CSMEntry &sme);
  // -1 when the list is empty or the time is earlier than the head's; else
  // the last entry from the head due no later than the time.
  INDEX FindInsertPosition(const Time &tm) const;
  // Unlinks a used entry, blanks it and frees its slot.
  void Remove(INDEX iEntry);
  // Removes the entry of the think about to run, the same way, except that
  // the entry keeps its contents and its place in the object index until
  // SettleRunning: a think that schedules its own object again takes the
  // slot back with them (MoveRunning). Until then the entry counts as removed.
  void RemoveRunning(INDEX iEntry);
  // The removed running entry given back to its object with a new time and
  // function, linked as Insert would link it, and its index. -1 when it is
  // not the object's; also when its slot is no longer the next free one (or
  // the list is empty), and then its removal is finished.
  INDEX MoveRunning(const CMetaHandle &mh, const Time &tmNext, FFunctionThunk pfFunction);
  // Finishes the removal of the running entry (blank, out of the index).
  void SettleRunning(void);
  // The first used entry of the object (same handle and type); -1 if none.
  INDEX FindObject(const CMetaHandle &mh);
  // Removes every entry; the free slots are then taken in the order 0, 1, 2...
  void Clear(void);
  // Moves the entries to a block of that capacity (not below the count).
  void ReallocateEntries(INDEX ctCapacity);

private:
  // The used entries by object, so that finding an object's think does not
  // walk the list: an open-addressed table of {object, entry index} (entry
  // -1: a free place).
  struct SIndexedObject {
    CMetaHandle io_mhObject;
    INDEX io_iEntry;
  };
  SIndexedObject *enl_aioObjectIndex = nullptr;
  INDEX enl_ctObjectIndexSize = 0;  // a power of two, or 0
  INDEX enl_ctIndexed = 0;
  BOOL enl_bIndexValid = FALSE;     // FALSE: made anew on first use
  BOOL enl_bDuplicateObjects = FALSE;  // an object holds two entries: walk the list
  INDEX enl_iRunning = -1;          // removed by RemoveRunning, not yet settled
  BOOL enl_bRunningIndexed = FALSE; // ... and still in the index

  INDEX TakeSlot(void);
  void Link(INDEX iNew, INDEX iAfter);
  void Unlink(INDEX iEntry);
  void ResetFreeSlots(void);
  void InvalidateIndex(void) { enl_bIndexValid = FALSE; }
  void RebuildIndex(void);
  // Links that are not sound lose every think, with an error line.
  void DropIfDamaged(void);
  void IndexEntry(INDEX iEntry);
  void UnindexEntry(INDEX iEntry);
  INDEX IndexSlotOf(const CMetaHandle &mh) const;
};

class CStateManager : public CObject {
public:
  Time stm_tmCurrentTime = {0};  // thinks due at or before it run
  CSMEntry stm_smeCurrentEntry;  // the think being run; blank between runs
  CEntryList stm_enlEntries;
  // The last delay scheduled and its time difference (not reflected).
  FLOAT stm_fLastDelay = 0.0f;
  Time stm_tmLastDelay = {0};

  CDataType *mdGetDataType(void) const override;

  // Schedules the function for the object after the delay (seconds),
  // replacing the object's earlier think; thinks due at the same time run in
  // the order they were scheduled. Gives the stored entry.
  CSMEntry *ScheduleThink(const CMetaHandle &mhObject, FLOAT fDelay, FFunctionThunk pfFunction);
  // The same for an object given by address and type; an object whose think
  // is running is named by the handle that think holds, without a search.
  CSMEntry *ScheduleThinkOf(void *pvObject, CDataType *pdt, FLOAT fDelay, FFunctionThunk pfFunction);
  // Removes the object's think; nothing when it has none.
  void RemoveThinks(const CMetaHandle &mhObject);
  // Runs the due thinks in time order, each with a meta pointer to its
  // object as argument 0; thinks of a dead object or without a function are
  // dropped. Thinks scheduled meanwhile that are due run in the same pass, up
  // to STM_MAXTHINKSPERPASS in all (past it the code guard reports and the
  // rest wait).
  void RunThinks(void);
};

// The state manager of the current world (null when none is current).
CStateManager *stmGetCurrentStateManager(void);
void stmSetCurrentStateManager(CStateManager *pstm);

// The delay in seconds as a Time difference (through single precision, to
// the nearest unit; not a number gives 0, and the result is kept within
// +/-2^62).
Time stmDelayToTime(FLOAT fDelay);
