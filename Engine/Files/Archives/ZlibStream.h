#pragma once
// Streams over one deflated or stored region of another stream: an entry of
// a zip archive, or a gzip layer of a stream stack. Raw deflate (no zlib
// header) through zlib.

#include "Engine/Files/Streams/Stream.h"
#include <zlib.h>

class CStreamStack;

// A source of compressed regions: a mounted archive part, or the layer below
// a gzip layer.
struct SZipArchive {
  BOOL za_bOwnsStream = FALSE;
  CStream *za_pstrm = nullptr;
  CString za_strName;  // the archive's engine path (the source's description)
  INDEX za_iStart = 0; // offset of the archive's first byte in the stream
  INDEX za_iPart = 0;
};

// Entry flags.
#define ZEF_STORED        1UL
#define ZEF_LOCALHEADER   4UL  // the offset still points at the local header

// One entry (or, with only the archive and the name, one folder).
struct SZipEntry {
  SZipArchive *ze_pza = nullptr;
  CString ze_strName;
  ULONG ze_ulPacked = 0;
  ULONG ze_ulUnpacked = 0;
  ULONG ze_ulOffset = 0;   // relative to the archive's start
  ULONG ze_ulCRC = 0;
  ULONG ze_ulFlags = 0;
  UWORD ze_uwDate = 0;
  UWORD ze_uwTime = 0;
  ULONG ze_ulLimit = 0;    // where the next entry or the directory begins
};

// Deflate can produce at most about 1032 bytes per input byte; a declared
// size beyond that is a lie.
inline BOOL zipIsPlausibleSize(ULONG ulPacked, ULONG ulUnpacked) {
  return (UQUAD)ulUnpacked <= (UQUAD)ulPacked * 1032 + 64;
}

class CZlibStreamImp : public CFileStreamImp {
public:
  INDEX zs_iMode = -1;      // -1 closed, 0 inflating, 1 deflating
  SZipEntry zs_ze;
  z_stream zs_zs;
  ULONG zs_ulCompressed = 0; // next compressed byte, relative to the archive's start
  SLONG zs_slPos = 0;
  UBYTE *zs_pubBuffer = nullptr;

  CZlibStreamImp();
  ~CZlibStreamImp() override;
  CZlibStreamImp(const CZlibStreamImp &) = delete;
  CZlibStreamImp &operator=(const CZlibStreamImp &) = delete;

  // Copies the entry and starts zlib in mode 0 (inflate) or 1 (deflate).
  BOOL Initialize(const SZipEntry &ze, INDEX iMode);

  STREAMIMP_DATA_OVERRIDES
  void Finish_t(CExceptionContext &ec) override;
  SLONG GetSize(void) override { return (SLONG)zs_ze.ze_ulUnpacked; }
  SLONG GetPos(void) override { return zs_slPos; }
  BOOL IsAtEOF(void) override { return zs_iMode == 1 || zs_slPos >= (SLONG)zs_ze.ze_ulUnpacked; }
  void GetDescription(CString &strDescription) override { strDescription = zs_ze.ze_strName; }

protected:
  // Refills the input buffer; the number of bytes read.
  ULONG Refill_t(CExceptionContext &ec);
  // Inflates exactly the count into the buffer; FALSE when the data ends,
  // runs out of input or breaks first.
  BOOL Inflate_t(CExceptionContext &ec, UBYTE *pubOut, ULONG ulCount);
  void End(void);
  SQUAD SourceBase(void) const { return (SQUAD)zs_ze.ze_pza->za_iStart; }
};

// One entry of a mounted archive; opened by the zip file system.
class CZipStreamImp : public CZlibStreamImp {
public:
  void Open_t(CExceptionContext &ec, const char *strName, const char *strMode) override;
  INDEX GetCredentials(void) override;
};

// A gzip layer of a stream stack.
class CGzStreamImp : public CZlibStreamImp {
public:
  SZipArchive gz_za;
  SLONG gz_slSizesOffset = -1;  // where the "DR" sizes are patched (writing)
  ULONG gz_ulCRC = 0;
  BOOL gz_bStarted = FALSE;

  void Open_t(CExceptionContext &ec, const char *strName, const char *strMode) override;
  // Reads (mode "r") or writes (mode "w") the gzip header on the source; a
  // failure is logged as "Failed to read gzip header: %1\n" and gives FALSE.
  BOOL ReadHeader_t(CStream *pstrmSource, const char *strMode, CStreamStack *pss);
  void Write_t(CExceptionContext &ec, const void *pvBuffer, SLONG slCount) override;
  void Finish_t(CExceptionContext &ec) override;

private:
  void ReadGzipHeader_t(CExceptionContext &ec, CStream &strm, CStreamStack *pss);
  void WriteGzipHeader_t(CExceptionContext &ec, CStream &strm, CStreamStack *pss);
};

// One-shot compression of whole memory blocks.
class CCompressor {
public:
  virtual ~CCompressor() {}
  virtual SLONG CompressBound(SLONG slSize) = 0;
  virtual BOOL Compress(const void *pvSource, SLONG slSource, void *pvDest, SLONG &slDest) = 0;
  virtual BOOL Decompress(const void *pvSource, SLONG slSource, void *pvDest, SLONG &slDest) = 0;
};

class CzlibCompressor : public CCompressor {
public:
  SLONG CompressBound(SLONG slSize) override;
  BOOL Compress(const void *pvSource, SLONG slSource, void *pvDest, SLONG &slDest) override;
  BOOL Decompress(const void *pvSource, SLONG slSource, void *pvDest, SLONG &slDest) override;
};
extern CzlibCompressor zlib_Compressor;
