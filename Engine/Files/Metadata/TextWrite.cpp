/*
 * Puts metadata out as indented text in the form CTextRead parses. Each item becomes one line
 * through PutItem_t, which indents it by tw_iDepth; chunks and arrays raise the depth when they
 * open and lower it when they close, so each Begin call needs its End call. Once ec holds an
 * exception, nothing more is put out.
 */
#include "Engine/Files/Metadata/MetaWrite.h"
#include "Engine/Files/Metadata/MetaRead.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Log/Exception.h"

namespace {

const char *NameOf(const char *strName) {
  return strName != nullptr ? strName : "";
}

}  // namespace

void CTextWrite::PutItem_t(CExceptionContext &ec, const CString &strItem) {
  if (ec.HasException()) return;
  CString strLine;
  for (INDEX i = 0; i < tw_iDepth; i++) strLine += "  ";
  tw_pstrm->PutLine_t(ec, strLine + strItem);
}

void CTextWrite::WriteHeader_t(CExceptionContext &ec) {
  // Setting the depth outright lets a file start at the margin whatever depth an earlier one ended
  // at; the footer lowers the 1 back to 0.
  tw_iDepth = 0;
  PutItem_t(ec, CString::PrintF("%1 Version %2 {", MD_TEXTHEADER, (INDEX)MD_FORMATVERSION));
  tw_iDepth = 1;
}

void CTextWrite::WriteFooter_t(CExceptionContext &ec) {
  EndChunk_t(ec);
}

void CTextWrite::WriteULONG_t(CExceptionContext &ec, const char *strName, ULONG ulValue) {
  PutItem_t(ec, CString::PrintF("%1: %2", NameOf(strName), ulValue));
}

void CTextWrite::WriteBytes_t(CExceptionContext &ec, const char *strName, const void *pvData, SLONG slCount) {
  static const char achDigits[] = "0123456789abcdef";
  CString strItem = CString::PrintF("%1:", NameOf(strName));
  const UBYTE *pub = (const UBYTE *)pvData;
  // Null data leaves just the name and the colon. Each byte brings its own leading blank: 15 and
  // 160 become " 0f a0".
  for (SLONG i = 0; pub != nullptr && i < slCount; i++) {
    const char ach[4] = {' ', achDigits[pub[i] >> 4], achDigits[pub[i] & 15], 0};
    strItem += ach;
  }
  PutItem_t(ec, strItem);
}

void CTextWrite::WriteTypeKind_t(CExceptionContext &ec, const char *strName, INDEX iKind) {
  const char *strKind = mdGetTypeKindName(iKind);
  if (strKind == nullptr) {
    if (!ec.HasException()) ec.SetErrorF("CTextWrite::WriteTypeKind_t(): Unknown type kind %1.", iKind);
    return;
  }
  PutItem_t(ec, CString::PrintF("%1: %2", NameOf(strName), strKind));
}

void CTextWrite::WriteString_t(CExceptionContext &ec, const char *strName, const char *strText) {
  // The reader's escapes: \n and \r for the line ends, a backslash before
  // the quote and the backslash.
  CString strItem = CString::PrintF("%1: \"", NameOf(strName));
  for (const char *pch = NameOf(strText); *pch != 0; pch++) {
    if (*pch == '\n') {
      strItem += "\\n";
    } else if (*pch == '\r') {
      strItem += "\\r";
    } else {
      // ach + 1 starts after the backslash, so an ordinary character goes out bare.
      const char ach[3] = {'\\', *pch, 0};
      strItem += (*pch == '"' || *pch == '\\') ? ach : ach + 1;
    }
  }
  // The closing quote keeps a final \n from ending the line, which CTextRead would take as a
  // continuation.
  PutItem_t(ec, strItem + "\"");
}

void CTextWrite::BeginChunk_t(CExceptionContext &ec, const char *strName, const char *) {
  const char *str = NameOf(strName);
  PutItem_t(ec, str[0] != 0 ? CString(str) + " {" : CString("{"));
  tw_iDepth++;
}

void CTextWrite::EndChunk_t(CExceptionContext &ec) {
  // Lowering the depth first puts the brace under the line that opened the block.
  if (tw_iDepth > 0) tw_iDepth--;
  PutItem_t(ec, "}");
}

void CTextWrite::BeginArray_t(CExceptionContext &ec, const char *strName, const char *, INDEX ctElements) {
  PutItem_t(ec, CString::PrintF("%1 %2 {", NameOf(strName), ctElements));
  tw_iDepth++;
}

void CTextWrite::EndArray_t(CExceptionContext &ec) {
  EndChunk_t(ec);
}
