#include "Engine/Core/Startup/CommandLine.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Platform/PlatformStack.h"
#include <cstring>
#include <string>

CCommandLine sys_clArguments;
static CString sys_strRawCommandLine;
static CString sys_strProgramPath;

// Where a text of more than CMD_MAXLENGTH bytes is cut: at most CMD_MAXLENGTH,
// never inside a UTF-8 sequence.
static INDEX GetCutLength(const char *strText) {
  INDEX ct = 0;
  while (ct <= CMD_MAXLENGTH && strText[ct] != 0) ct++;
  if (ct <= CMD_MAXLENGTH) return ct;
  ct = CMD_MAXLENGTH;
  // The first byte left out continues a sequence: leave out its start too.
  while (ct > 0 && ((UBYTE)strText[ct] & 0xC0) == 0x80) ct--;
  return ct;
}

// Reads the next argument of a text with no limits and moves past it and the
// separator that ends it; false at the end of the text. The same rules as
// Split, which also bounds what it stores.
static BOOL NextWholeArgument(const char *&pchRead, std::string &strArgument) {
  strArgument.clear();
  while (strIsSpace(*pchRead)) pchRead++;
  if (*pchRead == 0) return FALSE;
  if (*pchRead == '"') {
    pchRead++;
    while (*pchRead != 0 && *pchRead != '"') strArgument += *pchRead++;
    if (*pchRead == '"') pchRead++;
  } else {
    while (*pchRead != 0 && *pchRead != '"' && !strIsSpace(*pchRead)) strArgument += *pchRead++;
    if (*pchRead != 0) pchRead++;
  }
  return TRUE;
}

void CCommandLine::Split(const char *strCommandLine) {
  memset(cl_apchArguments, 0, sizeof(cl_apchArguments));
  memset(cl_achArgumentText, 0, sizeof(cl_achArgumentText));
  char achCopy[CMD_MAXLENGTH + 1] = {};
  const INDEX ctCut = strCommandLine != nullptr ? GetCutLength(strCommandLine) : 0;
  if (strCommandLine != nullptr) memcpy(achCopy, strCommandLine, (size_t)ctCut);
  cl_ctIgnored = 0;

  cl_ctArguments = 1;
  const char *pchRead = achCopy;
  char *pchWrite = cl_achArgumentText;
  char *const pchWriteEnd = cl_achArgumentText + sizeof(cl_achArgumentText) - 1;
  for (;;) {
    while (strIsSpace(*pchRead)) pchRead++;
    if (*pchRead == 0) break;
    cl_apchArguments[cl_ctArguments++] = pchWrite;
    if (*pchRead == '"') {
      pchRead++;
      while (*pchRead != 0 && *pchRead != '"' && pchWrite < pchWriteEnd) *pchWrite++ = *pchRead++;
      if (*pchRead == '"') pchRead++;
    } else {
      while (*pchRead != 0 && *pchRead != '"' && !strIsSpace(*pchRead) && pchWrite < pchWriteEnd) {
        *pchWrite++ = *pchRead++;
      }
      // The blank or quote that ends the argument belongs to it: a quote here
      // opens nothing.
      if (*pchRead != 0) pchRead++;
    }
    *pchWrite++ = 0;
    if (cl_ctArguments >= CMD_MAXENTRIES || pchWrite > pchWriteEnd) break;
  }
  // What the limits left out: arguments past the last one kept, and that one
  // too when the cut ended inside it.
  const INDEX ctKept = cl_ctArguments - 1;
  if (strCommandLine == nullptr || (strCommandLine[ctCut] == 0 && ctKept < CMD_MAXENTRIES - 1)) return;
  const char *pchWhole = strCommandLine;
  std::string strArgument, strLastKept;
  INDEX ctAll = 0;
  while (NextWholeArgument(pchWhole, strArgument)) {
    if (++ctAll == ctKept) strLastKept = strArgument;
  }
  cl_ctIgnored = ctAll - ctKept;
  if (ctKept > 0 && strLastKept != cl_apchArguments[ctKept]) cl_ctIgnored++;
}

INDEX CCommandLine::FindAssignment(INDEX iArgument, CString &strName, CString &strValue) const {
  if (iArgument < 1) iArgument = 1;
  for (; iArgument < cl_ctArguments; iArgument++) {
    const char *strArgument = cl_apchArguments[iArgument];
    if (strArgument == nullptr || strArgument[0] != '+') continue;
    strName = strArgument + 1;
    // A trailing "+name" assigns the empty text.
    strValue = iArgument + 1 < cl_ctArguments ? CString(cl_apchArguments[iArgument + 1]) : CString();
    return iArgument;
  }
  strName.Clear();
  strValue.Clear();
  return cl_ctArguments;
}

CString CCommandLine::GetArgument(INDEX iArgument) const {
  if (iArgument < 0 || iArgument >= cl_ctArguments) return CString();
  if (iArgument == 0) return filGetExecutablePath();
  return CString(cl_apchArguments[iArgument]);
}

