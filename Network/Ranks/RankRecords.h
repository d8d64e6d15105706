#pragma once
// The table of network player ranks: one record per ranked player and the
// slots that point at them. Allocated whole for a known count; the records
// fill as the ranks arrive.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticArray.h"
#include "Engine/Base/Containers/StaticStackArray.h"

struct SNetRankRecord {
  ULONG nrr_ulRank = 0;
  ULONG nrr_ulScore = 0;
  ULONG nrr_ulBits = 0;  // packed flags, all clear
  CStaticStackArray<ULONG> nrr_aulEntries;
  CStaticStackArray<ULONG> nrr_aulValues;

  SNetRankRecord() {
    nrr_aulEntries.SetAllocationStep(16);
    nrr_aulValues.SetAllocationStep(16);
  }
};

class CNetRankTable {
public:
  CStaticArray<SNetRankRecord> nrt_anrrRecords;
  CStaticArray<SNetRankRecord *> nrt_apnrrSlots;

  // Makes ct fresh records in place of the current ones (the array keeps
  // the count); a count of 0 or less changes nothing.
  void AllocateRankRecords(INDEX ct);
  // Makes ct empty pointer slots in place of the current ones; a count of
  // 0 or less changes nothing.
  void AllocatePointerSlots(INDEX ct);
};
