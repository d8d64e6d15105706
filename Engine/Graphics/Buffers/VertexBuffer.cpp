/*
 * Holds geometry either as a memory copy or as a device buffer, and moves it between the two.
 * SetData fills the device buffer directly on the main thread and otherwise keeps the bytes in
 * memory until Upload. Both reading paths meet in FinishRead, which converts the bytes and queues
 * an upload task. Upload drops the memory copy once the device has the data, and Download brings
 * it back for reading or writing to a file. All buffers are in one locked list, which the
 * functions that work on every buffer walk.
 */
#include "Engine/Graphics/Buffers/VertexBuffer.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Files/Metadata/MetaReadState.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Values/MetaValue.h"
#include <algorithm>
#include <cstring>
#include <mutex>

// The list and its lock are never destroyed: buffers held by other statics
// leave the list while the program's statics are torn down, in any order.
static std::vector<CVertexBuffer *> &VertexBufferList(void) {
  static std::vector<CVertexBuffer *> *papvb = new std::vector<CVertexBuffer *>;
  return *papvb;
}
// Buffers are made and deleted on the resource-loading thread too.
static std::recursive_mutex &VertexBufferListMutex(void) {
  static std::recursive_mutex *pmx = new std::recursive_mutex;
  return *pmx;
}

INDEX vbGetVertexBufferCount(void) {
  std::lock_guard<std::recursive_mutex> lg(VertexBufferListMutex());
  return (INDEX)VertexBufferList().size();
}
CVertexBuffer *vbGetVertexBuffer(INDEX i) {
  std::lock_guard<std::recursive_mutex> lg(VertexBufferListMutex());
  // The index is not checked, and the lock covers only this lookup: deleting a buffer moves the
  // later ones down by one.
  return VertexBufferList()[(size_t)i];
}

// The lock is held for the whole walk. The callback may call the list functions on the same
// thread, as the mutex is recursive, but must not create or delete vertex buffers, which would
// change the list under the loop.
void vbForEachVertexBuffer(void (*pf)(CVertexBuffer *pvb, void *pvUser), void *pvUser) {
  std::lock_guard<std::recursive_mutex> lg(VertexBufferListMutex());
  for (CVertexBuffer *pvb : VertexBufferList()) pf(pvb, pvUser);
}

CVertexBuffer::CVertexBuffer() {
  std::lock_guard<std::recursive_mutex> lg(VertexBufferListMutex());
  VertexBufferList().push_back(this);
}

CVertexBuffer::~CVertexBuffer() {
  Release();
  std::lock_guard<std::recursive_mutex> lg(VertexBufferListMutex());
  std::vector<CVertexBuffer *> &apvb = VertexBufferList();
  apvb.erase(std::remove(apvb.begin(), apvb.end(), this), apvb.end());
}

CDataType *CVertexBuffer::mdGetDataType(void) const { return mdTypeOf<CVertexBuffer>(); }

CVertexBuffer *vbNewVertexBuffer(void) { return new (mdTypeOf<CVertexBuffer>()) CVertexBuffer; }

void CVertexBuffer::GetStatistics(CString astrOut[3]) {
  CExceptionContext ec;
  // The device buffer's bytes are added to the measured resource size; without a device buffer
  // that adds 0.
  resFormatStatistics(astrOut, (SQUAD)resMeasureResource_t(ec, this) + gfxGetBufferSize(vb_iBuffer), ec);
}

// Null data only sizes the copy and writes no bytes into it.
void CVertexBuffer::SetContent(const void *pvData, SLONG slSize) {
  vb_aubContent.New(slSize);
  if (pvData != nullptr && slSize > 0) memcpy(vb_aubContent.sa_pItems, pvData, (size_t)slSize);
}

void CVertexBuffer::Release(void) {
  // A buffer attached without ownership is only let go, never deleted.
  if (vb_iBuffer != 0 && !(vb_ulFlags & VBF_NOTOWNED) && gfx_pGfxDevice != nullptr) {
    gfx_pGfxDevice->DeleteBuffer(vb_iBuffer);
  }
  vb_iBuffer = 0;
  // Cleared with the handle, or the next buffer made here would be taken for a borrowed one and
  // never deleted.
  vb_ulFlags &= ~VBF_NOTOWNED;
  vb_aubContent.Clear();
}

