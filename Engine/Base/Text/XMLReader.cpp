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
  const CString strDescription = xr_ptiInput != nullptr ? xr_ptiInput->GetDescription() : CString();
  ec.SetErrorF("%1(%2): %3", strDescription, xr_iLine, strMessage);
}

char CXMLReader::ReadChar_t(CExceptionContext &ec) {
  char ch = 0;
  if (xr_ptiInput->IsAtEOF()) {
    Error_t(ec, "Unexpected end of file.");
    return 0;
  }
  xr_ptiInput->ReadChar_t(ec, ch);
  if (ec.HasException()) return 0;
  if (ch == '\n') xr_iLine++;
  return ch;
}

char CXMLReader::PeekChar_t(CExceptionContext &ec) {
  char ch = 0;
  if (xr_ptiInput->IsAtEOF()) {
    Error_t(ec, "Unexpected end of file.");
    return 0;
  }
  xr_ptiInput->PeekChar_t(ec, ch);
  return ch;
}

void CXMLReader::SkipWhiteSpace_t(CExceptionContext &ec, BOOL bRequired) {
  BOOL bFirst = TRUE;
  // The end of the input ends white space without an error.
  while (!xr_ptiInput->IsAtEOF()) {
    const char ch = PeekChar_t(ec);
    if (ec.HasException()) return;
    if (!IsXMLSpace(ch)) {
      if (bFirst && bRequired) {
        char ach[2] = {ch, 0};
        Error_t(ec, "Expected whitespace, but found '%1'.", CString(ach));
      }
      return;
    }
    ReadChar_t(ec);
    bFirst = FALSE;
  }
  if (bFirst && bRequired) Error_t(ec, "Expected whitespace, but found '%1'.", CString());
}

void CXMLReader::Expect_t(CExceptionContext &ec, const char *strText) {
  for (const char *pch = strText; *pch != 0; pch++) {
    if (xr_ptiInput->IsAtEOF()) {
      Error_t(ec, "Expected '%1', but found '%2'.", strText, CString());
      return;
    }
    const char ch = ReadChar_t(ec);
    if (ec.HasException()) return;
    if (ch != *pch) {
      char ach[2] = {ch, 0};
      Error_t(ec, "Expected '%1', but found '%2'.", strText, CString(ach));
      return;
    }
  }
}

CString CXMLReader::ReadUntil_t(CExceptionContext &ec, const char *strStopChars) {
  std::string str;
  for (;;) {
    const char ch = PeekChar_t(ec);
    if (ec.HasException()) return CString();
    if (ch != 0 && strchr(strStopChars, ch) != nullptr) break;
    ReadChar_t(ec);
    if (ec.HasException()) return CString();
    str += ch;
  }
  CString strResult;
  strResult.Assign(str.data(), (INDEX)str.size());
  return strResult;
}

CString CXMLReader::ReadQuoted_t(CExceptionContext &ec) {
  Expect_t(ec, "\"");
  if (ec.HasException()) return CString();
  const CString strValue = ReadUntil_t(ec, "\"\n");
  if (ec.HasException()) return CString();
  Expect_t(ec, "\"");
  if (ec.HasException()) return CString();
  return xmlUnescape(strValue);
}

CString CXMLReader::ReadAttribute_t(CExceptionContext &ec, const char *strName) {
  SkipWhiteSpace_t(ec, TRUE);                          if (ec.HasException()) return CString();
  Expect_t(ec, CString::PrintF("%1=", strName));       if (ec.HasException()) return CString();
  return ReadQuoted_t(ec);
}

void CXMLReader::Open_t(CExceptionContext &ec, CTextInput &ti) {
  xr_ptiInput = &ti;
  xr_iLine = 1;
  xr_strPendingTag.Clear();
  SkipWhiteSpace_t(ec, FALSE);                           if (ec.HasException()) return;
  Expect_t(ec, "<?xml");                                 if (ec.HasException()) return;
  SkipWhiteSpace_t(ec, TRUE);                            if (ec.HasException()) return;
  Expect_t(ec, "version=");                              if (ec.HasException()) return;
  ReadQuoted_t(ec);                                      if (ec.HasException()) return;
  SkipWhiteSpace_t(ec, TRUE);                            if (ec.HasException()) return;
  Expect_t(ec, "encoding=");                             if (ec.HasException()) return;
  const CString strEncoding = ReadQuoted_t(ec);          if (ec.HasException()) return;
  SkipWhiteSpace_t(ec, FALSE);                           if (ec.HasException()) return;
  Expect_t(ec, "?>");                                    if (ec.HasException()) return;
  if (strCompareNoCase(strEncoding, "UTF-8") != 0) {
    conWarning("%1(%2): Wrong encoding. Using %3 instead of UTF-8. This may cause invalid characters to be loaded.\n",
               ti.GetDescription(), xr_iLine, strEncoding);
  }
}

