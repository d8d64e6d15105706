#pragma once
// The traffic of one direction of a socket: a circular list of {bytes,
// real time} records that grows by 16 records whenever a new record would
// fill it, and drops what is older than the statistics window.

#include "Engine/Base/Types.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/Base/Containers/StaticStackArray.h"

// The window of the statistics, in seconds.
#define NET_TRAFFIC_WINDOW 1.0

class CTrafficRing {
public:
  void Add(SLONG slBytes, const Time &tmNow);
  // Drops the records older than the window at the time.
  void DropOld(const Time &tmNow);
  // Bytes per second of the records inside the window at the time.
  FLOAT GetBytesPerSecond(const Time &tmNow) const;
  void Clear(void);
  INDEX Count(void) const { return tr_ctRecords; }
  INDEX Capacity(void) const { return tr_arRecords.Count(); }

private:
  struct SRecord {
    SLONG r_slBytes;
    Time r_tmTime;
  };
  CStaticStackArray<SRecord> tr_arRecords;
  INDEX tr_ctRecords = 0;
  INDEX tr_iHead = 0;    // the oldest record
  INDEX tr_iWrite = 0;   // where the next one goes

  static BOOL IsOld(const SRecord &r, const Time &tmNow);
  void Grow(void);
};
