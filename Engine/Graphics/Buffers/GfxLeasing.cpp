/*
 * Keeps lists of leased graphics objects, one list per environment, and frees them by cycle and
 * expiry time. A caller leases a buffer by key and gets an id, which gfxGetLeasedBuffer turns into
 * a buffer handle. The sweep closes each cycle, so the first renewal in a new cycle changes the id
 * and callers must use the one returned last. Environments own their records, and a record deletes
 * its buffer when it is deleted. A static list of all environments lets gfxFreeAllLeases reach
 * them.
 */
#include "Engine/Graphics/Buffers/GfxLeasing.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Core/Threads/FrameCallbacks.h"
#include "Engine/Core/Profiler/Profiler.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Platform/PlatformTime.h"
#include <algorithm>

// Never destroyed: environments held by other statics leave it at exit.
static std::vector<CGfxLeasingEnvironment *> &LeasingEnvironments(void) {
  static std::vector<CGfxLeasingEnvironment *> *paple = new std::vector<CGfxLeasingEnvironment *>;
  return *paple;
}

CVBufferLeaseRecord::~CVBufferLeaseRecord() {
  // The handle is 0 when the buffer could not be created, and the device may already be gone at
  // exit.
  if (vlr_iBuffer != 0 && gfx_pGfxDevice != nullptr) gfx_pGfxDevice->DeleteBuffer(vlr_iBuffer);
}

CGfxLeasingEnvironment::CGfxLeasingEnvironment() : le_ulGenerationSeen(gfx_ulResetCounter) {
  LeasingEnvironments().push_back(this);
  sysPostToMainThread(gledFreeStaleResources, this, nullptr);
}

CGfxLeasingEnvironment::~CGfxLeasingEnvironment() {
  // The callback holds a raw pointer to this environment, so it has to go before the object does.
  sysRemovePerFrameCallback(gledFreeStaleResources, this);
  FreeAllLeases();
  std::vector<CGfxLeasingEnvironment *> &aple = LeasingEnvironments();
  aple.erase(std::remove(aple.begin(), aple.end(), this), aple.end());
}

void CGfxLeasingEnvironment::FreeAllLeases(void) {
  for (CGfxLeaseRecord *plr : le_aplrLeases) delete plr;
  le_aplrLeases.clear();
}

CGfxLeaseRecord *CGfxLeasingEnvironment::FindLeaseEntry(const void *pvKey, CGfxLeaseRecord *plrPrevious) {
  size_t i = 0;
  if (plrPrevious != nullptr) {
    auto it = std::find(le_aplrLeases.begin(), le_aplrLeases.end(), plrPrevious);
    if (it == le_aplrLeases.end()) return nullptr;
    // The search resumes just behind the previous record. That record must still be in the list,
    // so a caller may not release it and then continue from it.
    i = (size_t)(it - le_aplrLeases.begin()) + 1;
  }
  for (; i < le_aplrLeases.size(); i++) {
    if (le_aplrLeases[i]->lr_pvKey == pvKey) return le_aplrLeases[i];
  }
  return nullptr;
}

ULONG CGfxLeasingEnvironment::NewID(void) {
  le_ulSerial++;
  // The low half holds the cycle and the high half the serial, so the first id made in cycle 0 is
  // 2 << 16 = 0x20000.
  return (le_ulSerial << 16) | (le_ulCycle & 0xFFFF);
}

static UQUAD ExpiryAfter(FLOAT fLeaseTime) {
  // Negative times count as 0, since converting a negative value to unsigned is undefined; 0.5
  // seconds become 500000000 nanoseconds.
  const DOUBLE dNanoseconds = std::max(0.0, (DOUBLE)fLeaseTime) * 1e9;
  return pltGetMonotonicNanoseconds() + (UQUAD)dNanoseconds;
}

void CGfxLeaseRecord::Touch(CGfxLeasingEnvironment &le, FLOAT fLeaseTime) {
  // A record touched in this cycle stays in it whatever its expiry: the
  // sweep keeps it.
  if ((lr_ulID & 0xFFFF) == (le.le_ulCycle & 0xFFFF)) return;
  // The old id stops matching here, so a lookup with it no longer finds the lease.
  lr_ulID = le.NewID();
  lr_uqExpiry = ExpiryAfter(fLeaseTime);
}

void CGfxLeasingEnvironment::FreeStaleResources(void) {
  const SLONG slFrame = (SLONG)sysGetFrameCounter();
  if (slFrame == le_slLastFrameSwept) return;
  le_slLastFrameSwept = slFrame;
  prfBeginScope(IDENT::FromString("gledFreeStaleResources()"));
  if (gfx_ulResetCounter != le_ulGenerationSeen) {
    // Objects made before a device reset are gone.
    FreeAllLeases();
    le_ulGenerationSeen = gfx_ulResetCounter;
  } else {
    const UQUAD uqNow = pltGetMonotonicNanoseconds();
    std::vector<CGfxLeaseRecord *> aplrKept;
    for (CGfxLeaseRecord *plr : le_aplrLeases) {
      // A lease renewed in cycle 5 with time 0 survives the sweep that closes cycle 5. If nobody
      // touches it in cycle 6, the next sweep finds 5 against 6 and an expiry in the past, and
      // deletes it.
      if ((plr->lr_ulID & 0xFFFF) == (le_ulCycle & 0xFFFF) || plr->lr_uqExpiry > uqNow) {
        aplrKept.push_back(plr);
      } else {
        delete plr;
      }
    }
    le_aplrLeases.swap(aplrKept);
  }
  // Advanced only after the comparison above, so that the leases of the cycle just ending are
  // still recognised.
  le_ulCycle++;
  prfEndScope();
}

