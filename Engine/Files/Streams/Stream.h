#pragma once
// Streams: every byte the program reads or writes goes through a CStream, a
// small front that owns exactly one CStreamImp. The front adds the shared
// conventions (errors through a CExceptionContext, the global count of bytes
// read, text operations) and is never without an implementation: closing it
// or a failed open leaves a dummy in place.
//
// Sizes, positions and byte counts are 32-bit signed.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Format/FormatArgs.h"
#include <cstring>

class CExceptionContext;

// Credentials levels of a stream's data.
#define STRM_CREDENTIALS_NONE     0
#define STRM_CREDENTIALS_CUSTOM   1
#define STRM_CREDENTIALS_LOCAL    2
#define STRM_CREDENTIALS_OFFICIAL 3

// The three sizes of a stream, as GetSizes fills them.
struct SStreamSizes {
  SLONG ss_slWritten = 0;       // size written so far
  SLONG ss_slWrittenAgain = 0;  // the same value again
  SLONG ss_slBacking = 0;       // size of the backing data (file on disk, maximum)
};

// One kind of stream. Operations that fail leave an exception in the context.
//
// An implementation that holds its data in memory may show it as a span:
// the bytes from the position to the end, [si_pubSpanNext, si_pubSpanEnd),
// and the room it may be written in, up to si_pubSpanRoomEnd. The front then
// takes small reads from it and makes small writes into it without a virtual
// call, moving si_pubSpanNext (and si_pubSpanEnd when a write goes past it).
// Such an implementation keeps its position and size in the span while it
// shows one, so every one of its operations starts from there, and it shows
// the span again (or none) when it returns.
class CStreamImp : public CMemoryObject {
public:
  UBYTE *si_pubSpanNext = nullptr;
  UBYTE *si_pubSpanEnd = nullptr;
  UBYTE *si_pubSpanRoomEnd = nullptr;

  virtual ~CStreamImp() = default;
  // Copies bytes from the current position without moving it.
  virtual void Peek_t(CExceptionContext &ec, void *pvBuffer, SLONG slCount) = 0;
  // Copies bytes and advances.
  virtual void Read_t(CExceptionContext &ec, void *pvBuffer, SLONG slCount) = 0;
  virtual void Write_t(CExceptionContext &ec, const void *pvBuffer, SLONG slCount) = 0;
  // Offset from the start.
  virtual void SetPos_t(CExceptionContext &ec, SLONG slOffset) = 0;
  // Offset from the end: 0 is the end, earlier positions are negative.
  virtual void SeekEnd_t(CExceptionContext &ec, SLONG slOffset) = 0;
  virtual void SeekRelative_t(CExceptionContext &ec, SLONG slOffset) = 0;
  virtual void SetSize_t(CExceptionContext &ec, SLONG slSize) = 0;
  // True for a stream that can carry data.
  virtual BOOL IsValid(void) { return TRUE; }
  // Completes the stream (flushes, writes trailers, signs the last block).
  virtual void Finish_t(CExceptionContext &ec) { (void)ec; }
  // Drops the stream without completing it.
  virtual void Abandon_t(CExceptionContext &ec) { (void)ec; }
  // Null buffer: a hint to start fetching, returns 0. With a buffer: reads
  // without waiting and returns 1 when all bytes were at hand, else 0.
  virtual INDEX ReadAhead_t(CExceptionContext &ec, SLONG slCount, void *pvBuffer) = 0;
  virtual SLONG GetSize(void) = 0;
  virtual SLONG GetPos(void) = 0;
  virtual BOOL IsAtEOF(void) = 0;
  virtual void GetSizes(SStreamSizes &ss) {
    ss.ss_slWritten = ss.ss_slWrittenAgain = ss.ss_slBacking = GetSize();
  }
  // Credentials level 0..3 of the data.
  virtual INDEX GetCredentials(void) { return STRM_CREDENTIALS_NONE; }
  // The text naming the stream in every error message.
  virtual void GetDescription(CString &strDescription) = 0;
};

// Declarations an implementation shares with CStreamImp, so that a change of
// a signature is made once. The data operations are what every kind of stream
// implements out of line; the whole set adds the rest.
#define STREAMIMP_DATA_OVERRIDES                                                      \
  void Peek_t(CExceptionContext &ec, void *pvBuffer, SLONG slCount) override;        \
  void Read_t(CExceptionContext &ec, void *pvBuffer, SLONG slCount) override;        \
  void Write_t(CExceptionContext &ec, const void *pvBuffer, SLONG slCount) override; \
  void SetPos_t(CExceptionContext &ec, SLONG slOffset) override;                     \
  void SeekEnd_t(CExceptionContext &ec, SLONG slOffset) override;                    \
  void SeekRelative_t(CExceptionContext &ec, SLONG slOffset) override;               \
  void SetSize_t(CExceptionContext &ec, SLONG slSize) override;                      \
  INDEX ReadAhead_t(CExceptionContext &ec, SLONG slCount, void *pvBuffer) override;