void sysSplitCommandLine(const char *strCommandLine) { sys_clArguments.Split(strCommandLine); }

void sysSetCommandLine(const char *strCommandLine) {
  sys_strRawCommandLine = strNonNull(strCommandLine);
  sysSplitCommandLine(strCommandLine);
  // Paths are bytes here and kept as the system gives them.
  char achPath[4096];
  pltGetExecutablePath(achPath, sizeof(achPath));
  sys_strProgramPath = achPath;
}

// An argument as the log shows it: line breaks (a quoted argument can hold
// both kinds) are written escaped, so no argument fakes a log line.
static CString EscapedForLog(const CString &strArgument) {
  CString str(strArgument);
  str.ReplaceAll("\r", "\\r");
  str.ReplaceAll("\n", "\\n");
  return str;
}

const CString &sysGetRawCommandLine(void) { return sys_strRawCommandLine; }
const CString &sysGetProgramPath(void) { return sys_strProgramPath; }
INDEX sysGetArgumentCount(void) { return sys_clArguments.cl_ctArguments; }
CString sysGetArgument(INDEX iArgument) { return sys_clArguments.GetArgument(iArgument); }

CString sysFormatCommandLogLine(void) {
  const CCommandLine &cl = sys_clArguments;
  // The values that the assignment pass gives to secrets, by index.
  CStaticStackArray<INDEX> aiMasked;
  CString strName, strValue;
  for (INDEX i = 1; (i = cl.FindAssignment(i, strName, strValue)) < cl.cl_ctArguments; i += 2) {
    if (i + 1 < cl.cl_ctArguments && cvarIsSecretName(strName)) aiMasked.Push(i + 1);
  }
  CString strLine("Command: ");
  INDEX iMasked = 0;
  for (INDEX i = 0; i < cl.cl_ctArguments; i++) {
    if (iMasked < aiMasked.Count() && aiMasked[iMasked] == i) {
      strLine += " " CVAR_SECRET_MASK;
      iMasked++;
      continue;
    }
    strLine += CString::PrintF(" %1", EscapedForLog(cl.GetArgument(i)));
  }
  strLine += "\n";
  return strLine;
}

CString sysFormatIgnoredArgumentsLine(void) {
  if (sys_clArguments.cl_ctIgnored <= 0) return CString();
  return CString::PrintF("%1 command-line arguments ignored: at most %2 arguments in %3 characters are read.\n",
                         sys_clArguments.cl_ctIgnored, CMD_MAXENTRIES - 1, CMD_MAXLENGTH);
}

// What an argument adds to the line: its bytes without quotes, and whether it
// must be quoted.
static INDEX MeasureArgument(const char *strArgument, BOOL &bQuote, BOOL &bHadQuotes) {
  INDEX ct = 0;
  bQuote = strArgument[0] == 0;
  bHadQuotes = FALSE;
  for (const char *pch = strArgument; *pch != 0; pch++) {
    if (*pch == '"') {
      bHadQuotes = TRUE;
      continue;
    }
    if (strIsSpace(*pch)) bQuote = TRUE;
    ct++;
  }
  // A text of quotes alone must still give an (empty) argument.
  if (ct == 0) bQuote = TRUE;
  return ct;
}

CString sysBuildCommandLine(INDEX ctArguments, const char *const *astrArguments) {
  CString strLine;
  if (astrArguments == nullptr || ctArguments <= 1) return strLine;

  // Measured first and built in one block: argument vectors can be long.
  const UQUAD uqLimit = 0x7FFFFFF0ULL;
  UQUAD uqLength = 0;
  INDEX ctTaken = 1;
  for (; ctTaken < ctArguments && astrArguments[ctTaken] != nullptr; ctTaken++) {
    BOOL bQuote, bHadQuotes;
    UQUAD uqAdd = (UQUAD)MeasureArgument(astrArguments[ctTaken], bQuote, bHadQuotes);
    if (bQuote) uqAdd += 2;
    if (ctTaken > 1) uqAdd++;
    if (uqLength + uqAdd > uqLimit) break;
    uqLength += uqAdd;
    if (bHadQuotes) {
      conWarning("sysBuildCommandLine(): Double quotes removed from argument %1.\n", ctTaken);
    }
  }
  if (uqLength == 0) return strLine;

  strLine.str_pchText = strReallocBuffer(strLine.str_pchText, (INDEX)uqLength);
  char *pch = strLine.str_pchText;
  for (INDEX i = 1; i < ctTaken; i++) {
    BOOL bQuote, bHadQuotes;
    MeasureArgument(astrArguments[i], bQuote, bHadQuotes);
    if (i > 1) *pch++ = ' ';
    if (bQuote) *pch++ = '"';
    for (const char *pchArg = astrArguments[i]; *pchArg != 0; pchArg++) {
      if (*pchArg != '"') *pch++ = *pchArg;
    }
    if (bQuote) *pch++ = '"';
  }
  *pch = 0;
  return strLine;
}
