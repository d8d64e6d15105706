/*
 * Reads XML by moving one position, xr_iNext, forward through a text that Open_t loads whole. The
 * steps skip white space, match fixed characters with Expect_t or scan to a stop character with
 * ScanUntil_t, and the context must be checked after each, since a failed step leaves the position
 * where it stopped. A start tag stays pending after its name, with the ">" unread, so that
 * ReadAttribute_t can be called next; the following start or end tag call reads that ">". No list
 * of open elements is kept: an end tag is compared only with the name the caller passes.
 */
#include "Engine/Base/Text/XMLReader.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <cstring>
#include <string>

static BOOL IsXMLSpace(char ch) {
  return ch == ' ' || ch == '\n' || ch == '\t' || ch == '\r';
}

void CXMLReader::ErrorV_t(CExceptionContext &ec, const char *strTemplate, const SFormatArgs &args) {
  const CString strMessage = CString::VPrintF(strTemplate, args);
  ec.SetErrorF("%1(%2): %3", xr_strDescription, xr_iLine, strMessage);
}

// Returns 0 with an error at the end of the input, but a 0 byte in the text also gives 0, so only
// the context tells the two apart.
char CXMLReader::ReadChar_t(CExceptionContext &ec) {
  if (xr_iNext >= xr_strText.size()) {
    Error_t(ec, "Unexpected end of file.");
    return 0;
  }
  const char ch = xr_strText[xr_iNext++];
  if (ch == '\n') xr_iLine++;
  return ch;
}

char CXMLReader::PeekChar_t(CExceptionContext &ec) {
  if (xr_iNext >= xr_strText.size()) {
    Error_t(ec, "Unexpected end of file.");
    return 0;
  }
  return xr_strText[xr_iNext];
}

void CXMLReader::SkipWhiteSpace_t(CExceptionContext &ec, BOOL bRequired) {
  const size_t iStart = xr_iNext;
  // The end of the input ends white space without an error.
  while (xr_iNext < xr_strText.size() && IsXMLSpace(xr_strText[xr_iNext])) {
    if (xr_strText[xr_iNext] == '\n') xr_iLine++;
    xr_iNext++;
  }
  if (bRequired && xr_iNext == iStart) {
    char ach[2] = {xr_iNext < xr_strText.size() ? xr_strText[xr_iNext] : (char)0, 0};
    Error_t(ec, "Expected whitespace, but found '%1'.", CString(ach));
  }
}

// Consumes as it compares: after a mismatch the matching characters and the wrong one are already
// read, which is why PeekStartTag_t has to restore the position.
void CXMLReader::Expect_t(CExceptionContext &ec, const char *strText) {
  for (const char *pch = strText; *pch != 0; pch++) {
    if (xr_iNext >= xr_strText.size()) {
      Error_t(ec, "Expected '%1', but found '%2'.", strText, CString());
      return;
    }
    const char ch = ReadChar_t(ec);
    if (ch != *pch) {
      char ach[2] = {ch, 0};
      Error_t(ec, "Expected '%1', but found '%2'.", strText, CString(ach));
      return;
    }
  }
}

size_t CXMLReader::ScanUntil_t(CExceptionContext &ec, const char *strStopChars) {
  const size_t iStart = xr_iNext;
  const size_t ctText = xr_strText.size();
  const char *pchText = xr_strText.data();
  // The 0 byte is read as any other. The readers stop at four characters at
  // most; a longer set takes the general test.
  const size_t ctStops = strlen(strStopChars);
  size_t i = iStart;
  if (ctStops >= 1 && ctStops <= 4) {
    const char ch0 = strStopChars[0];
    // A shorter set repeats its first character in the unused places, so the same four comparisons
    // serve one to four stops.
    const char ch1 = strStopChars[ctStops > 1 ? 1 : 0];
    const char ch2 = strStopChars[ctStops > 2 ? 2 : 0];
    const char ch3 = strStopChars[ctStops > 3 ? 3 : 0];
    for (; i < ctText; i++) {
      const char ch = pchText[i];
      // Leaves before the line count, so a line feed that is itself a stop is counted later, by
      // the call that consumes it.
      if (ch == ch0 || ch == ch1 || ch == ch2 || ch == ch3) break;
      if (ch == '\n') xr_iLine++;
    }
  } else {
    for (; i < ctText; i++) {
      const char ch = pchText[i];
      // strchr also finds the set's own terminator, so a 0 byte must be ruled out first or it
      // would count as a stop.
      if (ch != 0 && strchr(strStopChars, ch) != nullptr) break;
      if (ch == '\n') xr_iLine++;
    }
  }
  xr_iNext = i;
  if (i >= ctText) Error_t(ec, "Unexpected end of file.");
  return iStart;
}

