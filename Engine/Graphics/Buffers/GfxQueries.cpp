// Occlusion queries addressed by a caller's key; a sweep at every present
// reclaims the ones nobody read and, much later, their device queries.

#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/GraphicsConstants.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Base/Containers/HashTable.h"
#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#define GFX_MAX_QUERIES 4096
#define GFX_QUERY_WINDOW 32
#define GFX_QUERY_MAX_AGE 450
#define GFX_QUERY_OBJECT_AGE 1800
#define GFX_QUERY_BUCKETS 512

struct SQuerySlot {
  ULONG qs_ulStamp = 0;
  ULONG qs_ulKey = 0;  // 0 = free
  UBYTE qs_ubValue = 0;
  UBYTE qs_ubPriority = 0;
  UBYTE qs_ubReserved = 0;
  UBYTE qs_ubMarker = 0;
};

static std::vector<SQuerySlot> gfx_aqsSlots;
static std::vector<INDEX> gfx_aiFreeSlots;
// Slot indexes by the slot's (salted) key.
static CHashTable gfx_htQueryKeys;
static INDEX gfx_iQueryMark = 0;
static INDEX gfx_iSweepPosition = 0;

// The table's values are slot indexes; the key of one is its slot's key,
// hashed as a pointer would be: rotated right by 3 bits.
struct SQueryKeys {
  typedef ULONG Key;
  static Key KeyOf(const CHashTable &ht, UQUAD uqValue) {
    return (*(const std::vector<SQuerySlot> *)ht.ht_pvContext)[(size_t)uqValue].qs_ulKey;
  }
  static ULONG Hash(const Key &key) { return std::rotr(key, 3); }
  static BOOL Equal(const Key &key1, const Key &key2) { return key1 == key2; }
};

// Empties the key table (made on first use).
static void ResetQueryKeys(void) {
  gfx_htQueryKeys.ht_pvContext = &gfx_aqsSlots;
  if (gfx_htQueryKeys.ht_ctBuckets <= 0) {
    gfx_htQueryKeys.Init(GFX_QUERY_BUCKETS, 1, 1);
  } else {
    gfx_htQueryKeys.Reset();
  }
}

// The slot of a key, -1 when none.
static INDEX FindKey(ULONG ulKey) {
  if (gfx_htQueryKeys.ht_ctBuckets <= 0) return -1;
  UQUAD uqSlot = 0;
  return gfx_htQueryKeys.Find<SQueryKeys>(ulKey, uqSlot) ? (INDEX)uqSlot : -1;
}

static ULONG SaltKey(ULONG ulKey) {
  INDEX ctGPUs = gfx_ctConcurrentGPUs < 1 ? 1 : gfx_ctConcurrentGPUs;
  if (ctGPUs > 31) ctGPUs = 31;
  return ulKey ^ ((((ULONG)1 << (ctGPUs - 1)) - 1) & gfx_ulFrameCounter);
}

void gfxResetOcclusionQueries(void) {
  ResetQueryKeys();
  gfx_iQueryMark = 0;
  gfx_iSweepPosition = 0;
}

void gfxReleaseOcclusionQueries(void) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  for (INDEX i = 0; i < (INDEX)gfx_aqsSlots.size(); i++) {
    gfx_aqsSlots[(size_t)i].qs_ubMarker = 255;
    if (pgd != nullptr) pgd->DeleteQuery(i);
  }
  gfx_aqsSlots.clear();
  gfx_aiFreeSlots.clear();
  ResetQueryKeys();
  gfx_iQueryMark = 0;
  gfx_iSweepPosition = 0;
}

INDEX gfxGetOcclusionQueriesInUse(void) { return (INDEX)gfx_aqsSlots.size() - (INDEX)gfx_aiFreeSlots.size(); }

// Drops the slot from the key table (nothing when a newer slot took its key).
static void RemoveKey(INDEX iSlot) {
  if (gfx_htQueryKeys.ht_ctBuckets > 0) gfx_htQueryKeys.Remove<SQueryKeys>((UQUAD)iSlot);
}

