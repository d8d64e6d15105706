#pragma once
// The feeder of a streaming WAV sound: the data chunk read block by block as
// it is; a loop goes back to the data's start.

#include "Engine/Sound/Feeders/StreamingSoundFeeder.h"

class CWAVSoundFeeder : public CStreamingSoundFeeder {
public:
  CDataType *mdGetDataType(void) const override;
  void Open(CStreamingSound *ps) override;
  SLONG ReadBlock(void) override;
};