CString CXMLReader::ReadUntil_t(CExceptionContext &ec, const char *strStopChars) {
  const size_t iStart = ScanUntil_t(ec, strStopChars);
  if (ec.HasException()) return CString();
  return TextAt(iStart, xr_iNext - iStart);
}

CString CXMLReader::ReadQuoted_t(CExceptionContext &ec) {
  Expect_t(ec, "\"");
  if (ec.HasException()) return CString();
  // Stopping at a line feed too makes a quote left open fail at the Expect_t below, instead of
  // taking in text up to some later quote.
  const size_t iValue = ScanUntil_t(ec, "\"\n");
  if (ec.HasException()) return CString();
  CString strValue = TextAt(iValue, xr_iNext - iValue);
  Expect_t(ec, "\"");
  if (ec.HasException()) return CString();
  // xr_iNext is now past the closing quote, so the 1 taken off keeps the search within the value;
  // without an "&" the value is returned as it is.
  if (memchr(xr_strText.data() + iValue, '&', xr_iNext - 1 - iValue) == nullptr) return strValue;
  return xmlUnescape(strValue);
}

CString CXMLReader::ReadAttribute_t(CExceptionContext &ec, const char *strName) {
  SkipWhiteSpace_t(ec, TRUE);                          if (ec.HasException()) return CString();
  // "name=" without a formatted text for the usual short names.
  char achExpected[64];
  const size_t ctName = strlen(strName);
  // Two places are needed beyond the name, for "=" and the terminator, so names of up to 62 bytes
  // fit.
  if (ctName + 2 <= sizeof(achExpected)) {
    memcpy(achExpected, strName, ctName);
    achExpected[ctName] = '=';
    achExpected[ctName + 1] = 0;
    Expect_t(ec, achExpected);
  } else {
    Expect_t(ec, CString::PrintF("%1=", strName));
  }
  if (ec.HasException()) return CString();
  return ReadQuoted_t(ec);
}

void CXMLReader::Open_t(CExceptionContext &ec, CTextInput &ti) {
  xr_ptiInput = &ti;
  xr_iLine = 1;
  // A length of 0 alone means no pending tag, so xr_iPendingTag needs no reset.
  xr_ctPendingTag = 0;
  xr_strText.clear();
  xr_iNext = 0;
  xr_strDescription = ti.GetDescription();
  char achBlock[16 * 1024];
  for (;;) {
    const INDEX ctRead = ti.ReadBlock_t(ec, achBlock, (INDEX)sizeof(achBlock));
    if (ctRead > 0) xr_strText.append(achBlock, (size_t)ctRead);
    if (ec.HasException()) return;
    if (ctRead <= 0) break;
  }
  SkipWhiteSpace_t(ec, FALSE);                           if (ec.HasException()) return;
  Expect_t(ec, "<?xml");                                 if (ec.HasException()) return;
  SkipWhiteSpace_t(ec, TRUE);                            if (ec.HasException()) return;
  // Version and encoding are both demanded, in this order; the version's value is read and
  // dropped.
  Expect_t(ec, "version=");                              if (ec.HasException()) return;
  ReadQuoted_t(ec);                                      if (ec.HasException()) return;
  SkipWhiteSpace_t(ec, TRUE);                            if (ec.HasException()) return;
  Expect_t(ec, "encoding=");                             if (ec.HasException()) return;
  const CString strEncoding = ReadQuoted_t(ec);          if (ec.HasException()) return;
  SkipWhiteSpace_t(ec, FALSE);                           if (ec.HasException()) return;
  Expect_t(ec, "?>");                                    if (ec.HasException()) return;
  if (strCompareNoCase(strEncoding, "UTF-8") != 0) {
    conWarning("%1(%2): Wrong encoding. Using %3 instead of UTF-8. This may cause invalid characters to be loaded.\n",
               xr_strDescription, xr_iLine, strEncoding);
  }
}

