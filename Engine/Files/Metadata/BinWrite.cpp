/*
 * Writes the binary metadata format: four-byte tags, little-endian numbers and texts preceded by
 * their length. The header fixes the byte-order cookie, the version and the build text in the
 * order in which the reader expects them. The free functions at the end pass each call on to the
 * writer held by an object graph context, and do nothing without one or once an error is pending.
 */
#include "Engine/Files/Metadata/MetaWrite.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Core/Startup/CoreMain.h"
#include "Engine/Base/Log/Exception.h"
#include <cstring>

namespace {

// Shorter identifiers are filled up with zero bytes and longer ones cut, so a tag always takes
// four bytes.
void WriteID_t(CExceptionContext &ec, CStream *pstrm, const char *strID) {
  char ach[4] = {};
  for (INDEX i = 0; i < 4 && strID[i] != 0; i++) ach[i] = strID[i];
  pstrm->Write_t(ec, ach, 4);
}

}  // namespace

const char *mdGetBuildText(void) {
  // Formatted once and kept for the life of the program, so the returned pointer stays valid after
  // the call.
  static const CString strBuild = sysFormatVersionString(sys_vrVersion);
  return strBuild;
}

void mdDeleteReadWrite(CMetaAllocated *p) {
  if (p == nullptr) return;
  // The object is taken out of the memory count while it still exists; after the delete its
  // address would no longer be valid to pass.
  memUncount(p, nullptr);
  delete p;
}

void CBinWrite::WriteHeader_t(CExceptionContext &ec) {
  if (ec.HasException()) return;
  WriteID_t(ec, bw_pstrm, "DRAV");
  if (ec.HasException()) return;
  WriteID_t(ec, bw_pstrm, "META");
  // No check is needed between these calls, since each returns at once when an error is pending.
  WriteULONG_t(ec, "", 0x1234ABCDUL);
  WriteULONG_t(ec, "", MD_FORMATVERSION);
  WriteString_t(ec, "", mdGetBuildText());
}

void CBinWrite::WriteFooter_t(CExceptionContext &ec) {
  if (ec.HasException()) return;
  WriteID_t(ec, bw_pstrm, "META");
  if (ec.HasException()) return;
  WriteID_t(ec, bw_pstrm, "END ");
}

void CBinWrite::WriteULONG_t(CExceptionContext &ec, const char *, ULONG ulValue) {
  if (ec.HasException()) return;
  // The lowest byte goes first on any machine: 0x1234ABCD is stored as CD AB 34 12.
  const UBYTE aub[4] = {(UBYTE)ulValue, (UBYTE)(ulValue >> 8), (UBYTE)(ulValue >> 16), (UBYTE)(ulValue >> 24)};
  bw_pstrm->Write_t(ec, aub, 4);
}

void CBinWrite::WriteBytes_t(CExceptionContext &ec, const char *, const void *pvData, SLONG slCount) {
  if (ec.HasException() || slCount <= 0) return;
  bw_pstrm->Write_t(ec, pvData, slCount);
}

void CBinWrite::WriteTypeKind_t(CExceptionContext &ec, const char *, INDEX iKind) { WriteULONG_t(ec, "", (ULONG)iKind); }

void CBinWrite::WriteString_t(CExceptionContext &ec, const char *, const char *strText) {
  // A null text is stored like an empty one, as the length 0 alone. No terminator is written, so
  // "abc" takes seven bytes: four for the length and three for the text.
  const SLONG slLength = strText != nullptr ? (SLONG)strlen(strText) : 0;
  WriteULONG_t(ec, "", (ULONG)slLength);
  WriteBytes_t(ec, "", strText, slLength);
}

void CBinWrite::BeginChunk_t(CExceptionContext &ec, const char *, const char *strID) {
  if (ec.HasException()) return;
  if (strID != nullptr && strID[0] != 0) WriteID_t(ec, bw_pstrm, strID);
}

void CBinWrite::EndChunk_t(CExceptionContext &) {}

void CBinWrite::BeginArray_t(CExceptionContext &ec, const char *, const char *strID, INDEX ctElements) {
  if (ec.HasException()) return;
  if (strID != nullptr && strID[0] != 0) WriteID_t(ec, bw_pstrm, strID);
  // The count precedes the elements, so a reader knows how many follow and EndArray_t has nothing
  // to add.
  WriteULONG_t(ec, "", (ULONG)ctElements);
}

void CBinWrite::EndArray_t(CExceptionContext &) {}

// ---- Forwarders ----

static CBaseWrite *WriterOf(CExceptionContext &ec, CObjectGraphContext *pogc) {
  // Gives null for a pending error, a missing context or a context without a writer, so each
  // forwarder needs just one test.
  if (ec.HasException() || pogc == nullptr) return nullptr;
  return pogc->ogc_pbwWriter;
}

CStream *mdGetBinaryWriteStream(CObjectGraphContext *pogc) {
  // Null also covers a writer that has no binary stream to offer, so callers must test the result.
  return pogc != nullptr && pogc->ogc_pbwWriter != nullptr ? pogc->ogc_pbwWriter->GetBinaryStream() : nullptr;
}

void mdWriteULONG_t(CExceptionContext &ec, const char *strName, ULONG ulValue, CObjectGraphContext *pogc) {
  if (CBaseWrite *pbw = WriterOf(ec, pogc)) pbw->WriteULONG_t(ec, strName, ulValue);
}
void mdWriteBytes_t(CExceptionContext &ec, const char *strName, const void *pvData, SLONG slCount, CObjectGraphContext *pogc) {
  if (CBaseWrite *pbw = WriterOf(ec, pogc)) pbw->WriteBytes_t(ec, strName, pvData, slCount);
}
void mdWriteString_t(CExceptionContext &ec, const char *strName, const char *strText, CObjectGraphContext *pogc) {
  if (CBaseWrite *pbw = WriterOf(ec, pogc)) pbw->WriteString_t(ec, strName, strText);
}
void mdWriteBeginChunk_t(CExceptionContext &ec, const char *strName, const char *strID, CObjectGraphContext *pogc) {
  if (CBaseWrite *pbw = WriterOf(ec, pogc)) pbw->BeginChunk_t(ec, strName, strID);
}
void mdWriteEndChunk_t(CExceptionContext &ec, CObjectGraphContext *pogc) {
  if (CBaseWrite *pbw = WriterOf(ec, pogc)) pbw->EndChunk_t(ec);
}
void mdWriteBeginArray_t(CExceptionContext &ec, const char *strName, const char *strID, INDEX ctElements, CObjectGraphContext *pogc) {
  if (CBaseWrite *pbw = WriterOf(ec, pogc)) pbw->BeginArray_t(ec, strName, strID, ctElements);
}
void mdWriteEndArray_t(CExceptionContext &ec, CObjectGraphContext *pogc) {
  if (CBaseWrite *pbw = WriterOf(ec, pogc)) pbw->EndArray_t(ec);
}
