#pragma once
// Vertex or index data of meshes, models and presets: kept in memory until a
// device buffer can be made on the main thread, and copied back into memory
// across device restarts. Every vertex buffer is in one global list.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Graphics/GfxEnums.h"
#include <vector>

class CExceptionContext;
class CStream;

#define VBF_NOTOWNED   0x1UL  // the device buffer is attached and never deleted here
#define VBF_RUNTIME    0x2UL  // made at run time, not loaded from a file

class CVertexBuffer {
public:
  CString vb_strName;                  // the resource's name (for messages)
  GfxBufferType vb_eType = GFX_STATIC;
  GfxUsageType vb_eFormat = GFX_UNDEFINED;
  std::vector<UBYTE> vb_aubContent;    // the memory copy
  INDEX vb_iBuffer = 0;                // device buffer handle; 0 = none
  ULONG vb_ulFlags = VBF_RUNTIME;

  CVertexBuffer();
  ~CVertexBuffer();
  CVertexBuffer(const CVertexBuffer &) = delete;
  CVertexBuffer &operator=(const CVertexBuffer &) = delete;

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
  const std::vector<UBYTE> &GetData(void);
  void Release(void);
  void MoveFrom(CVertexBuffer &vbOther);
  // Copies the members and gives the copy a duplicate of the device buffer.
  void CopyFrom(const CVertexBuffer &vbOther);
  // Before writing: the memory copy is made from the device buffer when empty.
  void PrepareForWrite(void);

  // Reads a buffer stored in the old format ("Type", "Size", "Data" words),
  // checking each against what the stream holds. A buffer that fails the
  // checks logs the missing-geometry message with the stream's name and
  // stays empty; the read then ends without an exception.
  void ReadOldFormat_t(CExceptionContext &ec, CStream &strm, BOOL bOtherByteOrder);
  // After the reflected members were read (version: the class version of the
  // stored object).
  void AfterRead(INDEX iVersion, BOOL bOtherByteOrder, ULONG ulStoredType, const char *strStreamName);
};

// Old file versions held vertex streams inside their owner's record: the
// stream moves into a new vertex buffer (owned by the caller), and the log
// asks for the model to be made again.
CVertexBuffer *vbConvertOldInlineGeometry(CVertexBuffer &vbInline, const char *strStreamName, const char *strOwnerName);

// Global list.
INDEX vbGetVertexBufferCount(void);
CVertexBuffer *vbGetVertexBuffer(INDEX i);
// Calls the function for every vertex buffer, with the list locked.
void vbForEachVertexBuffer(void (*pf)(CVertexBuffer *pvb, void *pvUser), void *pvUser);
// After a device start: Upload on every vertex buffer.
void vbUploadAllVertexBuffers(void);
// Before an API shutdown: Download every device buffer and release it.
void vbDownloadAllVertexBuffers(void);
// A new buffer of the same type, usage and size holding a copy; 0 on failure.
INDEX gfxDuplicateBuffer(INDEX iBuffer);
// Decodes a stored type word: bits 0-5 minus 30 the buffer type, bit 7
// GFX_ULONG, bit 6 GFX_UWORD, else vertex data. FALSE for an unknown kind.
BOOL vbDecodeTypeWord(ULONG ulWord, GfxBufferType &gbt, GfxUsageType &gut);