BOOL CGfxDevice::BeginOcclusionQuery(ULONG ulKey, FLOAT fPriority, UBYTE ubValue) {
  if (!(gfx_ulCapabilities & GFXF_OCCLUSIONQUERY)) return FALSE;
  const UBYTE ubPriority = (UBYTE)std::clamp((INDEX)lroundf(fPriority * 255.0f), (INDEX)0, (INDEX)255);
  INDEX iSlot = -1;
  const INDEX ctInUse = gfxGetOcclusionQueriesInUse();
  if (ctInUse >= GFX_MAX_QUERIES) {
    if (ubPriority != 255) return FALSE;
    for (INDEX i = 0; i < ctInUse && i < (INDEX)gfx_aqsSlots.size(); i++) {
      if (gfx_aqsSlots[(size_t)i].qs_ubPriority < 255) {
        iSlot = i;
        break;
      }
    }
    if (iSlot < 0) return FALSE;
    RemoveKey(iSlot);
  } else {
    if (gfx_aiFreeSlots.empty()) {
      const INDEX iOld = (INDEX)gfx_aqsSlots.size();
      const INDEX ctGrow = std::min<INDEX>(256, GFX_MAX_QUERIES - iOld);
      if (ctGrow <= 0) return FALSE;
      gfx_aqsSlots.resize((size_t)(iOld + ctGrow));
      for (INDEX i = iOld + ctGrow - 1; i >= iOld; i--) gfx_aiFreeSlots.push_back(i);
    }
    iSlot = gfx_aiFreeSlots.back();
    gfx_aiFreeSlots.pop_back();
  }
  SQuerySlot &qs = gfx_aqsSlots[(size_t)iSlot];
  qs.qs_ulStamp = gfx_ulFrameCounter;
  qs.qs_ulKey = SaltKey(ulKey);
  qs.qs_ubValue = ubValue;
  qs.qs_ubPriority = ubPriority;
  qs.qs_ubReserved = 0;
  qs.qs_ubMarker = 0;
  // a key begun again leaves its older slot to the sweep
  const INDEX iOlder = FindKey(qs.qs_ulKey);
  if (iOlder >= 0 && iOlder != iSlot) RemoveKey(iOlder);
  if (gfx_htQueryKeys.ht_ctBuckets <= 0) ResetQueryKeys();
  gfx_htQueryKeys.Add<SQueryKeys>((UQUAD)iSlot);
  gfx_iQueryMark = std::max(gfx_iQueryMark, iSlot + 1);
  BeginQuery(iSlot);
  gd_slCurrentQuery = iSlot;
  return TRUE;
}

void CGfxDevice::EndOcclusionQuery(void) {
  if (!(gfx_ulCapabilities & GFXF_OCCLUSIONQUERY)) return;
  if (gd_slCurrentQuery < 0) return;
  EndQuery(gd_slCurrentQuery);
  gd_slCurrentQuery = -1;
}

BOOL CGfxDevice::GetOcclusionQueryResult(ULONG ulKey, ULONG *pulPixels, UBYTE *pubValue, BOOL bDoNotWait) {
  if (!(gfx_ulCapabilities & GFXF_OCCLUSIONQUERY)) return FALSE;
  const INDEX iSlot = FindKey(SaltKey(ulKey));
  if (iSlot < 0) return TRUE;
  BOOL bAvailable = TRUE;
  if (pulPixels != nullptr) bAvailable = GetQueryResult(iSlot, pulPixels, bDoNotWait);
  SQuerySlot &qs = gfx_aqsSlots[(size_t)iSlot];
  if (pubValue != nullptr) *pubValue = qs.qs_ubValue;
  if (bAvailable) {
    RemoveKey(iSlot);
    qs.qs_ulKey = 0;
    qs.qs_ubValue = qs.qs_ubPriority = 0;
    qs.qs_ubMarker = 255;
    // The device query stays for reuse; the sweep deletes it once the slot
    // has stayed free long enough.
    qs.qs_ulStamp = gfx_ulFrameCounter;
    gfx_aiFreeSlots.push_back(iSlot);
  }
  return bAvailable;
}

void gfxSweepOcclusionQueries(void) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  if (gfx_iQueryMark > 0 && prfIsProfilingActive()) {
    prfAddToScope(gfx_idCreatedOcclusionQueries, (FLOAT)gfxGetOcclusionQueriesInUse());
  }
  if (gfx_iQueryMark <= 0) {
    gfx_iSweepPosition = 0;
    return;
  }
  // One window of 32 slots per frame, from the top of the window downwards.
  if (gfx_iSweepPosition >= gfx_iQueryMark) gfx_iSweepPosition = 0;
  const INDEX iFirst = gfx_iSweepPosition;
  const INDEX iLast = std::min(iFirst + GFX_QUERY_WINDOW, gfx_iQueryMark) - 1;
  std::vector<INDEX> &aiFree = gfx_aiFreeSlots;
  for (INDEX i = iLast; i >= iFirst; i--) {
    SQuerySlot &qs = gfx_aqsSlots[(size_t)i];
    const ULONG ulAge = gfx_ulFrameCounter - qs.qs_ulStamp;
    if (qs.qs_ulKey == 0) {
      if (qs.qs_ulStamp != 0 && ulAge <= GFX_QUERY_OBJECT_AGE) continue;
      if (qs.qs_ulStamp != 0) pgd->DeleteQuery(i);
      qs.qs_ulStamp = 0;
      if (i == gfx_iQueryMark - 1) gfx_iQueryMark--;
      continue;
    }
    if ((SLONG)ulAge > GFX_QUERY_MAX_AGE || (SLONG)ulAge < 0) {
      RemoveKey(i);
      qs.qs_ulKey = 0;
      qs.qs_ubValue = qs.qs_ubPriority = 0;
      qs.qs_ubMarker = 255;
      qs.qs_ulStamp = gfx_ulFrameCounter;
      aiFree.push_back(i);
    }
  }
  gfx_iSweepPosition = iLast + 1;
  if (gfx_iSweepPosition >= gfx_iQueryMark) {
    gfx_iSweepPosition = 0;
    // Lowest index popped first.
    std::sort(aiFree.begin(), aiFree.end(), [](INDEX a, INDEX b) { return a > b; });
  }
}