BOOL CXMLReader::IsText(size_t iStart, size_t ct, const char *strText) const {
  // The length test makes the match a whole one: "ITEM" does not match "ITEMS", and memcmp is kept
  // to ct bytes.
  return strlen(strText) == ct && memcmp(xr_strText.data() + iStart, strText, ct) == 0;
}

CString CXMLReader::TextAt(size_t iStart, size_t ct) const {
  CString str;
  str.Assign(xr_strText.data() + iStart, (INDEX)ct);
  return str;
}

void CXMLReader::ReadStartTagName_t(CExceptionContext &ec) {
  if (xr_ctPendingTag > 0) {
    SkipWhiteSpace_t(ec, FALSE);  if (ec.HasException()) return;
    // An element closed by "/>" fails here, as "/" is not ">". After <ITEMS/> a PeekStartTag_t
    // therefore answers FALSE and leaves the "/>" for ExpectEndTag_t.
    Expect_t(ec, ">");            if (ec.HasException()) return;
  }
  SkipWhiteSpace_t(ec, FALSE);    if (ec.HasException()) return;
  Expect_t(ec, "<");              if (ec.HasException()) return;
  // For "<ITEM id=" this stops at the blank, where ReadAttribute_t goes on. For "</ITEMS>" it
  // stops at once, which leaves a length of 0 and so no pending tag.
  const size_t iName = ScanUntil_t(ec, "/> \n");
  if (ec.HasException()) return;
  xr_iPendingTag = iName;
  xr_ctPendingTag = xr_iNext - iName;
}

CString CXMLReader::ReadStartTag_t(CExceptionContext &ec) {
  ReadStartTagName_t(ec);
  if (ec.HasException()) return CString();
  return GetPendingTag();
}

void CXMLReader::ExpectStartTag_t(CExceptionContext &ec, const char *strName) {
  ReadStartTagName_t(ec);
  if (ec.HasException()) return;
  if (!IsText(xr_iPendingTag, xr_ctPendingTag, strName)) {
    Error_t(ec, "Expected '<%1>', but found '<%2>'.", strName, GetPendingTag());
  }
}

// A TRUE answer has already read the tag: it is now pending, and the caller goes on with its
// attributes or content, not with ExpectStartTag_t.
BOOL CXMLReader::PeekStartTag_t(CExceptionContext &ec, const char *strName) {
  const size_t iNext = xr_iNext;
  const INDEX iLine = xr_iLine;
  const size_t iPending = xr_iPendingTag, ctPending = xr_ctPendingTag;
  // A missing tag is an answer, not an error: read under a context of our own.
  CExceptionContext ecPeek(&ec);
  ReadStartTagName_t(ecPeek);
  if (!ecPeek.HasException() && IsText(xr_iPendingTag, xr_ctPendingTag, strName)) return TRUE;
  ecPeek.ClearException();
  // ReadStartTagName_t may have passed the parent's ">" and several lines before it failed, so all
  // four values go back together.
  xr_iNext = iNext;
  xr_iLine = iLine;
  xr_iPendingTag = iPending, xr_ctPendingTag = ctPending;
  return FALSE;
}