// The data must not point into this object's own memory copy, which Release frees before the data
// is read.
void CVertexBuffer::SetData(GfxBufferType gbt, SLONG slSize, GfxUsageType gut, const void *pvData) {
  Release();
  vb_eType = gbt;
  vb_eFormat = gut;
  vb_ulFlags &= ~VBF_NOTOWNED;
  vb_ulFlags |= VBF_RUNTIME;
  if (slSize <= 0) return;
  // Off the main thread, without a device or after a failed creation, the bytes go into the memory
  // copy, where a later Upload finds them.
  if (thrIsMainThread() && gfx_pGfxDevice != nullptr) {
    vb_iBuffer = gfx_pGfxDevice->CreateBuffer(gbt, gut, slSize, pvData);
    if (vb_iBuffer != 0) return;
  }
  SetContent(pvData, slSize);
}

void CVertexBuffer::Attach(INDEX iBuffer, BOOL bOwned) {
  // Passing the handle this object already owns would delete that buffer here, before its type and
  // usage are read.
  Release();
  vb_eType = gfxGetBufferType(iBuffer);
  vb_eFormat = gfxGetBufferUsage(iBuffer);
  vb_iBuffer = iBuffer;
  if (!bOwned) vb_ulFlags |= VBF_NOTOWNED;
}

BOOL CVertexBuffer::Upload(SLONG slSize, SLONG slOffset) {
  // With no memory copy there is nothing to send, so the result is FALSE even if a device buffer
  // exists.
  if (vb_aubContent.Count() == 0) return FALSE;
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return FALSE;
  const SLONG slCopy = vb_aubContent.Count();
  if (slSize <= 0) slSize = slCopy;
  // A larger request is cut down to the copy: size 100 on a 64-byte copy becomes 64.
  slSize = std::min(slSize, slCopy);
  if (vb_iBuffer != 0) {
    // The existing device buffer is refilled only if size, type and usage all match; otherwise it
    // is dropped and a new one is made below.
    if (gfxGetBufferSize(vb_iBuffer) == (ULONG)slCopy && gfxGetBufferType(vb_iBuffer) == vb_eType &&
        gfxGetBufferUsage(vb_iBuffer) == vb_eFormat) {
      if (slOffset < 0 || (SQUAD)slOffset + slSize > slCopy) return FALSE;
      if (pgd->FillBuffer(vb_iBuffer, vb_aubContent.sa_pItems + slOffset, slSize, slOffset) == nullptr) return FALSE;
    } else {
      if (!(vb_ulFlags & VBF_NOTOWNED)) pgd->DeleteBuffer(vb_iBuffer);
      vb_iBuffer = 0;
      vb_ulFlags &= ~VBF_NOTOWNED;
    }
  }
  if (vb_iBuffer == 0) {
    // A new buffer takes the whole copy, whatever size and offset were asked for.
    vb_iBuffer = pgd->CreateBuffer(vb_eType, vb_eFormat, slCopy, vb_aubContent.sa_pItems);
    if (vb_iBuffer == 0) return FALSE;
  }
  // Reached only after success; the failures above keep the copy, so the upload can be tried
  // again.
  vb_aubContent.Clear();
  return TRUE;
}

void *CVertexBuffer::Lock(GfxAccessType gat, SLONG slSize, SLONG slOffset) {
  if (vb_iBuffer == 0) {
    // The range must lie inside the memory copy; a size below 1 runs to
    // its end, as a device lock does.
    const SQUAD sqEnd = (SQUAD)slOffset + (slSize > 0 ? slSize : 0);
    // With a copy of 100 bytes, offset 99 and size 0 give the last byte, while offset 100 gives
    // null.
    if (slOffset < 0 || slOffset >= vb_aubContent.Count() || sqEnd > vb_aubContent.Count()) return nullptr;
    return vb_aubContent.sa_pItems + slOffset;
  }
  void *pv = gfx_pGfxDevice != nullptr ? gfx_pGfxDevice->LockBuffer(vb_iBuffer, gat, slSize, slOffset) : nullptr;
  // A write makes the memory copy stale; a failed lock changed nothing, and
  // the copy may be all that is left of the data.
  if (pv != nullptr && gat != GFX_READ) vb_aubContent.Clear();
  return pv;
}

