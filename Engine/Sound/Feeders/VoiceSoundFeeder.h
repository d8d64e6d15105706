#pragma once
// The feeder of received voice chat: blocks taken from the voice sound's
// queue. It never ends: while the queue is dry it waits for more.

#include "Engine/Sound/Feeders/StreamingSoundFeeder.h"

class CVoiceSoundFeeder : public CStreamingSoundFeeder {
public:
  CDataType *mdGetDataType(void) const override;
  // Keeps the sound and a zeroed 8192-byte block; no file.
  void Open(CStreamingSound *ps) override;
  SLONG ReadBlock(void) override;
  BOOL Feed(BOOL bMusic) override;
};