void CXMLReader::ExpectEndTag_t(CExceptionContext &ec, const char *strName) {
  if (xr_ctPendingTag > 0) {
    if (!IsText(xr_iPendingTag, xr_ctPendingTag, strName)) {
      Error_t(ec, "Expecting end of tag '<%1>', while inside tag '<%2>'.", strName, GetPendingTag());
      return;
    }
    SkipWhiteSpace_t(ec, FALSE);                       if (ec.HasException()) return;
    // What stands before ">" decides the form: "/" is an element without content, nothing is an
    // ordinary start tag whose end tag is read below, and anything else, such as an attribute the
    // caller did not read, is an error.
    const size_t iRead = ScanUntil_t(ec, ">");         if (ec.HasException()) return;
    const size_t ctRead = xr_iNext - iRead;
    if (IsText(iRead, ctRead, "/")) {
      Expect_t(ec, ">");                               if (ec.HasException()) return;
      SkipWhiteSpace_t(ec, FALSE);                     if (ec.HasException()) return;
      xr_ctPendingTag = 0;
      return;
    }
    if (ctRead > 0) {
      Error_t(ec, "Expected end of '<%1>' tag but found '<%2>'.", strName, TextAt(iRead, ctRead));
      return;
    }
    Expect_t(ec, ">");                                 if (ec.HasException()) return;
    xr_ctPendingTag = 0;
  }
  SkipWhiteSpace_t(ec, FALSE);                         if (ec.HasException()) return;
  Expect_t(ec, "</");                                  if (ec.HasException()) return;
  const size_t iFound = ScanUntil_t(ec, ">");          if (ec.HasException()) return;
  if (!IsText(iFound, xr_iNext - iFound, strName)) {
    Error_t(ec, "Expected '</%1>', but found '</%2>'.", strName, TextAt(iFound, xr_iNext - iFound));
    return;
  }
  Expect_t(ec, ">");                                   if (ec.HasException()) return;
  // The end of the input is accepted here, so the last element may end the file.
  SkipWhiteSpace_t(ec, FALSE);                         if (ec.HasException()) return;
  xr_ctPendingTag = 0;
}

// ---- entities and text elements

// The entities in the order they are replaced. No replacement makes or
// breaks another entity ("&" comes only from "&amp;", the last), so one pass
// from the left that replaces each where it stands gives the same text as
// replacing all of one entity after all of the one before.
static const struct {
  const char *xe_strName;  // after "&", with the ";"
  size_t xe_ctName;
  char xe_ch;
} _axeEntities[] = {{"lt;", 3, '<'}, {"gt;", 3, '>'}, {"quot;", 5, '"'}, {"apos;", 5, '\''}, {"amp;", 4, '&'}};

// Folds only A to Z and compares other bytes exactly; both texts must hold at least ct bytes
// unless they differ earlier.
static BOOL SameNoCaseASCII(const char *pch1, const char *pch2, size_t ct) {
  for (size_t i = 0; i < ct; i++) {
    char ch1 = pch1[i], ch2 = pch2[i];
    if (ch1 >= 'A' && ch1 <= 'Z') ch1 = (char)(ch1 - 'A' + 'a');
    if (ch2 >= 'A' && ch2 <= 'Z') ch2 = (char)(ch2 - 'A' + 'a');
    if (ch1 != ch2) return FALSE;
  }
  return TRUE;
}

CString xmlUnescape(const CString &str) {
  const char *pchText = str.ConstData();
  const char *pchAmp = strchr(pchText, '&');
  if (pchAmp == nullptr) return str;
  const size_t ctText = strlen(pchText);
  std::string strValue(pchText, (size_t)(pchAmp - pchText));
  for (size_t i = (size_t)(pchAmp - pchText); i < ctText;) {
    if (pchText[i] != '&') {
      strValue += pchText[i++];
      continue;
    }
    BOOL bReplaced = FALSE;
    for (const auto &xe : _axeEntities) {
      // The bound comes first so that a text ending in an unfinished name, such as "&am", is not
      // compared past its end.
      if (i + 1 + xe.xe_ctName <= ctText && SameNoCaseASCII(pchText + i + 1, xe.xe_strName, xe.xe_ctName)) {
        // The result is not searched again: "&amp;lt;" gives "&", i moves 5 bytes on to "lt;", and
        // the text becomes "&lt;", not "<".
        strValue += xe.xe_ch;
        i += 1 + xe.xe_ctName;
        bReplaced = TRUE;
        break;
      }
    }
    // An "&" that starts none of the five, as in "a & b" or "&#65;", stays in the text as written.
    if (!bReplaced) strValue += pchText[i++];
  }
  CString strResult;
  strResult.Assign(strValue.data(), (INDEX)strValue.size());
  return strResult;
}
