#include "Engine/Graphics/Shader/Programs/IncludeHandler.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include <cstring>
#include <zlib.h>

namespace {

BOOL IsIncludeBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r'; }

// The name of an include line ("#include <name>" or "#include "name"", blanks
// allowed around the "#" and a comment after it), or FALSE when the line is
// none.
BOOL ParseIncludeLine(const char *pchLine, const char *pchEnd, std::string &strName) {
  const char *pch = pchLine;
  while (pch < pchEnd && IsIncludeBlank(*pch)) pch++;
  if (pch == pchEnd || *pch != '#') return FALSE;
  pch++;
  while (pch < pchEnd && IsIncludeBlank(*pch)) pch++;
  static const char strDirective[] = "include";
  const size_t ctDirective = sizeof(strDirective) - 1;
  if ((size_t)(pchEnd - pch) < ctDirective || strncmp(pch, strDirective, ctDirective) != 0) return FALSE;
  pch += ctDirective;
  while (pch < pchEnd && IsIncludeBlank(*pch)) pch++;
  if (pch == pchEnd || (*pch != '<' && *pch != '"')) return FALSE;
  const char chClose = *pch == '<' ? '>' : '"';
  const char *pchName = ++pch;
  while (pch < pchEnd && *pch != chClose) pch++;
  if (pch == pchEnd) return FALSE;
  strName.assign(pchName, (size_t)(pch - pchName));
  for (pch++; pch < pchEnd && IsIncludeBlank(*pch); pch++) {}
  return pch == pchEnd || (pchEnd - pch >= 2 && pch[0] == '/' && (pch[1] == '/' || pch[1] == '*'));
}

}  // namespace

CString CIncludeHandler::Expand(const char *strSource) {
  ih_strOut.clear();
  ih_strList.clear();
  ih_ulIncludeCRC = 0;
  ih_ctOpened = 0;
  ih_bFailed = FALSE;
  // The text may follow a prelude and macro lines: its own lines count from 1.
  Append("#line 1 0\n", 10);
  ExpandText(strNonNull(strSource), 0, 0);
  ih_strIncludeList = ih_strList.c_str();
  const CString strResult = ih_strOut.c_str();
  ih_strOut.clear();
  ih_strOut.shrink_to_fit();
  ih_strList.clear();
  ih_strList.shrink_to_fit();
  return strResult;
}

BOOL CIncludeHandler::ExpandText(const char *strText, INDEX iString, INDEX iDepth) {
  const char *pch = strText;
  // Lines are found within the known end: searching the rest of the text
  // for each line would be quadratic where string calls check the whole text.
  const char *pchTextEnd = strText + strlen(strText);
  INDEX iLine = 1;
  std::string strName;
  while (pch < pchTextEnd) {
    const char *pchFeed = (const char *)memchr(pch, '\n', (size_t)(pchTextEnd - pch));
    const char *pchEnd = pchFeed != nullptr ? pchFeed : pchTextEnd;
    const char *pchNext = pchFeed != nullptr ? pchFeed + 1 : pchEnd;
    if (!ParseIncludeLine(pch, pchEnd, strName)) {
      if (!Append(pch, (size_t)(pchNext - pch))) return FALSE;
    } else {
      if (iDepth >= SHA_MAX_INCLUDE_DEPTH) return Stop("Includes nest deeper than 16 levels", strName.c_str());
      const CString strInclude = Open(strName.c_str());
      char achLine[48];
      snprintf(achLine, sizeof(achLine), "#line 1 %d\n", (int)ih_ctOpened);
      if (!Append(achLine, strlen(achLine))) return FALSE;
      if (!ExpandText(strInclude, ih_ctOpened, iDepth + 1)) return FALSE;
      // Back in this text, at the line after the include.
      snprintf(achLine, sizeof(achLine), "#line %d %d\n", (int)iLine + 1, (int)iString);
      if (!Append(achLine, strlen(achLine))) return FALSE;
    }
    pch = pchNext;
    iLine++;
  }
  // A last line without its feed: the next text starts on a line of its own.
  if (pch != strText && pch[-1] != '\n') return Append("\n", 1);
  return TRUE;
}

CString CIncludeHandler::Open(const char *strName) {
  ih_strList += strName;
  ih_strList += '\n';
  ih_ctOpened++;
  CExceptionContext ec;
  CString strText = shaGetSourceText(ec, strName);
  if (ec.HasException()) {
    conError("%1\n", ec.GetText());
    strText.Clear();
  }
  ih_ulIncludeCRC = crc32(ih_ulIncludeCRC, (const Bytef *)strText.ConstData(), (uInt)strText.Length());
  return strText;
}

BOOL CIncludeHandler::Append(const char *pch, size_t ct) {
  if (ih_strOut.size() + ct > SHA_MAX_EXPANDED_TEXT) return Stop("Program text grows past 4 MiB", "");
  ih_strOut.append(pch, ct);
  return TRUE;
}

BOOL CIncludeHandler::Stop(const char *strReason, const char *strName) {
  ih_bFailed = TRUE;
  if (strName[0] != 0) {
    conError("CIncludeHandler::Expand(): %1 at \"%2\".\n", strReason, strName);
  } else {
    conError("CIncludeHandler::Expand(): %1.\n", strReason);
  }
  if (!ih_strOut.empty() && ih_strOut.back() != '\n') ih_strOut += '\n';
  ih_strOut += "#error ";
  ih_strOut += strReason;
  ih_strOut += '\n';
  return FALSE;
}
