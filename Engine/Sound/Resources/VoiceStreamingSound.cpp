/*
 * Queues received voice bytes in one growing block of memory. AppendData copies new bytes behind
 * the old ones and moves the data end on, ReadData takes bytes from the front, and CreateFeeder
 * opens a feeder on this sound.
 */
#include "Engine/Sound/Resources/VoiceStreamingSound.h"
#include "Engine/Sound/Feeders/VoiceSoundFeeder.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cmath>
#include <cstring>

// The most bytes the queue holds: some six hours of voice.
#define VSS_MAX_QUEUE 0x10000000

CDataType *CVoiceStreamingSound::mdGetDataType(void) const { return mdTypeOf<CVoiceStreamingSound>(); }

CVoiceStreamingSound::CVoiceStreamingSound() {
  SetPCMFormat(1, 11025, 16);
  bs_fDuration = 100.0f;
  bs_slBlockSize = 8192;
  bs_slSize = 65536;
}

CVoiceStreamingSound::~CVoiceStreamingSound() {
  if (vss_pubData != nullptr) memFree(vss_pubData);
  vss_pubData = nullptr;
}

CSoundFeeder *CVoiceStreamingSound::CreateFeeder(void) {
  CVoiceSoundFeeder *pvsf = memNewTypedObject<CVoiceSoundFeeder>(mdTypeOf<CVoiceSoundFeeder>());
  pvsf->Open(this);
  return pvsf;
}

void CVoiceStreamingSound::AppendData(const UBYTE *pubData, SLONG slBytes) {
  if (slBytes <= 0) return;
  // Compared by subtraction, so that the sum cannot overflow before it is tested. A block that
  // does not fit is dropped whole and the data end stays.
  if (CODEGUARD_CHECK(pubData == nullptr || slBytes > VSS_MAX_QUEUE - vss_slDataSize)) return;
  const SLONG slTotal = vss_slDataSize + slBytes;
  if (slTotal > vss_slCapacity) {
    const SLONG slStep = vss_ctAllocationStep > 0 ? vss_ctAllocationStep : 16;
    // Rounds up to a whole number of steps: 100 bytes with a step of 16 become 112.
    const SLONG slCapacity = (slTotal + slStep - 1) / slStep * slStep;
    UBYTE *pubNew = (UBYTE *)memAllocate((size_t)slCapacity, nullptr);
    // The queued bytes must be copied before the old block is freed.
    if (vss_slDataSize > 0) memcpy(pubNew, vss_pubData, (size_t)vss_slDataSize);
    if (vss_pubData != nullptr) memFree(vss_pubData);
    vss_pubData = pubNew;
    vss_slCapacity = slCapacity;
  }
  memcpy(vss_pubData + vss_slDataSize, pubData, (size_t)slBytes);
  vss_slDataSize = slTotal;
  const ULONG ulRate = bs_pwfFormat != nullptr ? bs_pwfFormat->wf_ulAvgBytesPerSec : 0;
  // Without a rate the bytes are queued all the same; only the data end stays, and the division by
  // zero is avoided.
  if (ulRate == 0) return;
  // Time counts in 1/2^32 of a second: 11025 bytes at 22050 a second last 0.5 seconds, which is
  // 2147483648.
  const Time tmLasts{(SQUAD)llround((DOUBLE)slBytes / (DOUBLE)ulRate * 4294967296.0)};
  const Time tmNow = timGetRealTime();
  // A queue that has run out starts again from now. If its end lay 2 seconds back, adding a block
  // of 0.5 seconds to it would give an end still in the past.
  if (!(vss_tmDataEnd > tmNow)) {
    vss_tmDataEnd = tmNow + tmLasts;
  } else {
    vss_tmDataEnd = vss_tmDataEnd + tmLasts;
  }
}

void CVoiceStreamingSound::ReadData(UBYTE *pubOut, SLONG &slBytes) {
  // On an empty queue slBytes comes back as 0 and the output is not touched.
  if (slBytes > vss_slDataSize) slBytes = vss_slDataSize;
  if (slBytes <= 0) {
    slBytes = 0;
    return;
  }
  memcpy(pubOut, vss_pubData, (size_t)slBytes);
  // The two ranges can overlap, which memmove allows and memcpy does not. The capacity stays, so
  // later blocks reuse the room.
  memmove(vss_pubData, vss_pubData + slBytes, (size_t)(vss_slDataSize - slBytes));
  vss_slDataSize -= slBytes;
}

namespace {
constexpr SDeclRecord _adrVoiceStreamingSound[] = {
  mdStruct<CVoiceStreamingSound>("CVoiceStreamingSound").Base("CStreamingSound"),
};
}  // namespace

MD_DECLARE_BLOCK("Engine", "Sound/VoiceStreamingSound", _adrVoiceStreamingSound);
