#pragma once
// Guarded integers: game values a player could gain by editing memory
// (health, ammunition, scores, statistics) are stored together with a check
// word. Every access verifies the value against it; a value changed without
// its check word raises the process-wide tamper flag, which nothing clears.
// A failed check never stops or corrects anything: the stored value is used.
//
// The check word is derived from the value alone, so block copies, values
// read back from saved games and values received from peers verify.

#include "Engine/Base/Types.h"
#include <atomic>

// 0 at start, 1 once any guarded value failed its check.
extern std::atomic<ULONG> syn_ulTampered;
inline BOOL synIsTampered(void) { return syn_ulTampered.load(std::memory_order_relaxed) != 0; }
// The check word of a 32-bit value.
ULONG synCheckWord(ULONG ulValue);

class CSyncedSLONG {
public:
  SLONG ss_slValue;
  ULONG ss_ulCheck;

  CSyncedSLONG() { Store(0); }
  explicit CSyncedSLONG(SLONG sl) { Store(sl); }
  CSyncedSLONG(const CSyncedSLONG &other) { Store(other.Get()); }
  CSyncedSLONG &operator=(const CSyncedSLONG &other) { Store(other.Get()); return *this; }

  SLONG Get(void) const { Check(); return ss_slValue; }
  void Set(SLONG sl) { Store(sl); }
  void Add(SLONG slAmount) { Store((SLONG)((ULONG)Get() + (ULONG)slAmount)); }
  // The old value, guarded; the value is raised by one.
  CSyncedSLONG PostIncrement(void) { const CSyncedSLONG ssOld(*this); Add(1); return ssOld; }
  CSyncedSLONG PostDecrement(void) { const CSyncedSLONG ssOld(*this); Add(-1); return ssOld; }
  void OrBits(SLONG slBits) { Store(Get() | slBits); }
  void AndBits(SLONG slBits) { Store(Get() & slBits); }
  // The same as operators, for callers that treat the value as a plain integer.
  SLONG operator++(int) { return PostIncrement().Get(); }
  SLONG operator--(int) { return PostDecrement().Get(); }
  CSyncedSLONG &operator&=(SLONG slMask) { AndBits(slMask); return *this; }
  // Verifies only; false (and the tamper flag raised) when the check fails.
  BOOL Check(void) const;

private:
  void Store(SLONG sl) { ss_slValue = sl; ss_ulCheck = synCheckWord((ULONG)sl); }
};

// A 64-bit value as two guarded halves.
class CSyncedSQUAD {
public:
  CSyncedSLONG sq_ssLow;
  CSyncedSLONG sq_ssHigh;

  CSyncedSQUAD() = default;
  explicit CSyncedSQUAD(SQUAD sq) { Store(sq); }
  CSyncedSQUAD(const CSyncedSQUAD &other) { Store(other.Get()); }
  CSyncedSQUAD &operator=(const CSyncedSQUAD &other) { Store(other.Get()); return *this; }

  SQUAD Get(void) const {
    return (SQUAD)(((UQUAD)(ULONG)sq_ssHigh.Get() << 32) | (UQUAD)(ULONG)sq_ssLow.Get());
  }
  void Set(SQUAD sq) { Check(); Store(sq); }
  void Add(SQUAD sqAmount) { Store((SQUAD)((UQUAD)Get() + (UQUAD)sqAmount)); }
  CSyncedSQUAD PostIncrement(void) { const CSyncedSQUAD ssOld(*this); Add(1); return ssOld; }
  BOOL Check(void) const {
    const BOOL bLow = sq_ssLow.Check();
    const BOOL bHigh = sq_ssHigh.Check();
    return bLow && bHigh;
  }

private:
  void Store(SQUAD sq) {
    sq_ssLow.Set((SLONG)(ULONG)((UQUAD)sq & 0xFFFFFFFFull));
    sq_ssHigh.Set((SLONG)(ULONG)((UQUAD)sq >> 32));
  }
};

static_assert(sizeof(CSyncedSLONG) == 8 && sizeof(CSyncedSQUAD) == 16, "guarded integer layouts");