void gledFreeStaleResources(void *pvEnvironment) {
  ((CGfxLeasingEnvironment *)pvEnvironment)->FreeStaleResources();
}

ULONG gfxLeaseVertexOrIndexBuffer(const void *pvKey, GfxBufferType gbt, GfxUsageType gut, SLONG slSize,
                                  FLOAT fLeaseTime, BOOL *pbCreated) {
  if (pbCreated != nullptr) *pbCreated = FALSE;
  CVBufferLeasingEnvironment *ple = gfxCurrentLeasingEnvironment<CVBufferLeasingEnvironment>();
  if (ple == nullptr || gfx_pGfxDevice == nullptr) return 0;
  prfBeginScope(IDENT::FromString("gfxLeaseVertexOrIndexBuffer()"));
  const BOOL bIndices = gut == GFX_UWORD || gut == GFX_ULONG;
  for (CGfxLeaseRecord *plr = ple->FindLeaseEntry(pvKey, nullptr); plr != nullptr; plr = ple->FindLeaseEntry(pvKey, plr)) {
    CVBufferLeaseRecord *pvlr = dynamic_cast<CVBufferLeaseRecord *>(plr);
    // A vertex buffer and an index buffer may share a key, so the other kind is passed over.
    // Records without a buffer are passed over too, which makes the next request try to create one
    // again.
    if (pvlr == nullptr || pvlr->vlr_iBuffer == 0 || pvlr->IsIndexBuffer() != bIndices) continue;
    if (pvlr->vlr_gbt == gbt && pvlr->vlr_gut == gut && pvlr->vlr_slSize == slSize) {
      pvlr->Touch(*ple, fLeaseTime);
      prfEndScope();
      return pvlr->lr_ulID;
    }
    // Same key and kind but another shape: the old buffer is replaced. The loop must end here
    // because the record it would continue from is deleted.
    ple->ReleaseLease(pvlr);
    break;
  }
  CVBufferLeaseRecord *pvlr = new CVBufferLeaseRecord;
  pvlr->vlr_slSize = slSize;
  pvlr->vlr_gbt = gbt;
  pvlr->vlr_gut = bIndices ? gut : GFX_UNDEFINED;
  pvlr->vlr_iBuffer = gfx_pGfxDevice->CreateBuffer(gbt, pvlr->vlr_gut, slSize, nullptr);
  ple->AddLease(pvlr, pvKey, fLeaseTime);
  if (pbCreated != nullptr) *pbCreated = TRUE;
  prfEndScope();
  return pvlr->lr_ulID;
}

INDEX gfxGetLeasedBuffer(ULONG ulID) {
  CVBufferLeasingEnvironment *ple = gfxCurrentLeasingEnvironment<CVBufferLeasingEnvironment>();
  if (ple == nullptr) return 0;
  for (CGfxLeaseRecord *plr : ple->le_aplrLeases) {
    if (plr->lr_ulID == ulID) return static_cast<CVBufferLeaseRecord *>(plr)->vlr_iBuffer;
  }
  return 0;
}

void CGfxLeasingEnvironment::AddLease(CGfxLeaseRecord *plr, const void *pvKey, FLOAT fLeaseTime) {
  plr->lr_ulID = NewID();
  plr->lr_uqExpiry = ExpiryAfter(fLeaseTime);
  plr->lr_pvKey = pvKey;
  le_aplrLeases.push_back(plr);
}

void CGfxLeasingEnvironment::ReleaseLease(CGfxLeaseRecord *plr) {
  auto it = std::find(le_aplrLeases.begin(), le_aplrLeases.end(), plr);
  if (it == le_aplrLeases.end()) return;
  // Looked up first, so that a record of another environment is left alone.
  le_aplrLeases.erase(it);
  delete plr;
}

void gfxFreeAllLeases(void) {
  for (CGfxLeasingEnvironment *ple : LeasingEnvironments()) ple->FreeAllLeases();
}

static void DeclareLeasingClasses(void) {
  static BOOL bDeclared = FALSE;
  // Starting the pool again must not declare the class a second time.
  if (bDeclared) return;
  bDeclared = TRUE;
  CExecutionEnvironment::DeclareClass<CVBufferLeasingEnvironment>("CVBufferLeasingEnvironment");
}

void gfxStartVertexBufferPool(void) {
  DeclareLeasingClasses();
  CExecutionEnvironment::AddToSet(CExecutionEnvironment::GetThreadBaseEnvironment(), "CVBufferLeasingEnvironment");
}

void gfxStopVertexBufferPool(void) {
  CExecutionEnvironment::RemoveFromSet(CExecutionEnvironment::GetThreadBaseEnvironment(), "CVBufferLeasingEnvironment");
}

void gfxStopResourceLeasing(void) { gfxFreeAllLeases(); }
