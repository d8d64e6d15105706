// Geometry buffers by handle, and the count of graphics memory.

#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Base/Memory/Memory.h"
#include <cstring>

// Handles given out are the record index plus one, so handle 0 can mean no buffer.
CGfxHandleTable<SGfxBuffer> gfx_agbBuffers;
INDEX gfx_ctFences = 0;

static SQUAD gfx_sqCountedMemory = 0;
static SQUAD gfx_sqCountedWaste = 0;

// Rounds the size up to whole 4096-byte blocks and books the padding as waste: 5000 bytes count as
// 8192 with 3192 of waste. A negative size takes back the same amounts, so a buffer must be
// uncounted with exactly the size it was counted with.
void gfxCountMemory(SQUAD sqBytes) {
  const SQUAD sqGranularity = 4096;
  const SQUAD sqMagnitude = sqBytes < 0 ? -sqBytes : sqBytes;
  const SQUAD sqRounded = (sqMagnitude + sqGranularity - 1) / sqGranularity * sqGranularity;
  if (sqBytes < 0) {
    gfx_sqCountedMemory -= sqRounded;
    gfx_sqCountedWaste -= sqRounded - sqMagnitude;
  } else {
    gfx_sqCountedMemory += sqRounded;
    gfx_sqCountedWaste += sqRounded - sqMagnitude;
  }
}
SQUAD gfxGetCountedMemory(void) { return gfx_sqCountedMemory; }
SQUAD gfxGetCountedMemoryWaste(void) { return gfx_sqCountedWaste; }

// A record without an object or with size 0 counts as no buffer, so the getters below fall back to
// their defaults for it.
SGfxBuffer *gfxGetBuffer(INDEX iBuffer) {
  SGfxBuffer *pgb = gfx_agbBuffers.FromHandle(iBuffer);
  if (pgb == nullptr || pgb->gb_pvObject == nullptr || pgb->gb_ulSize == 0) return nullptr;
  return pgb;
}
ULONG gfxGetBufferSize(INDEX iBuffer) {
  const SGfxBuffer *pgb = gfxGetBuffer(iBuffer);
  return pgb != nullptr ? pgb->gb_ulSize : 0;
}
GfxBufferType gfxGetBufferType(INDEX iBuffer) {
  const SGfxBuffer *pgb = gfxGetBuffer(iBuffer);
  return pgb != nullptr ? (GfxBufferType)pgb->gb_ubType : GFX_SYSTEM;
}
GfxUsageType gfxGetBufferUsage(INDEX iBuffer) {
  const SGfxBuffer *pgb = gfxGetBuffer(iBuffer);
  return pgb != nullptr ? (GfxUsageType)pgb->gb_ubUsage : GFX_UNDEFINED;
}

INDEX CGfxDevice::CreateBuffer(GfxBufferType gbt, GfxUsageType gut, SLONG slSize, const void *pvData) {
  if (slSize <= 0) return 0;
  void *pvObject;
  // Dynamic buffers live in plain memory and stay out of the graphics memory count; DeleteBuffer
  // makes the same distinction.
  if (gbt == GFX_DYNAMIC) {
    pvObject = memAllocateRaw((size_t)slSize);
  } else {
    pvObject = CreateBufferObject(slSize, gbt, gut);
    if (pvObject != nullptr) gfxCountMemory(slSize);
  }
  if (pvObject == nullptr) {
    ReportOutOfMemory("CreateVertexBuffer");
    return 0;
  }
  const INDEX i = gfx_agbBuffers.Allocate();
  SGfxBuffer &gb = gfx_agbBuffers.ht_aRecords[i];
  gb.gb_pvObject = pvObject;
  gb.gb_ulSize = (ULONG)slSize;
  gb.gb_ubType = (UBYTE)gbt;
  gb.gb_ubUsage = (UBYTE)gut;
  // The record must be complete before this call, because FillBuffer finds the buffer again
  // through its handle and checks the range against gb_ulSize.
  if (pvData != nullptr) FillBuffer(i + 1, pvData, slSize, 0);
  gfx_acCounters.ac_ctVBCreated++;
  gfx_acCounters.ac_uqVBCreated += (UQUAD)slSize;
  return i + 1;
}

void *CGfxDevice::LockBuffer(INDEX iBuffer, GfxAccessType gat, SLONG slSize, SLONG slOffset) {
  SGfxBuffer *pgb = gfxGetBuffer(iBuffer);
  if (pgb == nullptr || slOffset < 0) return nullptr;
  // A size below 1 means the whole buffer, not the rest after the offset: on a 64-byte buffer,
  // size 0 with offset 16 asks for 64 + 16 = 80 bytes and gets null.
  if (slSize < 1) slSize = (SLONG)pgb->gb_ulSize;
  // Added in 64 bits so that a large size and offset cannot wrap past the check.
  if ((SQUAD)slSize + (SQUAD)slOffset > (SQUAD)pgb->gb_ulSize) return nullptr;
  if (pgb->gb_ubType == GFX_DYNAMIC) return (UBYTE *)pgb->gb_pvObject + slOffset;
  return LockBufferObject(pgb->gb_pvObject, pgb->gb_ubUsage != GFX_UNDEFINED, gat, slOffset, slSize);
}

void CGfxDevice::UnlockBuffer(INDEX iBuffer) {
  SGfxBuffer *pgb = gfxGetBuffer(iBuffer);
  if (pgb == nullptr || pgb->gb_ubType == GFX_DYNAMIC) return;
  UnlockBufferObject(pgb->gb_pvObject, pgb->gb_ubUsage != GFX_UNDEFINED);
}

void *CGfxDevice::FillBuffer(INDEX iBuffer, const void *pvData, SLONG slSize, SLONG slOffset) {
  if (slSize == 0) slSize = (SLONG)gfxGetBufferSize(iBuffer);
  void *pv = LockBuffer(iBuffer, GFX_WRITE, slSize, slOffset);
  if (pv == nullptr) return nullptr;
  // With null data the range is only locked and unlocked.
  if (pvData != nullptr && slSize > 0) memcpy(pv, pvData, (size_t)slSize);
  UnlockBuffer(iBuffer);
  return pv;
}

BOOL CGfxDevice::DeleteBuffer(INDEX iBuffer) {
  SGfxBuffer *pgb = gfxGetBuffer(iBuffer);
  if (pgb == nullptr) return FALSE;
  // Read while the record is still in use, since the counters need the size after the object is
  // gone.
  const ULONG ulSize = pgb->gb_ulSize;
  if (pgb->gb_ubType != GFX_DYNAMIC) {
    DeleteBufferObject(pgb->gb_pvObject, (GfxUsageType)pgb->gb_ubUsage);
    gfxCountMemory(-(SQUAD)ulSize);
  } else {
    memFree(pgb->gb_pvObject);
  }
  gfx_acCounters.ac_ctVBDeleted++;
  gfx_acCounters.ac_uqVBDeleted += ulSize;
  gfx_agbBuffers.Release(iBuffer - 1);
  return TRUE;
}