void CVertexBuffer::Unlock(void) {
  // A lock on the memory copy needs no unlock, so nothing happens without a device buffer.
  if (vb_iBuffer != 0 && gfx_pGfxDevice != nullptr) gfx_pGfxDevice->UnlockBuffer(vb_iBuffer);
}

void CVertexBuffer::Download(void) {
  // Size 0 also covers handle 0, so a buffer without a device object takes the failure path below.
  const ULONG ulSize = gfxGetBufferSize(vb_iBuffer);
  const void *pv = ulSize != 0 && gfx_pGfxDevice != nullptr ? gfx_pGfxDevice->LockBuffer(vb_iBuffer, GFX_READ, 0, 0)
                                                            : nullptr;
  if (pv == nullptr) {
    // A failed lock is reported only when no memory copy is left to fall back on.
    if (vb_aubContent.Count() == 0) {
      conLog("Model \"%1\" couldn't obtain rendering geometry; please recreate!\n", GetName());
    }
    return;
  }
  SetContent(pv, (SLONG)ulSize);
  gfx_pGfxDevice->UnlockBuffer(vb_iBuffer);
}

// Fetches the bytes from the device on first use and then keeps them beside the device buffer. The
// reference shows an empty array once Upload, Release or a lock for writing clears the copy.
const CStaticArray<UBYTE> &CVertexBuffer::GetData(void) {
  if (vb_aubContent.Count() == 0 && vb_iBuffer != 0) Download();
  return vb_aubContent;
}

void CVertexBuffer::MoveFrom(CVertexBuffer &vbOther) {
  Release();
  vb_eType = vbOther.vb_eType;
  vb_eFormat = vbOther.vb_eFormat;
  vb_iBuffer = vbOther.vb_iBuffer;
  // The flags come along, so a borrowed buffer stays borrowed under its new holder.
  vb_ulFlags = vbOther.vb_ulFlags;
  vb_aubContent = vbOther.vb_aubContent;
  // Leaves a single holder of the device buffer; otherwise releasing both objects would delete it
  // twice.
  vbOther.vb_iBuffer = 0;
}

void CVertexBuffer::CopyFrom(const CVertexBuffer &vbOther) {
  Release();
  vb_eType = vbOther.vb_eType;
  vb_eFormat = vbOther.vb_eFormat;
  vb_aubContent = vbOther.vb_aubContent;
  // The duplicate made below belongs to this object even if the source only borrowed its buffer.
  vb_ulFlags = vbOther.vb_ulFlags & ~VBF_NOTOWNED;
  vb_iBuffer = gfxDuplicateBuffer(vbOther.vb_iBuffer);
}

void CVertexBuffer::mdPreWrite(void) {
  // The declared members include the memory copy but not the device handle, so the bytes must be
  // in memory before writing.
  if (vb_aubContent.Count() == 0 && vb_iBuffer != 0) Download();
}

// Unpacks a word whose low six bits are the type plus 30, with 0x40 marking GFX_UWORD and 0x80
// GFX_ULONG. For example, 0x5F gives 31 - 30 = type 1 with GFX_UWORD. Both marks together, higher
// bits or a type out of range are refused, and the outputs are then left untouched.
BOOL vbDecodeTypeWord(ULONG ulWord, GfxBufferType &gbt, GfxUsageType &gut) {
  const SLONG slType = (SLONG)(ulWord & 0x3F) - 30;
  if (slType < GFX_SYSTEM || slType > GFX_DYNAMIC) return FALSE;
  if ((ulWord & 0x80) && (ulWord & 0x40)) return FALSE;
  if (ulWord & ~0xFFUL) return FALSE;
  gbt = (GfxBufferType)slType;
  gut = (ulWord & 0x80) ? GFX_ULONG : (ulWord & 0x40) ? GFX_UWORD : GFX_UNDEFINED;
  return TRUE;
}

