#pragma once
// Writers of metadata streams: the binary encoding that files are saved in,
// and the text encoding that CTextRead reads, for looking into data. The
// writer of a file belongs to that file's object-graph context and writes
// to its output stream.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/MetaAllocated.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Text/String.h"

class CExceptionContext;
class CStream;
class CObjectGraphContext;

#define MD_FORMATVERSION 10

class CBaseWrite : public CMetaAllocated {
public:
  virtual ~CBaseWrite() = default;
  virtual void WriteHeader_t(CExceptionContext &ec) = 0;
  virtual void WriteFooter_t(CExceptionContext &ec) = 0;
  virtual void WriteULONG_t(CExceptionContext &ec, const char *strName, ULONG ulValue) = 0;
  virtual void WriteBytes_t(CExceptionContext &ec, const char *strName, const void *pvData, SLONG slCount) = 0;
  virtual void WriteTypeKind_t(CExceptionContext &ec, const char *strName, INDEX iKind) = 0;
  virtual void WriteString_t(CExceptionContext &ec, const char *strName, const char *strText) = 0;
  virtual void BeginChunk_t(CExceptionContext &ec, const char *strName, const char *strID) = 0;
  virtual void EndChunk_t(CExceptionContext &ec) = 0;
  virtual void BeginArray_t(CExceptionContext &ec, const char *strName, const char *strID, INDEX ctElements) = 0;
  virtual void EndArray_t(CExceptionContext &ec) = 0;
  // The stream a binary writer writes, whose items follow each other with
  // nothing between them; null for other encodings.
  virtual CStream *GetBinaryStream(void) { return nullptr; }
};

class CBinWrite : public CBaseWrite {
public:
  CObjectGraphContext *bw_pogc;  // the file's context
  CStream *bw_pstrm;             // the output stream

  CBinWrite(CObjectGraphContext *pogc, CStream *pstrm) : bw_pogc(pogc), bw_pstrm(pstrm) {}
  void WriteHeader_t(CExceptionContext &ec) override;
  void WriteFooter_t(CExceptionContext &ec) override;
  void WriteULONG_t(CExceptionContext &ec, const char *strName, ULONG ulValue) override;
  void WriteBytes_t(CExceptionContext &ec, const char *strName, const void *pvData, SLONG slCount) override;
  void WriteTypeKind_t(CExceptionContext &ec, const char *strName, INDEX iKind) override;
  void WriteString_t(CExceptionContext &ec, const char *strName, const char *strText) override;
  void BeginChunk_t(CExceptionContext &ec, const char *strName, const char *strID) override;
  void EndChunk_t(CExceptionContext &ec) override;
  void BeginArray_t(CExceptionContext &ec, const char *strName, const char *strID, INDEX ctElements) override;
  void EndArray_t(CExceptionContext &ec) override;
  CStream *GetBinaryStream(void) override { return bw_pstrm; }
};

// The text encoding: one item per line ("Name: value"), names written out,
// chunk ids left out, blocks and lists indented inside "{" and "}"; raw
// bytes as two-digit hexadecimal numbers.
class CTextWrite : public CBaseWrite {
public:
  CStream *tw_pstrm;  // the output stream
  INDEX tw_iDepth = 0;

  explicit CTextWrite(CStream *pstrm) : tw_pstrm(pstrm) {}
  void WriteHeader_t(CExceptionContext &ec) override;
  void WriteFooter_t(CExceptionContext &ec) override;
  void WriteULONG_t(CExceptionContext &ec, const char *strName, ULONG ulValue) override;
  void WriteBytes_t(CExceptionContext &ec, const char *strName, const void *pvData, SLONG slCount) override;
  void WriteTypeKind_t(CExceptionContext &ec, const char *strName, INDEX iKind) override;
  void WriteString_t(CExceptionContext &ec, const char *strName, const char *strText) override;
  void BeginChunk_t(CExceptionContext &ec, const char *strName, const char *strID) override;
  void EndChunk_t(CExceptionContext &ec) override;
  void BeginArray_t(CExceptionContext &ec, const char *strName, const char *strID, INDEX ctElements) override;
  void EndArray_t(CExceptionContext &ec) override;

private:
  // One indented line.
  void PutItem_t(CExceptionContext &ec, const CString &strItem);
};

// What writing one metadata file keeps besides its object graph: the writer
// (owned), the output stream, and per dependent resource file its "Flags",
// name and file object (null for a file known only by name).
class CResourceFile;
struct SMetaWriteState {
  CBaseWrite *mws_pbwWriter = nullptr;
  CStream *mws_pstrm = nullptr;
  BOOL mws_bBinary = FALSE;
  CStaticStackArray<ULONG> mws_aulFileFlags;
  CStaticStackArray<CString> mws_astrFileNames;
  CStaticStackArray<CResourceFile *> mws_aprfFiles;

  SMetaWriteState();
  ~SMetaWriteState();
  SMetaWriteState(const SMetaWriteState &) = delete;
  SMetaWriteState &operator=(const SMetaWriteState &) = delete;
  // Makes the binary writer of a context into a stream (the one this
  // system writes), and lists the writer in the context.
  void BeginBinary(CObjectGraphContext *pogc, CStream *pstrm);
  // The index of a dependent file, listed on first use; its flags keep only
  // the bits every reference carries.
  INDEX AddDependentFile(CResourceFile *prf, const char *strName, ULONG ulFlags);
};

// The build text written into every binary header.
const char *mdGetBuildText(void);
// Deletes a reader or writer made with new (null).
void mdDeleteReadWrite(CMetaAllocated *p);

// The stream of the context's writer when it writes the binary encoding,
// else null.
CStream *mdGetBinaryWriteStream(CObjectGraphContext *pogc);

// Forwarders to the writer of a context's write state (nothing without one).
void mdWriteULONG_t(CExceptionContext &ec, const char *strName, ULONG ulValue, CObjectGraphContext *pogc);
void mdWriteBytes_t(CExceptionContext &ec, const char *strName, const void *pvData, SLONG slCount, CObjectGraphContext *pogc);
void mdWriteString_t(CExceptionContext &ec, const char *strName, const char *strText, CObjectGraphContext *pogc);
void mdWriteBeginChunk_t(CExceptionContext &ec, const char *strName, const char *strID, CObjectGraphContext *pogc);
void mdWriteEndChunk_t(CExceptionContext &ec, CObjectGraphContext *pogc);
void mdWriteBeginArray_t(CExceptionContext &ec, const char *strName, const char *strID, INDEX ctElements, CObjectGraphContext *pogc);
void mdWriteEndArray_t(CExceptionContext &ec, CObjectGraphContext *pogc);
