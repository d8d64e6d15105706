#pragma once
// Received voice chat: a queue of 16-bit mono PCM at 11025 samples a second
// that the network voice code fills and a voice feeder drains. The queue
// remembers when the audio it holds runs out in real time.
//
//   pvss->AppendData(pubBlock, slBytes);     // as blocks arrive
//   ... played on a channel with SCF_VOICECOMM ...

#include "Engine/Sound/Resources/StreamingSound.h"
#include "Engine/Base/Time/Time.h"

class CVoiceStreamingSound : public CStreamingSound {
public:
  UBYTE *vss_pubData = nullptr;            // owned; the queued bytes, oldest first
  SLONG vss_slDataSize = 0;                // bytes queued
  SLONG vss_slCapacity = 0;                // bytes allocated
  SLONG vss_ctAllocationStep = 16;
  Time vss_tmDataEnd{-100 * TIM_ONESECOND};   // real time when the queue runs dry

  CVoiceStreamingSound();
  ~CVoiceStreamingSound() override;
  CDataType *mdGetDataType(void) const override;
  CSoundFeeder *CreateFeeder(void) override;
  // A voice sound has no file: nothing to open.
  void Open_t(CExceptionContext &, const char *) override {}

  // Queues the bytes behind the others and moves the data end on by what
  // they last (from now when it lies in the past).
  void AppendData(const UBYTE *pubData, SLONG slBytes);
  // Takes up to slBytes from the front of the queue; slBytes becomes what
  // was taken.
  void ReadData(UBYTE *pubOut, SLONG &slBytes);
};
