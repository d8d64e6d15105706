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

// The largest unpacked size of an entry or a gzip layer: positions and sizes
// of streams are 32-bit signed.
#define ZIP_MAX_UNPACKED ((ULONG)0x7FFFFFF0)

// The memory that unpacking one file may take: half of the physical memory
// free now (no bound when the system cannot tell).
UQUAD zipGetFreeMemoryForUnpacking(void);
// Refuses, with a message naming the stream, an unpacked size over the
// engine's limit or over the memory it may take; FALSE when refused.
BOOL zipCheckUnpackedSize_t(CExceptionContext &ec, const char *strName, UQUAD uqUnpacked, UQUAD uqMemory);
// The same with the memory free now.
BOOL zipCheckUnpackedSize_t(CExceptionContext &ec, const char *strName, UQUAD uqUnpacked);

class CZlibStreamImp : public CFileStreamImp {
public:
  INDEX zs_iMode = -1;      // -1 closed, 0 inflating, 1 deflating
  SZipEntry zs_ze;          // reading: ze_ulPacked is the region compressed bytes are fetched from
  z_stream zs_zs;
  ULONG zs_ulCompressed = 0; // next compressed byte, relative to the archive's start
  SLONG zs_slPos = 0;
  UBYTE *zs_pubBuffer = nullptr;
  // Reading. Inflating always runs from the entry's first byte on, so the
  // bytes produced so far are a prefix of the data and their checks hold.
  ULONG zs_ulProduced = 0;
  INDEX zs_iMember = 0;        // gzip members before the one being inflated
  ULONG zs_ulMemberCRC = 0;    // CRC-32 of the member's bytes produced so far
  ULONG zs_ulMemberSize = 0;
  BOOL zs_bDataEnded = FALSE;  // the last member ended and was checked
  ULONG zs_ulStoredChecked = 0;  // stored entries: bytes from the start covered by the CRC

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
  // Refills the input buffer from the compressed region; the number of
  // bytes read (0 once the region is used up).
  ULONG Refill_t(CExceptionContext &ec);
  // Inflates at most ulMax bytes (in bounded pieces); the count produced.
  // 0 without an exception once the data has ended. A damaged or cut stream
  // fails with strFailure naming the stream.
  ULONG InflateSome_t(CExceptionContext &ec, UBYTE *pubOut, ULONG ulMax, const char *strFailure);
  // Inflates exactly the count; a stream that ends first fails.
  BOOL Produce_t(CExceptionContext &ec, UBYTE *pubOut, ULONG ulCount, const char *strFailure);
  // After the last declared byte: the data must end there, and is checked.
  void CheckDataEnd_t(CExceptionContext &ec);
  // Called when deflate data ends: checks the member; TRUE when a further
  // member follows (its inflating is set up).
  virtual BOOL OnDataEnd_t(CExceptionContext &ec) = 0;
  // Back to the entry's first byte.
  void Restart(void);
  // Reads bytes of the source at an offset relative to the archive's start.
  void ReadSource_t(CExceptionContext &ec, ULONG ulOffset, void *pv, ULONG ulCount);
  void End(void);
  SQUAD SourceBase(void) const { return (SQUAD)zs_ze.ze_pza->za_iStart; }

private:
  void ReadStored_t(CExceptionContext &ec, UBYTE *pubOut, SLONG slCount);
};

// One entry of a mounted archive; opened by the zip file system.
class CZipStreamImp : public CZlibStreamImp {
public:
  void Open_t(CExceptionContext &ec, const char *strName, const char *strMode) override;
  INDEX GetCredentials(void) override;

protected:
  BOOL OnDataEnd_t(CExceptionContext &ec) override;
};

// A gzip layer of a stream stack: one member or several one after the
// other, maybe followed by zero bytes.
class CGzStreamImp : public CZlibStreamImp {
public:
  SZipArchive gz_za;
  SLONG gz_slSizesOffset = -1;  // where the "DR" sizes are patched (writing)
  ULONG gz_ulCRC = 0;
  BOOL gz_bStarted = FALSE;
  // Reading: the "DR" sizes of the first member, when its header gave them.
  BOOL gz_bHasSizes = FALSE;
  ULONG gz_ulSizesPacked = 0, gz_ulSizesUnpacked = 0;
  BOOL gz_bHeaderDone = FALSE;  // what fails after it is a fault of the data

  void Open_t(CExceptionContext &ec, const char *strName, const char *strMode) override;
  // Reads (mode "r") or writes (mode "w") the gzip header on the source; a
  // failure is logged as "Failed to read gzip header: %1\n" and gives FALSE.
  BOOL ReadHeader_t(CStream *pstrmSource, const char *strMode, CStreamStack *pss);
  void Write_t(CExceptionContext &ec, const void *pvBuffer, SLONG slCount) override;
  void Finish_t(CExceptionContext &ec) override;

protected:
  BOOL OnDataEnd_t(CExceptionContext &ec) override;

private:
  void ReadGzipHeader_t(CExceptionContext &ec, CStream &strm, CStreamStack *pss);
  void WriteGzipHeader_t(CExceptionContext &ec, CStream &strm, CStreamStack *pss);
  // Inflates every member once to learn the size of the whole.
  ULONG MeasureMembers_t(CExceptionContext &ec);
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
