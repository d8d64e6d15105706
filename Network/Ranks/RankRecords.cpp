/*
 * Allocates the two arrays of the rank table and sets each new slot to null.
 */
#include "Network/Ranks/RankRecords.h"

void CNetRankTable::AllocateRankRecords(INDEX ct) {
  if (ct <= 0) return;
  nrt_anrrRecords.New(ct);
}

void CNetRankTable::AllocatePointerSlots(INDEX ct) {
  if (ct <= 0) return;
  nrt_apnrrSlots.New(ct);
  for (INDEX i = 0; i < ct; i++) nrt_apnrrSlots[i] = nullptr;
}