CString CXMLReader::ReadStartTag_t(CExceptionContext &ec) {
  if (!xr_strPendingTag.IsEmpty()) {
    SkipWhiteSpace_t(ec, FALSE);  if (ec.HasException()) return CString();
    Expect_t(ec, ">");            if (ec.HasException()) return CString();
  }
  SkipWhiteSpace_t(ec, FALSE);    if (ec.HasException()) return CString();
  Expect_t(ec, "<");              if (ec.HasException()) return CString();
  const CString strName = ReadUntil_t(ec, "/> \n");
  if (ec.HasException()) return CString();
  xr_strPendingTag = strName;
  return strName;
}

void CXMLReader::ExpectStartTag_t(CExceptionContext &ec, const char *strName) {
  const CString strFound = ReadStartTag_t(ec);
  if (ec.HasException()) return;
  if (strcmp(strFound, strName) != 0) Error_t(ec, "Expected '<%1>', but found '<%2>'.", strName, strFound);
}

BOOL CXMLReader::PeekStartTag_t(CExceptionContext &ec, const char *strName) {
  const SLONG slPos = xr_ptiInput->GetPos();
  const INDEX iLine = xr_iLine;
  const CString strPending = xr_strPendingTag;
  // A missing tag is an answer, not an error: read under a context of our own.
  CExceptionContext ecPeek(&ec);
  const CString strFound = ReadStartTag_t(ecPeek);
  if (!ecPeek.HasException() && strcmp(strFound, strName) == 0) return TRUE;
  ecPeek.ClearException();
  xr_ptiInput->SetPos_t(ec, slPos);
  xr_iLine = iLine;
  xr_strPendingTag = strPending;
  return FALSE;
}

void CXMLReader::ExpectEndTag_t(CExceptionContext &ec, const char *strName) {
  if (!xr_strPendingTag.IsEmpty()) {
    if (strcmp(xr_strPendingTag, strName) != 0) {
      Error_t(ec, "Expecting end of tag '<%1>', while inside tag '<%2>'.", strName, xr_strPendingTag);
      return;
    }
    SkipWhiteSpace_t(ec, FALSE);                       if (ec.HasException()) return;
    const CString strRead = ReadUntil_t(ec, ">");      if (ec.HasException()) return;
    if (strcmp(strRead, "/") == 0) {
      Expect_t(ec, ">");                               if (ec.HasException()) return;
      SkipWhiteSpace_t(ec, FALSE);                     if (ec.HasException()) return;
      xr_strPendingTag.Clear();
      return;
    }
    if (!strRead.IsEmpty()) {
      Error_t(ec, "Expected end of '<%1>' tag but found '<%2>'.", strName, strRead);
      return;
    }
    Expect_t(ec, ">");                                 if (ec.HasException()) return;
    xr_strPendingTag.Clear();
  }
  SkipWhiteSpace_t(ec, FALSE);                         if (ec.HasException()) return;
  Expect_t(ec, "</");                                  if (ec.HasException()) return;
  const CString strFound = ReadUntil_t(ec, ">");       if (ec.HasException()) return;
  if (strcmp(strFound, strName) != 0) {
    Error_t(ec, "Expected '</%1>', but found '</%2>'.", strName, strFound);
    return;
  }
  Expect_t(ec, ">");                                   if (ec.HasException()) return;
  SkipWhiteSpace_t(ec, FALSE);                         if (ec.HasException()) return;
  xr_strPendingTag.Clear();
}

// ---- entities and text elements

static BOOL SameNoCaseASCII(const char *pch1, const char *pch2, size_t ct) {
  for (size_t i = 0; i < ct; i++) {
    char ch1 = pch1[i], ch2 = pch2[i];
    if (ch1 >= 'A' && ch1 <= 'Z') ch1 = (char)(ch1 - 'A' + 'a');
    if (ch2 >= 'A' && ch2 <= 'Z') ch2 = (char)(ch2 - 'A' + 'a');
    if (ch1 != ch2) return FALSE;
  }
  return TRUE;
}

static void ReplaceAllNoCase(std::string &str, const char *strOld, const char *strNew) {
  const size_t ctOld = strlen(strOld);
  const size_t ctNew = strlen(strNew);
  size_t iPos = 0;
  while (iPos + ctOld <= str.size()) {
    if (SameNoCaseASCII(str.c_str() + iPos, strOld, ctOld)) {
      str.replace(iPos, ctOld, strNew);
      iPos += ctNew;
    } else {
      iPos++;
    }
  }
}

CString xmlUnescape(const CString &str) {
  std::string strValue(str.ConstData());
  ReplaceAllNoCase(strValue, "&lt;", "<");
  ReplaceAllNoCase(strValue, "&gt;", ">");
  ReplaceAllNoCase(strValue, "&quot;", "\"");
  ReplaceAllNoCase(strValue, "&apos;", "'");
  ReplaceAllNoCase(strValue, "&amp;", "&");
  CString strResult;
  strResult.Assign(strValue.data(), (INDEX)strValue.size());
  return strResult;
}
