/*
 * Keeps byte counts with their times in a ring and sums the recent ones into a rate. Add appends
 * and DropOld removes from the head, which relies on records being added in time order.
 */
#include "Network/Sockets/TrafficRing.h"

BOOL CTrafficRing::IsOld(const SRecord &r, const Time &tmNow) {
  return (DOUBLE)(tmNow - r.r_tmTime).value / (DOUBLE)TIM_ONESECOND > NET_TRAFFIC_WINDOW;
}

void CTrafficRing::Grow(void) {
  // Unrolls the ring from its head into a larger array.
  CStaticStackArray<SRecord> arGrown;
  arGrown.Reserve(tr_arRecords.Count() + 16);
  // Copies oldest first: with 16 slots and the head at 14, slots 14, 15, 0, 1 become 0, 1, 2, 3.
  for (INDEX i = 0; i < tr_ctRecords; i++) arGrown.Push(tr_arRecords[(tr_iHead + i) % tr_arRecords.Count()]);
  while (arGrown.Count() < tr_arRecords.Count() + 16) arGrown.Push(SRecord{0, Time{0}});
  tr_arRecords = arGrown;
  tr_iHead = 0;
  tr_iWrite = tr_ctRecords;
}

void CTrafficRing::Add(SLONG slBytes, const Time &tmNow) {
  // Also covers the empty array, where the modulo below would divide by zero.
  if (tr_ctRecords + 1 >= tr_arRecords.Count()) Grow();
  tr_arRecords[tr_iWrite] = SRecord{slBytes, tmNow};
  tr_iWrite = (tr_iWrite + 1) % tr_arRecords.Count();
  tr_ctRecords++;
}

void CTrafficRing::DropOld(const Time &tmNow) {
  while (tr_ctRecords > 0 && IsOld(tr_arRecords[tr_iHead], tmNow)) {
    tr_iHead = (tr_iHead + 1) % tr_arRecords.Count();
    tr_ctRecords--;
  }
}

FLOAT CTrafficRing::GetBytesPerSecond(const Time &tmNow) const {
  SQUAD sqBytes = 0;
  for (INDEX i = 0; i < tr_ctRecords; i++) {
    const SRecord &r = tr_arRecords[(tr_iHead + i) % tr_arRecords.Count()];
    // Old records are skipped here too, so the rate is right without a DropOld before it.
    if (!IsOld(r, tmNow)) sqBytes += r.r_slBytes;
  }
  return (FLOAT)((DOUBLE)sqBytes / NET_TRAFFIC_WINDOW);
}

void CTrafficRing::Clear(void) {
  tr_arRecords.Clear();
  tr_ctRecords = 0;
  tr_iHead = 0;
  tr_iWrite = 0;
}
