#pragma once
// Leasing of short-lived GPU objects: callers that make geometry frame by
// frame lease it by a key, find it again while they renew it, and a per-frame
// sweep frees what was neither renewed this frame nor still within its lease
// time. Leases live in execution environments of the current set.

#include "Engine/Base/Types.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Core/System/ExecutionEnvironment.h"
#include "Engine/Graphics/GfxEnums.h"
#include <vector>

class CCanvas;
class CGfxLeasingEnvironment;

class CGfxLeaseRecord {
public:
  ULONG lr_ulID = 0;        // serial << 16 | cycle
  UQUAD lr_uqExpiry = 0;    // monotonic nanoseconds
  const void *lr_pvKey = nullptr;
  virtual ~CGfxLeaseRecord() = default;
  // Renews the lease for the environment's current cycle: the first touch
  // in a cycle gives the record a new id (the next serial, the cycle) and an
  // expiry of now plus the lease time; a further touch in the same cycle
  // changes nothing.
  void Touch(CGfxLeasingEnvironment &le, FLOAT fLeaseTime);
};

class CVBufferLeaseRecord : public CGfxLeaseRecord {
public:
  SLONG vlr_slSize = 0;
  GfxBufferType vlr_gbt = GFX_STATIC;
  GfxUsageType vlr_gut = GFX_UNDEFINED;
  INDEX vlr_iBuffer = 0;
  // Deleting the record deletes its buffer.
  ~CVBufferLeaseRecord() override;
  BOOL IsIndexBuffer(void) const { return vlr_gut == GFX_UWORD || vlr_gut == GFX_ULONG; }
};

class CGfxLeasingEnvironment : public CExecutionEnvironment {
public:
  ULONG le_ulGenerationSeen;
  ULONG le_ulSerial = 1;
  ULONG le_ulCycle = 0;
  SLONG le_slLastFrameSwept = -2;
  std::vector<CGfxLeaseRecord *> le_aplrLeases;

  CGfxLeasingEnvironment();
  ~CGfxLeasingEnvironment() override;
  // Frees every lease.
  void FreeAllLeases(void);
  // The per-frame sweep; a second call in the same frame does nothing.
  void FreeStaleResources(void);
  // The next lease after the previous one (from the first for null) whose
  // key equals the key; null when none follows.
  CGfxLeaseRecord *FindLeaseEntry(const void *pvKey, CGfxLeaseRecord *plrPrevious);
  ULONG NewID(void);
  // The canvas of the first lease with that id that is not in use (free) or
  // that is in use (used), in the current set's texture-canvas leasing; null
  // when there is none (Texture/Leasing).
  static CCanvas *FindFreeLease(ULONG ulID);
  static CCanvas *FindUsedLease(ULONG ulID);
  // Gives a new lease its id, key and expiry and appends it.
  void AddLease(CGfxLeaseRecord *plr, const void *pvKey, FLOAT fLeaseTime);
  // Deletes one lease of this environment.
  void ReleaseLease(CGfxLeaseRecord *plr);
};

// The current set's environment of class T; null, with the code guard once
// per case, when the thread has no set or the set has no such environment.
template<class T> T *gfxCurrentLeasingEnvironment(void) {
  CExecutionEnvironmentSet *pees = CExecutionEnvironment::GetCurrentSet();
  if (CODEGUARD_CHECK(pees == nullptr)) return nullptr;
  CExecutionEnvironment *pee = CExecutionEnvironment::FindInSet(pees, CExecutionEnvironment::ClassDataType<T>());
  if (CODEGUARD_CHECK(pee == nullptr)) return nullptr;
  return (T *)pee;
}

class CVBufferLeasingEnvironment : public CGfxLeasingEnvironment {
public:
  CDataType *mdGetDataType(void) const override { return ClassDataType<CVBufferLeasingEnvironment>(); }
};

// The sweep of one environment (registered as a per-frame callback).
void gledFreeStaleResources(void *pvEnvironment);
// Leases a vertex buffer (GFX_UNDEFINED) or index buffer under a key.
ULONG gfxLeaseVertexOrIndexBuffer(const void *pvKey, GfxBufferType gbt, GfxUsageType gut, SLONG slSize,
                                  FLOAT fLeaseTime, BOOL *pbCreated);
// The buffer of a lease in the current set's vertex-buffer leasing, or 0.
INDEX gfxGetLeasedBuffer(ULONG ulID);
// Every leasing environment.
void gfxFreeAllLeases(void);

// Services "VertexBufferPool" (environment in the main set) and the stop of
// "ResourceLeasing_GFX".
void gfxStartVertexBufferPool(void);
void gfxStopVertexBufferPool(void);
void gfxStopResourceLeasing(void);