// Swaps the memory copy into this machine's byte order; FALSE when its length
// is not a whole number of elements.
static BOOL SwapContent(CStaticArray<UBYTE> &aub, GfxUsageType gut) {
  // Everything but GFX_UWORD content is swapped in groups of four bytes: 6 bytes pass as
  // GFX_UWORD, but fail otherwise because 6 % 4 is 2.
  const INDEX ctElement = gut == GFX_UWORD ? 2 : 4;
  if (aub.Count() % ctElement != 0) return FALSE;
  for (INDEX i = 0; i < aub.Count(); i += ctElement) std::reverse(aub.sa_pItems + i, aub.sa_pItems + i + ctElement);
  return TRUE;
}

static void ReportMissingGeometry(const char *strStreamName) {
  conLog("Model \"%1\" doesn't have rendering geometry; please recreate!\n", strStreamName);
}

// Reads a type word, a size word and then that many bytes. A stream that ends early or holds a bad
// type word is reported in the log, while a read exception is left in the context for the caller.
void CVertexBuffer::ReadOldFormat_t(CExceptionContext &ec, CStream &strm, BOOL bOtherByteOrder) {
  Release();
  vb_ulFlags &= ~VBF_RUNTIME;
  const CString strName = strm.GetDescription();
  auto ReadWord = [&](ULONG &ul) -> BOOL {
    UBYTE aub[4];
    if ((SQUAD)strm.GetSize() - strm.GetPos() < 4) return FALSE;
    strm.Read_t(ec, aub, 4);
    if (ec.HasException()) return FALSE;
    // Built byte by byte, so the result does not depend on the machine: 10 00 00 00 gives 16, and
    // so does 00 00 00 10 with the other byte order.
    ul = bOtherByteOrder ? (ULONG)aub[3] | (ULONG)aub[2] << 8 | (ULONG)aub[1] << 16 | (ULONG)aub[0] << 24
                         : (ULONG)aub[0] | (ULONG)aub[1] << 8 | (ULONG)aub[2] << 16 | (ULONG)aub[3] << 24;
    return TRUE;
  };
  ULONG ulType = 0, ulSize = 0;
  GfxBufferType gbt;
  GfxUsageType gut;
  if (!ReadWord(ulType) || !vbDecodeTypeWord(ulType, gbt, gut)) {
    if (!ec.HasException()) ReportMissingGeometry(strName);
    return;
  }
  vb_eType = gbt;
  vb_eFormat = gut;
  if (!ReadWord(ulSize)) {
    if (!ec.HasException()) ReportMissingGeometry(strName);
    return;
  }
  // A size below 1 ends the read.
  if ((SLONG)ulSize < 1) return;
  const SQUAD sqLeft = (SQUAD)strm.GetSize() - strm.GetPos();
  // Checked before allocating, so a damaged size cannot ask for more memory than the stream has
  // bytes left.
  if ((SQUAD)ulSize > sqLeft) {
    ReportMissingGeometry(strName);
    return;
  }
  vb_aubContent.New((INDEX)ulSize);
  strm.Read_t(ec, vb_aubContent.sa_pItems, (SLONG)ulSize);
  if (ec.HasException()) {
    vb_aubContent.Clear();
    return;
  }
  // The type word is already unpacked here, so the current format is passed instead of an older
  // one.
  FinishRead(VB_FORMAT, bOtherByteOrder, strName);
}

void CVertexBuffer::mdPostRead(void) {
  const SLONG slFormat = vb_slStoredFormat;
  // Put back to the current format once noted, so the value from this read does not carry over to
  // a later one.
  vb_slStoredFormat = VB_FORMAT;
  FinishRead(slFormat, mdIsReadByteSwapped(), mdGetCurrentReadStreamName());
}

