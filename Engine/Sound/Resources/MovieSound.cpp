/*
 * Passes PCM from one writer to several readers through a ring addressed by growing positions. The
 * writer sets the buffers up once, asks how much room the slowest feeder leaves, and appends; a
 * feeder asks what is held from its position on and gets a copy in the scratch block. Start and
 * count describe the held range: start stays 0 until the ring overflows, then advances past the
 * overwritten bytes.
 */
#include "Engine/Sound/Resources/MovieSound.h"
#include "Engine/Sound/Feeders/MovieSoundFeeder.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cstring>

CDataType *CMovieSound::mdGetDataType(void) const { return mdTypeOf<CMovieSound>(); }

CMovieSound::~CMovieSound() {
  // Feeders that outlive the sound hold a reference to it, so none is left.
  if (mvs_pubRing != nullptr) memFree(mvs_pubRing);
  if (mvs_pubScratch != nullptr) memFree(mvs_pubScratch);
  mvs_pubRing = nullptr;
  mvs_pubScratch = nullptr;
}

CSoundFeeder *CMovieSound::CreateFeeder(void) {
  CMovieSoundFeeder *pmsf = memNewTypedObject<CMovieSoundFeeder>(mdTypeOf<CMovieSoundFeeder>());
  pmsf->msf_pmsSound = this;
  // The list holds a bare pointer that GetFreeBytes follows, so a feeder must leave through
  // RemoveFeeder before it is freed.
  mvs_apmsfFeeders.Push(pmsf);
  bs_fDuration = 100.0f;
  return pmsf;
}

void CMovieSound::InitBuffer(INDEX iSampleRate, INDEX ctChannels, SLONG slRingSize, SLONG slScratchSize) {
  if (mvs_bInitialized) return;
  mvs_bInitialized = TRUE;
  SetPCMFormat((UWORD)ctChannels, (ULONG)iSampleRate, 16);
  mvs_slStart = 0;
  mvs_slCount = 0;
  if (mvs_pubRing != nullptr) memFree(mvs_pubRing);
  if (mvs_pubScratch != nullptr) memFree(mvs_pubScratch);
  mvs_pubRing = nullptr;
  mvs_pubScratch = nullptr;
  mvs_slCapacity = std::max<SLONG>(slRingSize, 0);
  mvs_slScratchSize = std::max<SLONG>(slScratchSize, 0);
  if (mvs_slCapacity > 0) mvs_pubRing = (UBYTE *)memAllocate((size_t)mvs_slCapacity, nullptr);
  if (mvs_slScratchSize > 0) mvs_pubScratch = (UBYTE *)memAllocate((size_t)mvs_slScratchSize, nullptr);
}

SLONG CMovieSound::GetFreeBytes(void) {
  const SLONG slEnd = GetWrittenEnd();
  BOOL bCounted = FALSE;
  SLONG slOldestRead = slEnd;
  for (INDEX i = 0; i < mvs_apmsfFeeders.Count(); i++) {
    const SLONG slRead = mvs_apmsfFeeders[i]->msf_slPosition;
    if (slRead < mvs_slStart || slRead > slEnd) {
      conWarning("Movie sound feeder is out of bounds. Skipping...\n");
      continue;
    }
    slOldestRead = bCounted ? std::min(slOldestRead, slRead) : slRead;
    bCounted = TRUE;
  }
  // With no feeder in bounds, unread data counts as occupied. Otherwise the slowest feeder
  // decides: capacity 1000, end 600 and feeders at 200 and 500 leave 1000 - (600 - 200) = 600.
  if (!bCounted) return mvs_slCapacity - mvs_slCount;
  return mvs_slCapacity - (slEnd - slOldestRead);
}

void CMovieSound::WriteData(const UBYTE *pubData, SLONG slCount) {
  if (CODEGUARD_CHECK(pubData == nullptr)) return;
  if (CODEGUARD_CHECK(slCount < 0)) return;
  // Also refuses every write while the capacity is 0, which keeps the modulo below from dividing
  // by zero.
  if (CODEGUARD_CHECK(slCount >= mvs_slCapacity)) return;
  SLONG slAt = mvs_slStart % mvs_slCapacity + mvs_slCount;
  // Both terms added above are at most the capacity and the first is below it, so one subtraction
  // is enough to wrap.
  if (slAt >= mvs_slCapacity) slAt -= mvs_slCapacity;
  for (SLONG slLeft = slCount; slLeft > 0;) {
    const SLONG slPart = std::min(slLeft, mvs_slCapacity - slAt);
    memcpy(mvs_pubRing + slAt, pubData, (size_t)slPart);
    pubData += slPart;
    slLeft -= slPart;
    slAt = 0;
  }
  if (mvs_slCount + slCount > mvs_slCapacity) {
    // Start moves by the excess, so the written end still grows by slCount. With capacity 1000 and
    // 900 held from 0, writing 300 puts 100 at index 900 and 200 at index 0; start becomes 200.
    mvs_slStart += mvs_slCount + slCount - mvs_slCapacity;
    mvs_slCount = mvs_slCapacity;
  } else {
    mvs_slCount += slCount;
  }
}

SLONG CMovieSound::GetAvailable(SLONG slPos) {
  if (slPos < mvs_slStart || slPos - mvs_slStart > mvs_slCount) return 0;
  return mvs_slStart + mvs_slCount - slPos;
}

const UBYTE *CMovieSound::ReadAt(SLONG slPos, SLONG slBytes) {
  if (CODEGUARD_CHECK(slPos < mvs_slStart)) return nullptr;
  if (CODEGUARD_CHECK(slPos - mvs_slStart >= mvs_slCount)) return nullptr;
  if (CODEGUARD_CHECK(slBytes > mvs_slScratchSize || slBytes < 0 || mvs_slCapacity <= 0)) return nullptr;
  const SLONG slRead = std::min(slBytes, GetAvailable(slPos));
  const SLONG slIndex = slPos % mvs_slCapacity;
  // The count can stand in for the capacity here: before the ring is full start is 0 and nothing
  // wraps, and afterwards the two are equal. With capacity 1000, start 200 and a full ring, 400
  // bytes from 900 are 100 from index 900, 200 from index 0 and 100 zeros.
  const SLONG slFirst = std::min(slRead, std::max<SLONG>(mvs_slCount - slIndex, 0));
  memcpy(mvs_pubScratch, mvs_pubRing + slIndex, (size_t)slFirst);
  memcpy(mvs_pubScratch + slFirst, mvs_pubRing, (size_t)(slRead - slFirst));
  memset(mvs_pubScratch + slRead, 0, (size_t)(slBytes - slRead));
  // The block is shared by the feeders, so the next call overwrites what this one returned.
  return mvs_pubScratch;
}

void CMovieSound::RemoveFeeder(CMovieSoundFeeder *pmsf) {
  if (CODEGUARD_CHECK(pmsf == nullptr)) return;
  for (INDEX i = 0; i < mvs_apmsfFeeders.Count(); i++) {
    if (mvs_apmsfFeeders[i] != pmsf) continue;
    mvs_apmsfFeeders.RemoveAtKeepOrder(i);
    return;
  }
}

namespace {
constexpr SDeclRecord _adrMovieSound[] = {
  mdStruct<CMovieSound>("CMovieSound").Base("CBaseSound"),
};
}  // namespace

MD_DECLARE_BLOCK("Engine", "Sound/MovieSound", _adrMovieSound);
