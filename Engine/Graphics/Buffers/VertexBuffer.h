#pragma once
// Vertex or index data of meshes, models and presets: a resource saved and
// loaded with its owner, kept in memory until a device buffer can be made on
// the main thread, and copied back into memory across device restarts.
// Every vertex buffer is in one global list.
//
// A buffer read on the resource loader thread hands its upload to the main
// thread as a resource task (CVertexBufferUploadTask), which runs when the
// buffer is resolved or within the frame's task budget.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticArray.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Files/Stock/ResourceTasks.h"
#include "Engine/Graphics/GfxEnums.h"

class CExceptionContext;
class CStream;

#define VBF_NOTOWNED   0x1UL  // the device buffer is attached and never deleted here
#define VBF_RUNTIME    0x2UL  // made at run time, not loaded from a file

// The layout of the stored members; below 3 the type member held the old
// packed type word.
#define VB_FORMAT 3

class CVertexBuffer : public CResource {
public:
  GfxBufferType vb_eType = GFX_STATIC;
  GfxUsageType vb_eFormat = GFX_UNDEFINED;
  CStaticArray<UBYTE> vb_aubContent;   // the memory copy
  INDEX vb_iBuffer = 0;                // device buffer handle; 0 = none
  ULONG vb_ulFlags = VBF_RUNTIME;
  SLONG vb_slStoredFormat = VB_FORMAT; // of the object last read into this one

  CVertexBuffer();
  ~CVertexBuffer() override;
  CVertexBuffer(const CVertexBuffer &) = delete;
  CVertexBuffer &operator=(const CVertexBuffer &) = delete;
  CDataType *mdGetDataType(void) const override;
  // The default report plus the device buffer's size.
  void GetStatistics(CString astrOut[3]) override;

  // Releases what the buffer had; on the main thread makes the device buffer
  // at once, elsewhere (or when that fails) keeps a memory copy.
  void SetData(GfxBufferType gbt, SLONG slSize, GfxUsageType gut, const void *pvData);
  // Takes a device buffer; not owned ones are never deleted here.
  void Attach(INDEX iBuffer, BOOL bOwned);
  // Moves the memory copy into a device buffer (size 0: the copy's size).
  BOOL Upload(SLONG slSize, SLONG slOffset);
  void *Lock(GfxAccessType gat, SLONG slSize, SLONG slOffset);
  void Unlock(void);
  // Copies the device buffer into a new memory copy.
  void Download(void);
  // The memory copy, downloaded first when it is empty.
  const CStaticArray<UBYTE> &GetData(void);
  void Release(void);
  void MoveFrom(CVertexBuffer &vbOther);
  // Copies the members and gives the copy a duplicate of the device buffer.
  void CopyFrom(const CVertexBuffer &vbOther);
  // A new memory copy of the bytes.
  void SetContent(const void *pvData, SLONG slSize);

  // Before writing: the memory copy is made from the device buffer when empty.
  void mdPreWrite(void);
  // After reading: converts what an older format stored, swaps the other
  // byte order and queues the upload for the main thread.
  void mdPostRead(void);
  // The same for a buffer read by other means (stored format, byte order of
  // the stream, the stream's name for messages).
  void FinishRead(SLONG slFormat, BOOL bOtherByteOrder, const char *strStreamName);

  // Reads a buffer stored in the old format ("Type", "Size", "Data" words),
  // checking each against what the stream holds. A buffer that fails the
  // checks logs the missing-geometry message with the stream's name and
  // stays empty; the read then ends without an exception.
  void ReadOldFormat_t(CExceptionContext &ec, CStream &strm, BOOL bOtherByteOrder);
};

// Uploads the whole memory copy of the vertex buffer it is given.
class CVertexBufferUploadTask : public CResourceTask {
public:
  CDataType *mdGetDataType(void) const override;
  void Execute(CResource *pres) override;
};

// Old file versions held vertex streams inside their owner's record: the
// stream moves into a new vertex buffer (owned by the caller), and the log
// asks for the model to be made again.
CVertexBuffer *vbConvertOldInlineGeometry(CVertexBuffer &vbInline, const char *strStreamName, const char *strOwnerName);
// A new free vertex buffer resource, charged to its data type.
CVertexBuffer *vbNewVertexBuffer(void);

// Global list.
INDEX vbGetVertexBufferCount(void);
CVertexBuffer *vbGetVertexBuffer(INDEX i);
// Calls the function for every vertex buffer, with the list locked.
void vbForEachVertexBuffer(void (*pf)(CVertexBuffer *pvb, void *pvUser), void *pvUser);
// After a device start: Upload on every vertex buffer.
void vbUploadAllVertexBuffers(void);
// Before an API shutdown: Download every device buffer and release it.
void vbDownloadAllVertexBuffers(void);
// On the main thread, before another thread writes them out: gives every
// device buffer of the file, and every one in no file, its memory copy back
// (the device is reachable from this thread only). The device buffers stay.
void vbFetchContentsForWriting(const CResourceFile *prf);
// A new buffer of the same type, usage and size holding a copy; 0 on failure.
INDEX gfxDuplicateBuffer(INDEX iBuffer);
// Decodes a stored type word: bits 0-5 minus 30 the buffer type, bit 7
// GFX_ULONG, bit 6 GFX_UWORD, else vertex data. FALSE for an unknown kind.
BOOL vbDecodeTypeWord(ULONG ulWord, GfxBufferType &gbt, GfxUsageType &gut);