void CVertexBuffer::FinishRead(SLONG slFormat, BOOL bOtherByteOrder, const char *strStreamName) {
  vb_ulFlags &= ~VBF_RUNTIME;
  if (vb_aubContent.Count() == 0) {
    ReportMissingGeometry(strStreamName);
    return;
  }
  if (slFormat < 3) {
    // The type member held the packed type word.
    GfxBufferType gbt;
    GfxUsageType gut;
    // Must come before the byte swap, which takes its element size from vb_eFormat.
    if (!vbDecodeTypeWord((ULONG)vb_eType, gbt, gut)) {
      vb_aubContent.Clear();
      ReportMissingGeometry(strStreamName);
      return;
    }
    vb_eType = gbt;
    vb_eFormat = gut;
  }
  if (bOtherByteOrder && !SwapContent(vb_aubContent, vb_eFormat)) {
    vb_aubContent.Clear();
    ReportMissingGeometry(strStreamName);
    return;
  }
  // The upload always happens on the main thread: at once there, else in
  // the frame that resolves the buffer or flushes the pending tasks.
  resAddResourceTask(this, new (mdTypeOf<CVertexBufferUploadTask>()) CVertexBufferUploadTask);
}

CDataType *CVertexBufferUploadTask::mdGetDataType(void) const { return mdTypeOf<CVertexBufferUploadTask>(); }

void CVertexBufferUploadTask::Execute(CResource *pres) {
  // If the upload fails, the memory copy stays and can be uploaded later.
  if (pres != nullptr) static_cast<CVertexBuffer *>(pres)->Upload(0, 0);
}

void vbUploadAllVertexBuffers(void) {
  std::lock_guard<std::recursive_mutex> lg(VertexBufferListMutex());
  for (CVertexBuffer *pvb : VertexBufferList()) pvb->Upload(0, 0);
}

// Moves every buffer's content into memory and lets go of its device buffer, after which
// vbUploadAllVertexBuffers can make new ones from the copies.
void vbDownloadAllVertexBuffers(void) {
  std::lock_guard<std::recursive_mutex> lg(VertexBufferListMutex());
  for (CVertexBuffer *pvb : VertexBufferList()) {
    if (pvb->vb_iBuffer == 0) continue;
    pvb->Download();
    if (!(pvb->vb_ulFlags & VBF_NOTOWNED) && gfx_pGfxDevice != nullptr) gfx_pGfxDevice->DeleteBuffer(pvb->vb_iBuffer);
    // A borrowed buffer is only detached; the one a later upload creates belongs to this object.
    pvb->vb_ulFlags &= ~VBF_NOTOWNED;
    pvb->vb_iBuffer = 0;
  }
}

void vbFetchContentsForWriting(const CResourceFile *prf) {
  std::lock_guard<std::recursive_mutex> lg(VertexBufferListMutex());
  for (CVertexBuffer *pvb : VertexBufferList()) {
    // Buffers that already have their bytes in memory need no fetch.
    if (pvb->vb_iBuffer == 0 || pvb->vb_aubContent.Count() != 0) continue;
    const CResourceFile *prfOwn = pvb->GetFile();
    // A buffer without a file of its own is fetched too, whichever file is being written.
    if (prfOwn == nullptr || prfOwn == prf) pvb->Download();
  }
}

INDEX gfxDuplicateBuffer(INDEX iBuffer) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  const ULONG ulSize = gfxGetBufferSize(iBuffer);
  if (pgd == nullptr || ulSize == 0) return 0;
  const INDEX iNew = pgd->CreateBuffer(gfxGetBufferType(iBuffer), gfxGetBufferUsage(iBuffer), (SLONG)ulSize, nullptr);
  if (iNew == 0) return 0;
  const void *pvSrc = pgd->LockBuffer(iBuffer, GFX_READ, 0, 0);
  if (pvSrc != nullptr) {
    // The bytes pass through a temporary array so that the source is unlocked before the new
    // buffer is locked.
    CStaticArray<UBYTE> aub;
    aub.New((INDEX)ulSize);
    memcpy(aub.sa_pItems, pvSrc, ulSize);
    pgd->UnlockBuffer(iBuffer);
    pgd->FillBuffer(iNew, aub.sa_pItems, (SLONG)ulSize, 0);
  }
  return iNew;
}