#define STREAMIMP_OVERRIDES                        \
  STREAMIMP_DATA_OVERRIDES                         \
  BOOL IsValid(void) override;                     \
  void Finish_t(CExceptionContext &ec) override;   \
  void Abandon_t(CExceptionContext &ec) override;  \
  SLONG GetSize(void) override;                    \
  SLONG GetPos(void) override;                     \
  BOOL IsAtEOF(void) override;                     \
  void GetSizes(SStreamSizes &ss) override;        \
  INDEX GetCredentials(void) override;             \
  void GetDescription(CString &strDescription) override;

// A stream over one file of a file system.
class CFileStreamImp : public CStreamImp {
public:
  // Mode "r", "w" or "a".
  virtual void Open_t(CExceptionContext &ec, const char *strPath, const char *strMode) = 0;
  // Called when reading the file failed; true when the stream handled it.
  virtual BOOL OnReadError(const CString &strMessage) { (void)strMessage; return FALSE; }
  virtual BOOL OnFileNotice(const CString &strMessage) { (void)strMessage; return FALSE; }
};

// Global count of bytes read (wraps; never reset). Streams are read on any
// thread: each thread adds its reads to a count of its own and folds that
// into the shared one by an atomic operation when it has grown, when one of
// its streams is let go and when the count is read, so that the small reads
// of a file's values take no atomic operation each.
extern ULONG strm_ulBytesRead;
extern constinit thread_local ULONG strm_ulBytesReadHere;
#define STRM_BYTESREAD_FOLD (64 * 1024)
inline void strmFoldBytesRead(void) {
  if (strm_ulBytesReadHere == 0) return;
  __atomic_fetch_add(&strm_ulBytesRead, strm_ulBytesReadHere, __ATOMIC_RELAXED);
  strm_ulBytesReadHere = 0;
}
inline void strmCountBytesRead(ULONG ulBytes) {
  strm_ulBytesReadHere += ulBytes;
  if (strm_ulBytesReadHere >= STRM_BYTESREAD_FOLD) strmFoldBytesRead();
}
// The reads of other threads are seen once they fold them.
inline ULONG strmGetBytesRead(void) {
  strmFoldBytesRead();
  return __atomic_load_n(&strm_ulBytesRead, __ATOMIC_RELAXED);
}

class CStream : public CMemoryObject {
public:
  CStreamImp *strm_pimp;  // owned, never null

  CStream();
  ~CStream();
  CStream(const CStream &) = delete;
  CStream &operator=(const CStream &) = delete;

  // Replaces the implementation (the old one is deleted first); null installs
  // a dummy.
  void SetImp(CStreamImp *pimp);
  // Takes the implementation away from the stream, leaving a dummy.
  CStreamImp *DetachImp(void);
  CStreamImp *GetImp(void) const { return strm_pimp; }

  // Opens a file as a stream stack. Modes (case ignored): "r", "rL", "rU",
  // "w", "wL", "wO". A failure leaves a dummy.
  void Open_t(CExceptionContext &ec, const char *strFileName, const char *strMode);
  // Leaves a dummy ("<dummy>").
  void Close(void);
  // Leaves a new empty memory stream.
  void CreateMemoryStream(void);
  // Leaves a new memory stream holding a copy of the bytes, at position 0.
  void CreateMemoryStream_t(CExceptionContext &ec, const void *pvData, SLONG slSize);
  // Makes this a memory stream holding a copy of the whole file, at position 0.
  void LoadFileToMemory_t(CExceptionContext &ec, const char *strFileName);

