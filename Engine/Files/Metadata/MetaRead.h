#pragma once
// Readers of metadata streams: one item sequence (32-bit values, strings,
// type kinds, raw bytes, chunks and arrays) in two encodings. CBinRead reads
// the binary encoding, CTextRead the text encoding; both read the current
// metadata stream (MetaReadState.h) and are made by mdOpenReader_t.
//
// Every operation ending in _t takes the exception context first and does
// nothing while it holds an exception. Names are the items' names (the
// binary reader ignores them); ids are four-character chunk identifiers.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/MetaAllocated.h"

class CExceptionContext;

class CBaseRead : public CMetaAllocated {
public:
  virtual ~CBaseRead() = default;
  virtual void ReadHeader_t(CExceptionContext &ec) = 0;
  virtual void ReadFooter_t(CExceptionContext &ec) = 0;
  virtual void ReadULONG_t(CExceptionContext &ec, const char *strName, ULONG &ulValue) = 0;
  virtual void ReadString_t(CExceptionContext &ec, const char *strName, CString &strValue) = 0;
  virtual void ReadTypeKind_t(CExceptionContext &ec, const char *strName, INDEX &iKind) = 0;
  virtual void ReadBytes_t(CExceptionContext &ec, const char *strName, void *pvData, SLONG slCount) = 0;
  virtual void BeginChunk_t(CExceptionContext &ec, const char *strName, const char *strID) = 0;
  virtual void EndChunk_t(CExceptionContext &ec) = 0;
  virtual void BeginArray_t(CExceptionContext &ec, const char *strName, const char *strID, INDEX &ctElements) = 0;
  virtual void EndArray_t(CExceptionContext &ec) = 0;
  virtual INDEX GetVersion(void) = 0;
  virtual BOOL IsByteSwapped(void) = 0;
  virtual BOOL IsHeaderAhead(CExceptionContext &ec) = 0;
  // Leaves a CSimpleException: the position prefix, then the message.
  virtual void MakeException(CExceptionContext &ec, const char *strMessage) = 0;
  // Log the prefixed message at warning and at plain level.
  virtual void Warning(const char *strMessage) = 0;
  virtual void Info(const char *strMessage) = 0;
};

// The binary encoding: little-endian as written here, the other order when
// the header's cookie says so.
class CBinRead : public CBaseRead {
public:
  SLONG br_slVersion = -1;
  BOOL br_bByteSwapping = FALSE;

  void ReadHeader_t(CExceptionContext &ec) override;
  void ReadFooter_t(CExceptionContext &ec) override;
  void ReadULONG_t(CExceptionContext &ec, const char *strName, ULONG &ulValue) override;
  void ReadString_t(CExceptionContext &ec, const char *strName, CString &strValue) override;
  void ReadTypeKind_t(CExceptionContext &ec, const char *strName, INDEX &iKind) override;
  void ReadBytes_t(CExceptionContext &ec, const char *strName, void *pvData, SLONG slCount) override;
  void BeginChunk_t(CExceptionContext &ec, const char *strName, const char *strID) override;
  void EndChunk_t(CExceptionContext &ec) override;
  void BeginArray_t(CExceptionContext &ec, const char *strName, const char *strID, INDEX &ctElements) override;
  void EndArray_t(CExceptionContext &ec) override;
  INDEX GetVersion(void) override { return br_slVersion; }
  BOOL IsByteSwapped(void) override { return br_bByteSwapping; }
  BOOL IsHeaderAhead(CExceptionContext &ec) override;
  void MakeException(CExceptionContext &ec, const char *strMessage) override;
  void Warning(const char *strMessage) override;
  void Info(const char *strMessage) override;

  // Reads four bytes and fails with "Expected %1 but found %2." unless they
  // are the identifier's first four characters.
  void ExpectID_t(CExceptionContext &ec, const char *strID);
};

// The text encoding: one item per line, names written out, chunk ids left
// out.
class CTextRead : public CBaseRead {
public:
  CString tr_strLine;          // the current line, trimmed; consumed from the front
  INDEX tr_iLine = 0;          // number of the line last read
  INDEX tr_iVersion = -1;

  void ReadHeader_t(CExceptionContext &ec) override;
  void ReadFooter_t(CExceptionContext &ec) override;
  void ReadULONG_t(CExceptionContext &ec, const char *strName, ULONG &ulValue) override;
  void ReadString_t(CExceptionContext &ec, const char *strName, CString &strValue) override;
  void ReadTypeKind_t(CExceptionContext &ec, const char *strName, INDEX &iKind) override;
  void ReadBytes_t(CExceptionContext &ec, const char *strName, void *pvData, SLONG slCount) override;
  void BeginChunk_t(CExceptionContext &ec, const char *strName, const char *strID) override;
  void EndChunk_t(CExceptionContext &ec) override;
  void BeginArray_t(CExceptionContext &ec, const char *strName, const char *strID, INDEX &ctElements) override;
  void EndArray_t(CExceptionContext &ec) override;
  INDEX GetVersion(void) override { return tr_iVersion; }
  BOOL IsByteSwapped(void) override { return FALSE; }
  BOOL IsHeaderAhead(CExceptionContext &ec) override;
  void MakeException(CExceptionContext &ec, const char *strMessage) override;
  void Warning(const char *strMessage) override;
  void Info(const char *strMessage) override;

  // Reads the next non-empty line into tr_strLine.
  void ReadLine_t(CExceptionContext &ec);
};

// The text header's first words, and the kinds' names in the text encoding.
#define MD_TEXTHEADER "BrovikEngine2 MetaData"
const char *mdGetTypeKindName(INDEX iKind);
// Logs a reader's prefixed message at a level, with one line feed.
void mdLogReadMessage(ULONG ulLevel, const CString &strText);
