/*
 * Keeps a movie's PCM in a ring shared by a writer and the registered sound feeders. InitBuffer
 * sizes the ring and must come before WriteData. A writer that must not lose unread sound has to
 * ask GetFreeBytes first, since WriteData overwrites old bytes without looking at the readers.
 * Start and filled count together give the write position, and the readers' offsets are measured
 * on the same scale.
 */
#include "Engine/Graphics/Movies/MovieSound.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cstring>

CDataType *CMovieSound::mdGetDataType(void) const { return mdTypeOf<CMovieSound>(); }

CMovieSound::~CMovieSound() { memDeleteObject(ms_pwfxFormat); }

void CMovieSound::InitBuffer(INDEX iSampleRate, INDEX ctChannels, SLONG slDataSize, SLONG slTransferSize) {
  if (ms_bInitialized) return;
  ms_bInitialized = TRUE;
  if (ms_pwfxFormat == nullptr) ms_pwfxFormat = memNewObject<SPCMFormat>();
  SPCMFormat &pf = *ms_pwfxFormat;
  pf.pf_uwFormatTag = 1;
  pf.pf_uwChannels = (UWORD)ctChannels;
  pf.pf_ulSamplesPerSec = (ULONG)iSampleRate;
  pf.pf_uwBitsPerSample = 16;
  // Two bytes per 16-bit sample: stereo at 44100 Hz gives a block of 4 bytes and 176400 bytes per
  // second.
  pf.pf_uwBlockAlign = (UWORD)(pf.pf_uwChannels * 2);
  pf.pf_ulAvgBytesPerSec = pf.pf_ulSamplesPerSec * pf.pf_uwBlockAlign;
  pf.pf_uwExtraSize = 0;
  ms_slTransferSize = slTransferSize;
  ms_iBufferStart = 0;
  ms_slBufferFilled = 0;
  ms_aubDataBuffer.Clear();
  ms_aubTransBuffer.Clear();
  if (slDataSize > 0) ms_aubDataBuffer.New(slDataSize);
  if (slTransferSize > 0) ms_aubTransBuffer.New(slTransferSize);
}

SLONG CMovieSound::GetFreeBytes(void) {
  const SLONG slRing = GetRingSize();
  const INDEX iEnd = GetWrittenEnd();
  BOOL bCounted = FALSE;
  INDEX iOldestRead = iEnd;
  for (INDEX i = 0; i < ms_cmsfFeeders.Count(); i++) {
    const INDEX iRead = ms_cmsfFeeders[i]->msf_slReadOffset;
    // An offset equal to iEnd is valid: that reader has caught up.
    if (iRead < ms_iBufferStart || iRead > iEnd) {
      conWarning("Movie sound feeder is out of bounds. Skipping...\n");
      continue;
    }
    iOldestRead = bCounted ? std::min(iOldestRead, iRead) : iRead;
    bCounted = TRUE;
  }
  if (!bCounted) return slRing - ms_slBufferFilled;
  // With a ring of 100, 80 bytes written and readers at 50 and 70, 30 bytes are unread, so 70 are
  // free.
  return slRing - (iEnd - iOldestRead);
}

void CMovieSound::WriteData(const UBYTE *pubData, SLONG slCount) {
  if (CODEGUARD_CHECK(pubData == nullptr)) return;
  if (CODEGUARD_CHECK(slCount < 0)) return;
  const SLONG slRing = GetRingSize();
  // This also refuses a write to an empty ring, even one of 0 bytes, so the modulo below never
  // divides by zero.
  if (CODEGUARD_CHECK(slCount >= slRing)) return;
  // With ring 100, start 0 and 90 filled, writing 30 puts 10 bytes at offset 90 and the other 20
  // at offset 0.
  SLONG slAt = (SLONG)((ms_iBufferStart + ms_slBufferFilled) % slRing);
  for (SLONG slLeft = slCount; slLeft > 0;) {
    const SLONG slPart = std::min(slLeft, slRing - slAt);
    memcpy(&ms_aubDataBuffer[slAt], pubData, (size_t)slPart);
    pubData += slPart;
    slLeft -= slPart;
    slAt = 0;
  }
  // In that example 120 exceeds 100, so the start moves to 20 and the ring is full; 20 + 100 = 120
  // is still the count of bytes written.
  if (ms_slBufferFilled + slCount > slRing) {
    ms_iBufferStart += ms_slBufferFilled + slCount - slRing;
    ms_slBufferFilled = slRing;
  } else {
    ms_slBufferFilled += slCount;
  }
}

static constexpr SDeclMember _admMovieSound[] = {
  MD_MEMBER(CMovieSound, ms_iBufferStart, "INDEX"),
  MD_MEMBER(CMovieSound, ms_iBufferEnd, "INDEX"),
  MD_MEMBER(CMovieSound, ms_slBufferFilled, "SLONG"),
  MD_MEMBER(CMovieSound, ms_aubDataBuffer, mdByIndex(0)),
  MD_MEMBER(CMovieSound, ms_aubTransBuffer, mdByIndex(0)),
  MD_MEMBER(CMovieSound, ms_cmsfFeeders, mdByIndex(1)),
};
static constexpr SDeclRecord _adrMovieSound[] = {
  mdStaticArrayType(0, "CStaticArray<UBYTE>", "UBYTE"),
  mdDynamicContainerType(1, "CDynamicContainer<CMovieSoundFeeder>", "CMovieSoundFeeder"),
  mdStruct<CMovieSound>("CMovieSound").Base("CBaseSound").Members(_admMovieSound),
};
MD_DECLARE_BLOCK("Engine", "Graphics/MovieSound", _adrMovieSound);