  void Read_t(CExceptionContext &ec, void *pvBuffer, SLONG slCount) {
    CStreamImp *pimp = strm_pimp;
    if (slCount > 0 && pimp->si_pubSpanEnd - pimp->si_pubSpanNext >= slCount) {
      memcpy(pvBuffer, pimp->si_pubSpanNext, (size_t)slCount);
      pimp->si_pubSpanNext += slCount;
      strmCountBytesRead((ULONG)slCount);
      return;
    }
    ReadPastSpan_t(ec, pvBuffer, slCount);
  }
  // The next bytes, taken from the span in place (the position moves past
  // them); null, with nothing taken, when they are not all in the span.
  const UBYTE *TakeSpan(SLONG slCount) {
    CStreamImp *pimp = strm_pimp;
    if (slCount < 0 || pimp->si_pubSpanEnd - pimp->si_pubSpanNext < slCount) return nullptr;
    const UBYTE *pub = pimp->si_pubSpanNext;
    pimp->si_pubSpanNext += slCount;
    strmCountBytesRead((ULONG)slCount);
    return pub;
  }
  void Write_t(CExceptionContext &ec, const void *pvBuffer, SLONG slCount) {
    CStreamImp *pimp = strm_pimp;
    if (slCount > 0 && pimp->si_pubSpanRoomEnd - pimp->si_pubSpanNext >= slCount) {
      memcpy(pimp->si_pubSpanNext, pvBuffer, (size_t)slCount);
      pimp->si_pubSpanNext += slCount;
      if (pimp->si_pubSpanEnd < pimp->si_pubSpanNext) pimp->si_pubSpanEnd = pimp->si_pubSpanNext;
      return;
    }
    pimp->Write_t(ec, pvBuffer, slCount);
  }
  void Peek_t(CExceptionContext &ec, void *pvBuffer, SLONG slCount);
  void SetPos_t(CExceptionContext &ec, SLONG slOffset);
  void SeekRelative_t(CExceptionContext &ec, SLONG slOffset);
  void SeekEnd_t(CExceptionContext &ec, SLONG slOffset);
  void SetSize_t(CExceptionContext &ec, SLONG slSize);
  void Finish_t(CExceptionContext &ec);
  void Abandon_t(CExceptionContext &ec);
  INDEX ReadAhead_t(CExceptionContext &ec, SLONG slCount, void *pvBuffer);
  void GetSizes(SStreamSizes &ss) const;
  INDEX GetCredentials(void) const;
  SLONG GetPos(void) const;
  SLONG GetSize(void) const;
  BOOL IsAtEOF(void) const;
  BOOL IsValid(void) const;
  void GetDescription(CString &strDescription) const;
  CString GetDescription(void) const;

  // Reads a four-character chunk identifier; four blanks when the read
  // fails (the error stays in the context).
  CString ReadID_t(CExceptionContext &ec);
  // Reads four bytes and checks them against a four-character chunk ID.
  void ExpectID_t(CExceptionContext &ec, const char *strID);

  // Text output: each line feed is written as 13 10.
  void PutLine_t(CExceptionContext &ec, const char *strText);
  template<class... Args> void FPrintF_t(CExceptionContext &ec, const char *strTemplate, const Args &...args) {
    SFormatArgArray<Args...> aArgs(args...);
    VFPrintF_t(ec, strTemplate, aArgs.Get());
  }
  void VFPrintF_t(CExceptionContext &ec, const char *strTemplate, const SFormatArgs &args);
  // Writes EF BB BF.
  void WriteUTF8Signature_t(CExceptionContext &ec);

  // Text input: tabs read as blanks, CR LF, LF CR, CR and LF as one line feed.
  // Skips EF BB BF at the start of the stream when present.
  void SkipUTF8Mark_t(CExceptionContext &ec);
  // The next line without its line end; empty with the exception on failure.
  CString ReadLine_t(CExceptionContext &ec);
  // Bytes up to a 0 byte (taken, not kept) or the end of the stream; at most
  // slMaxLength of them (-1: no limit), so a longer string reads as its first
  // slMaxLength + 1 bytes with the rest left in the stream. Empty when a read
  // error is pending.
  CString ReadNullTerminatedString_t(CExceptionContext &ec, SLONG slMaxLength = -1);
  // Skips white space and checks the word. A missing optional word returns
  // false with the stream where the word would have started; a missing
  // required one fails.
  BOOL ExpectWord_t(CExceptionContext &ec, const char *strWord, BOOL bRequired);
  // One text character, 0 when an exception is pending.
  char GetChar_t(CExceptionContext &ec);
  // Skips blanks and line feeds, leaving the stream on the next character.
  void SkipWhiteSpace_t(CExceptionContext &ec);

  // Reads values of a "%1" template; returns the number of values read.
  template<class... Args> INDEX FScanF_t(CExceptionContext &ec, const char *strTemplate, Args ...pointers) {
    SFormatRefArray<Args...> aRefs(pointers...);
    return VFScanF_t(ec, strTemplate, aRefs.Get());
  }
  INDEX VFScanF_t(CExceptionContext &ec, const char *strTemplate, const SFormatArgs &args);

private:
  // Read_t for what the span does not hold.
  void ReadPastSpan_t(CExceptionContext &ec, void *pvBuffer, SLONG slCount);
  // Reads one text character; false when none was produced.
  BOOL ReadTextChar_t(CExceptionContext &ec, char &ch);
  // Writes one character of text, a line feed as 13 10.
  void PutTextChar_t(CExceptionContext &ec, char ch);
};