CVertexBuffer *vbConvertOldInlineGeometry(CVertexBuffer &vbInline, const char *strStreamName, const char *strOwnerName) {
  CVertexBuffer *pvb = vbNewVertexBuffer();
  pvb->MoveFrom(vbInline);
  // The device handle has already moved away, so this only drops what the inline buffer still
  // holds in memory.
  vbInline.Release();
  conLog("Model \"%1\" (of %2) was loaded from old format; please recreate ASAP!\n", strStreamName, strOwnerName);
  return pvb;
}

// ---- reflection

// Reading notes the stored layout's format for the after-read conversion.
static void ReadVertexBuffer_t(CExceptionContext &ec, CMetaValue &mv) {
  // Without a stored layout the data is taken to be in the current format.
  const SLONG slFormat = mv.mv_pdtStored != nullptr ? mv.mv_pdtStored->dt_slFormat : VB_FORMAT;
  mdReadDefault_t(ec, mv);
  // Noted after the default read and used by mdPostRead, which must therefore run later.
  if (mv.mv_pvValue != nullptr) static_cast<CVertexBuffer *>(mv.mv_pvValue)->vb_slStoredFormat = slFormat;
}

// Copying gives the copy a device buffer of its own.
static void CopyVertexBuffer(CDataType *, void *pvDest, CDataType *, const void *pvSource, ULONG) {
  static_cast<CVertexBuffer *>(pvDest)->CopyFrom(*static_cast<const CVertexBuffer *>(pvSource));
}

namespace {
constexpr INDEX ctVertexBufferGlue = (INDEX)md_adoGlue<CVertexBuffer>.size();
constexpr std::array<SDeclOperation, ctVertexBufferGlue + 2> MakeVertexBufferOperations(void) {
  std::array<SDeclOperation, ctVertexBufferGlue + 2> ado{};
  // The generated operations come first, and the two slots added at the end hold the custom read
  // and copy.
  for (INDEX i = 0; i < ctVertexBufferGlue; i++) ado[i] = md_adoGlue<CVertexBuffer>[i];
  ado[ctVertexBufferGlue] = {DTOB_READ, &mdOperationOf<&ReadVertexBuffer_t>};
  ado[ctVertexBufferGlue + 1] = {DTOB_COPY, &mdOperationOf<&CopyVertexBuffer>};
  return ado;
}
// Kept as a named constant because the record below points at its data.
constexpr auto adoVertexBuffer = MakeVertexBufferOperations();

// The device handle and the flags are not declared here, so they are not part of the stored data.
constexpr SDeclMember _admVertexBuffer[] = {
  MD_MEMBER(CVertexBuffer, vb_eType, "GfxBufferType"),
  MD_MEMBER(CVertexBuffer, vb_eFormat, "GfxUsageType"),
  MD_MEMBER(CVertexBuffer, vb_aubContent, mdByIndex(0)),
};
// The array type has to stay at position 0, where mdByIndex(0) in the member list looks for it.
constexpr SDeclRecord _adrVertexBuffer[] = {
  mdStaticArrayType(0, "CStaticArray<UBYTE>", "UBYTE"),
  mdStruct<CVertexBuffer>("CVertexBuffer")
    .Base("CResource")
    .Format(VB_FORMAT)
    .Members(_admVertexBuffer)
    .Operations(SDeclList<SDeclOperation>(adoVertexBuffer.data(), (INDEX)adoVertexBuffer.size())),
  mdStruct<CVertexBufferUploadTask>("CVertexBufferUploadTask").Base("CResourceTask"),
};
}  // namespace
MD_DECLARE_BLOCK("Engine", "Graphics/VertexBuffer", _adrVertexBuffer);
