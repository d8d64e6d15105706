#include "Engine/Core/Cvars/CvarFile.h"
#include "Engine/Core/Cvars/CvarDefaults.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Core/Cvars/CvarTypes.h"
#include "Engine/Files/FileSystems/FilePaths.h"
#include "Engine/Files/Streams/TextFileIO.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Files/Stock/ResourceProxy.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/FileSystems/ScriptPaths.h"
#include "Engine/Files/FileSystems/WholeReads.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Platform/PlatformPrint.h"
#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_set>

// Console-variable files can hold secrets: readable by the user only.
#define CVAR_FILE_MODE 0600

static BOOL cvar_bStealthMode = FALSE;

void cvarSetStealthMode(BOOL bStealth) { cvar_bStealthMode = bStealth; }
BOOL cvarIsStealthMode(void) { return cvar_bStealthMode; }
// The plain print (Platform) prints nothing in the same stealth mode.
static const BOOL cvar_bStealthQueryRegistered = (sysSetStealthModeQuery(cvarIsStealthMode), TRUE);

CString cvarGetIniPath(const char *strProjectName) {
  return CString::PrintF("%1/%2.ini", filGetUserDataFolder(), strNonNull(strProjectName));
}

// ---- reading

// The engine's space class, and tabs, which hand-edited files hold.
static BOOL IsBlank(char ch) { return ch == '\t' || strIsSpace(ch); }

static const char *SkipSpace(const char *pch) {
  while (*pch != 0 && IsBlank(*pch)) pch++;
  return pch;
}

// A part of a text with white space trimmed from both ends.
static CString TrimmedPart(const char *pchStart, const char *pchEnd) {
  while (pchStart < pchEnd && IsBlank(*pchStart)) pchStart++;
  while (pchEnd > pchStart && IsBlank(pchEnd[-1])) pchEnd--;
  CString str;
  str.Assign(pchStart, (INDEX)(pchEnd - pchStart));
  return str;
}

// The line as it may appear in the log: the value of a secret is masked.
static BOOL IsNameChar(char ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_';
}

static CString LineForLog(const char *strLine, const char *strName) {
  if (cvarIsSecretName(strName)) return CString::PrintF("%1 = %2", strName, CVAR_SECRET_MASK);
  // A line that could not be read may have its name anywhere: every word
  // that names a secret hides the rest of the line.
  for (const char *pch = strLine; *pch != 0;) {
    if (!IsNameChar(*pch)) {
      pch++;
      continue;
    }
    const char *pchWord = pch;
    while (IsNameChar(*pch)) pch++;
    CString strWord;
    strWord.Assign(pchWord, (INDEX)(pch - pchWord));
    if (cvarIsSecretName(strWord)) {
      CString strShown;
      strShown.Assign(strLine, (INDEX)(pch - strLine));
      return strShown + " " CVAR_SECRET_MASK;
    }
  }
  return CString(strLine);
}

// Past blanks and UTF-8 signatures before a name: an editor's signature is
// no part of it, wherever a joined file left one.
static const char *SkipSignatures(const char *pch, const char *pchEnd) {
  for (;;) {
    while (pch < pchEnd && IsBlank(*pch)) pch++;
    if (pchEnd - pch < 3 || memcmp(pch, "\xEF\xBB\xBF", 3) != 0) return pch;
    pch += 3;
  }
}

// What an escape in a quoted value stands for, or null for no escape. Line
// breaks are escaped so that a value can never become a line of its own.
static const char *UnescapedChar(char chFirst, char chSecond) {
  if (chFirst != '\\') return nullptr;
  switch (chSecond) {
    case '"': return "\"";
    case '\\': return "\\";
    case 'n': return "\n";
    case 'r': return "\r";
    default: return nullptr;
  }
}

BOOL cvarParseLine(const char *strLine, CString &strName, CString &strValue, SLONG &slVersion) {
  strLine = strNonNull(strLine);
  strName.Clear();
  strValue.Clear();
  slVersion = 0;

  const char *pchEquals = strchr(strLine, '=');
  const char *pchValue;
  if (pchEquals == nullptr || pchEquals == strLine) {
    conWarning("cvar syntax error, '=' not found: %1\n", LineForLog(strLine, ""));
    pchValue = pchEquals != nullptr ? pchEquals + 1 : strLine;
  } else {
    strName = TrimmedPart(SkipSignatures(strLine, pchEquals), pchEquals);
    pchValue = pchEquals + 1;
  }
  const char *pch = SkipSpace(pchValue);

  if (*pch == '"') {
    // Escapes are read left to right, so "\\" before the closing quote is a
    // backslash and the quote still closes the value.
    CString strText;
    const char *pchScan = pch + 1;
    const char *pchRun = pchScan;
    for (;;) {
      if (*pchScan == 0) {
        conWarning("cvar syntax error, closing '\"' not found: %1\n", LineForLog(strLine, strName));
        strName.Clear();
        return FALSE;
      }
      if (*pchScan == '"') break;
      const char *strUnescaped = UnescapedChar(pchScan[0], pchScan[1]);
      if (strUnescaped != nullptr) {
        CString strRun;
        strRun.Assign(pchRun, (INDEX)(pchScan - pchRun));
        strText += strRun;
        strText += strUnescaped;
        pchScan += 2;
        pchRun = pchScan;
        continue;
      }
      pchScan++;
    }
    CString strRun;
    strRun.Assign(pchRun, (INDEX)(pchScan - pchRun));
    strText += strRun;
    strValue = CString::PrintF("\"%1\"", strText);
    pch = pchScan + 1;
  } else {
    const char *pchSemicolon = strchr(pch, ';');
    if (pchSemicolon == nullptr) {
      conWarning("cvar syntax error, ';' not found: %1\n", LineForLog(strLine, strName));
      strName.Clear();
      return FALSE;
    }
    // Blanks and tabs an editor left before the ";" are no part of it.
    strValue = TrimmedPart(pch, pchSemicolon);
    pch = pchSemicolon;
  }

  if (*pch == ';') pch++;
  const CString strRest = TrimmedPart(pch, pch + strlen(pch));
  if (!strRest.IsEmpty()) {
    SLONG slNote = 0;
    if (strScanF(strRest, "_(version=\"%1\")", &slNote) > 0) slVersion = slNote;
  }
  return !strName.IsEmpty() && !strValue.IsEmpty();
}

// Lines that assign nothing: blank ones, sections ("[General]"), and the
// comments that hand-edited files hold ("#", "//" or "--" first).
static BOOL IsSkippedLine(const char *strLine) {
  const char *pch = SkipSignatures(strLine, strLine + strlen(strLine));
  if (*pch == 0 || *pch == '#' || strncmp(pch, "//", 2) == 0 || strncmp(pch, "--", 2) == 0) return TRUE;
  return *pch == '[' && strchr(pch + 1, ']') != nullptr;
}

// Files that could not be read whole when loaded. Writing one of them would
// put defaults in place of what could not be read, so its settings are saved
// beside it instead (CVAR_KEPT_SUFFIX).
static CStaticStackArray<CString> &KeptFiles(void) {
  static CStaticStackArray<CString> astr;
  return astr;
}

static BOOL IsKeptFile(const char *strSystemPath) {
  const CStaticStackArray<CString> &astr = KeptFiles();
  for (INDEX i = 0; i < astr.Count(); i++) {
    if (strcmp(astr[i], strSystemPath) == 0) return TRUE;
  }
  return FALSE;
}

static void KeepFile(const char *strSystemPath) {
  if (!IsKeptFile(strSystemPath)) KeptFiles().Push() = strSystemPath;
}

static void AppendBytes(CExceptionContext &ec, void *pvSink, const void *pvData, SLONG slSize) {
  (void)ec;
  ((std::string *)pvSink)->append((const char *)pvData, (size_t)slSize);
}

BOOL cvarParseFile(const char *strPath) {
  strPath = strNonNull(strPath);
  const CString strSystemPath = filGetSystemPath(strPath);
  // Read as bytes: a damaged file is read line by line, not refused whole.
  std::string strData;
  CExceptionContext ec;
  filReadWholeFile_t(ec, strSystemPath, strPath, filGetWholeReadCeiling(FRK_SETTINGS), AppendBytes, &strData);
  BOOL bWhole = !ec.HasException();
  if (!bWhole) {
    conError("%1\n", ec.GetText());
    // What was read before the error may end inside a line.
    const size_t iBreak = strData.find_last_of("\r\n");
    strData.resize(iBreak == std::string::npos ? 0 : iBreak + 1);
  }
  size_t iPos = 0;
  // Room for every line at once: the list grows by a fixed step otherwise.
  cvarGetPendingAssignments().Reserve((INDEX)std::count(strData.begin(), strData.end(), '\n') + 1);
  INDEX iLine = 0;
  while (iPos < strData.size()) {
    size_t iEnd = strData.find_first_of("\r\n", iPos);
    if (iEnd == std::string::npos) iEnd = strData.size();
    // A UTF-8 signature (the file's, or a joined file's) is no part of a
    // line; one after blanks is skipped with them before a name.
    std::string strRaw = strData.substr(iPos, iEnd - iPos);
    if (strRaw.compare(0, 3, "\xEF\xBB\xBF") == 0) strRaw.erase(0, 3);
    // A carriage return and a line feed end one line.
    const size_t ctBreak = iEnd >= strData.size() ? 0 : strData.compare(iEnd, 2, "\r\n") == 0 ? 2 : 1;
    iPos = iEnd + ctBreak;
    iLine++;
    if (strRaw.find('\0') != std::string::npos) {
      conWarning("Line %1 of %2 holds a zero byte; skipped.\n", iLine, strPath);
      bWhole = FALSE;
      continue;
    }
    CString strLine;
    strLine.Assign(strRaw.data(), (INDEX)strRaw.size());
    if (IsSkippedLine(strLine)) continue;
    CString strName, strValue;
    SLONG slVersion = 0;
    if (cvarParseLine(strLine, strName, strValue, slVersion)) {
      cvarQueueAssignment(CVAR_PRIORITY_FILE, strName, strValue, slVersion);
    }
  }
  if (!bWhole) KeepFile(strSystemPath);
  return !ec.HasException();
}

BOOL cvarLoadFile(const char *strPath) {
  strPath = strNonNull(strPath);
  if (!filTextFileExists(filGetSystemPath(strPath))) {
    conLog("%1 does not exist, skipping cvar loading.\n", strPath);
    return FALSE;
  }
  conLog("Loading cvars from %1.\n", CString::PrintF("\"%1\"", strPath));
  // What could be read is applied even when the rest could not.
  const BOOL bRead = cvarParseFile(strPath);
  cvarApplyPendingAssignments();
  return bRead;
}

// ---- writing

static CString VersionNote(INDEX iVersion) {
  return iVersion > 0 ? CString::PrintF(" _(version=\"%1\")", iVersion) : CString();
}

static void AddLine(CStaticStackArray<SCvarLine> &acl, const char *strName, const char *strValue, INDEX iVersion) {
  SCvarLine &cl = acl.Push();
  cl.cl_idName = IDENT::FromString(strName);
  cl.cl_strLine = CString::PrintF("%1 = %2;%3\n", strName, strValue, VersionNote(iVersion));
}

CString cvarQuoteString(const char *strText) {
  CString strEscaped(strNonNull(strText));
  strEscaped.ReplaceAll("\\", "\\\\");
  strEscaped.ReplaceAll("\"", "\\\"");
  strEscaped.ReplaceAll("\n", "\\n");
  strEscaped.ReplaceAll("\r", "\\r");
  return CString::PrintF("\"%1\"", strEscaped);
}

// Floats are written so that they read back to the same value.
static CString FloatText(FLOAT fValue) {
  CString strText = CString::PrintF("%1", fValue);
  FLOAT fRead = 0.0f;
  if (strScanF(strText, "%1", &fRead) > 0 && memcmp(&fRead, &fValue, sizeof(FLOAT)) == 0) return strText;
  char achText[32];
  snprintf(achText, sizeof(achText), "%.9g", (double)fValue);
  return CString(achText);
}

void cvarWriteValue(const char *strName, INDEX iVersion, CDataType *pdt, const void *pvAddress,
                    CStaticStackArray<SCvarLine> &acl) {
  if (CODEGUARD_CHECK(pdt == nullptr || pvAddress == nullptr)) return;
  strName = strNonNull(strName);
  switch (pdt->dt_slKind) {
    case DTK_TYPEDEF: {
      CDataType *pdtTarget = static_cast<CDataType_Typedef *>(pdt)->dttd_dtlTarget.GetDataType();
      if (pdtTarget != nullptr && pdtTarget != pdt) cvarWriteValue(strName, iVersion, pdtTarget, pvAddress, acl);
      return;
    }
    case DTK_STRUCT: {
      const CDataType_Struct *pdts = static_cast<const CDataType_Struct *>(pdt);
      for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
        const CDataType_StructMember &stm = pdts->dtst_astmMembers[i];
        CDataType *pdtMember = stm.stm_dtlType.GetDataType();
        if ((stm.stm_ulFlags & MDF_NOTSAVEDORCOPIED) || stm.stm_slOffset < 0 || pdtMember == nullptr) continue;
        cvarWriteValue(CString::PrintF("%1.%2", strName, stm.stm_idName), iVersion, pdtMember,
                       (const UBYTE *)pvAddress + stm.stm_slOffset, acl);
      }
      return;
    }
    case DTK_ARRAY: {
      const CDataType_Array *pdta = static_cast<const CDataType_Array *>(pdt);
      CDataType *pdtElement = pdta->dta_dtlElement.GetDataType();
      const SLONG slElementSize = pdtElement != nullptr ? pdtElement->GetMemorySize() : 0;
      if (slElementSize <= 0) return;
      const SLONG ctElements = pdta->GetElementCount();
      for (SLONG i = 0; i < ctElements; i++) {
        cvarWriteValue(CString::PrintF("%1[%2]", strName, i), iVersion, pdtElement,
                       (const UBYTE *)pvAddress + (size_t)i * (size_t)slElementSize, acl);
      }
      return;
    }
    case DTK_SMARTPOINTER: {
      // By the file its resource comes from (a proxy's file name), else "".
      CSmartObject *pso = *(CSmartObject *const *)pvAddress;
      CString strFile;
      if (CResourceProxy *prp = dynamic_cast<CResourceProxy *>(pso)) {
        strFile = prp->rp_strFile;
      } else if (CResource *pres = dynamic_cast<CResource *>(pso)) {
        strFile = obGetOwningFileName(pres);
      }
      AddLine(acl, strName, cvarQuoteString(strFile), iVersion);
      return;
    }
    default: break;
  }
  const ECvarValueKind eKind = cvarGetValueKind(pdt);
  switch (eKind) {
    case CVK_UBYTE: case CVK_SBYTE: case CVK_UWORD: case CVK_SWORD:
    case CVK_ULONG: case CVK_SLONG: case CVK_ENUM:
      AddLine(acl, strName, CString::PrintF("%1", cvarReadInteger(eKind, pvAddress)), iVersion);
      return;
    case CVK_FLOAT: AddLine(acl, strName, FloatText(*(const FLOAT *)pvAddress), iVersion); return;
    case CVK_STRING: AddLine(acl, strName, cvarQuoteString(*(const CString *)pvAddress), iVersion); return;
    // DOUBLE, 64-bit values and identifiers get no line.
    default: return;
  }
}

// A pending value as a line holds it. A quoted value was unescaped when read,
// so it is escaped again; any other value that a line could not hold as it
// stands (a ";" or a line break, from the command line) is quoted.
static CString PendingValueText(const CString &strValue) {
  const INDEX ctLength = strValue.Length();
  if (ctLength >= 2 && strValue.GetChar(0) == '"' && strValue.GetChar(ctLength - 1) == '"') {
    return cvarQuoteString(strMid(strValue, 1, ctLength - 2));
  }
  if (strValue.IsEmpty() || strpbrk(strValue, ";\r\n") != nullptr) return cvarQuoteString(strValue);
  return strValue;
}

static bool LessLineByName(const SCvarLine &cl1, const SCvarLine &cl2) {
  return strCompareNoCase(cl1.cl_idName.GetName(), cl2.cl_idName.GetName()) < 0;
}

static bool LessAssignmentByName(const SCvarAssignment &ca1, const SCvarAssignment &ca2) {
  return strCompareNoCase(ca1.ca_idName.GetName(), ca2.ca_idName.GetName()) < 0;
}

static BOOL IsWindowlessMode(void) {
  const CDeclaredGlobal *pdg = mdFindGlobal("wnd_bWindowlessMode");
  if (pdg == nullptr || pdg->dg_pvAddress == nullptr) return FALSE;
  const ECvarValueKind eKind = cvarGetValueKind(pdg->dg_dtlType.GetDataType());
  return (eKind == CVK_SLONG || eKind == CVK_ULONG) && *(const SLONG *)pdg->dg_pvAddress != 0;
}

BOOL cvarSaveToFile(const char *strPath, BOOL bOnlySaved) {
  strPath = strNonNull(strPath);
  if (cvar_bStealthMode) {
    conLog("Ignoring save cvars request because application is running in strealth mode.\n");
    return FALSE;
  }
  if (IsWindowlessMode()) {
    conLog("Ignoring save cvars request because application is running in windowless mode.\n");
    return FALSE;
  }

  CStaticStackArray<SCvarLine> acl;
  acl.SetAllocationStep(16);
  CStaticStackArray<CDeclaredGlobal *> &apdg = GetDeclaredGlobals();
  // Room for every line at once: the list grows by a fixed step otherwise.
  acl.Reserve(apdg.Count() + cvarGetPendingAssignments().Count());
  for (INDEX i = 0; i < apdg.Count(); i++) {
    const CDeclaredGlobal *pdg = apdg[i];
    if (pdg == nullptr || pdg->dg_pvAddress == nullptr) continue;
    CDataType *pdt = pdg->dg_dtlType.GetDataType();
    if (pdt == nullptr) continue;
    BOOL bTake;
    if (bOnlySaved) {
      bTake = (pdg->dg_ulFlags & MDGF_SAVED) != 0 && pdt->dt_slKind != DTK_FUNCTION;
    } else {
      // A secret would sit in clear in a shared folder.
      bTake = (pdg->dg_ulFlags & MDGF_CONSOLEVAR) != 0 && pdt->dt_slKind != DTK_FUNCTION &&
              cvarGetStructType(pdt) == nullptr && !cvarIsSecret(pdg);
    }
    if (bTake) cvarWriteValue(pdg->dg_idName.GetName(), cvarGetVersion(pdg), pdt, pdg->dg_pvAddress, acl);
  }

  // Values of variables not declared in this run (a module not loaded) are
  // kept for the runs that declare them.
  CStaticStackArray<SCvarAssignment> &acaPending = cvarGetPendingAssignments();
  CStaticStackArray<SCvarAssignment> &acaApplied = cvarGetAppliedAssignments();
  if (acaPending.Count() > 0) {
    std::stable_sort(&acaPending[0], &acaPending[0] + acaPending.Count(), LessAssignmentByName);
  }
  // Names already written or applied, looked up by their interned text so
  // that saving stays linear in the number of lines.
  std::unordered_set<const char *> setTaken;
  for (INDEX i = 0; i < acaApplied.Count(); i++) setTaken.insert(acaApplied[i].ca_idName.GetName());
  for (INDEX i = 0; i < acl.Count(); i++) setTaken.insert(acl[i].cl_idName.GetName());
  for (INDEX i = 0; i < acaPending.Count(); i++) {
    const SCvarAssignment &ca = acaPending[i];
    if (ca.ca_idName.IsEmpty() || !setTaken.insert(ca.ca_idName.GetName()).second) continue;
    AddLine(acl, ca.ca_idName.GetName(), PendingValueText(ca.ca_strValue), ca.ca_slVersion > 0 ? ca.ca_slVersion : 0);
  }
  if (acl.Count() > 0) std::stable_sort(&acl[0], &acl[0] + acl.Count(), LessLineByName);

  std::string strText;
  for (INDEX i = 0; i < acl.Count(); i++) strText += acl[i].cl_strLine.ConstData();
  CString strSystemPath = filGetSystemPath(strPath);
  if (IsKeptFile(strSystemPath)) {
    const CString strBeside = strSystemPath + CVAR_KEPT_SUFFIX;
    conWarning("%1 could not be read whole, so it is left as it is; the settings are saved to %2.\n", strPath,
               strBeside);
    strSystemPath = strBeside;
  }
  conLog("Saving cvars to %1.\n", CString::PrintF("\"%1\"", strPath));
  CExceptionContext ec;
  filWriteTextFileReplacing_t(ec, strSystemPath, strText.c_str(), CVAR_FILE_MODE);
  if (ec.HasException()) {
    conError("%1\n", ec.GetText());
    return FALSE;
  }
  return TRUE;
}

BOOL cvarSaveIni(const char *strPath) { return cvarSaveToFile(strPath, TRUE); }

// Settings files that scripts name are the user's own: never a file of the
// installation, which a setting file written over could replace.
BOOL cvarLoadFromScript(const char *strPath) { return filCheckUserFilePath(strPath) && cvarLoadFile(strPath); }
BOOL cvarSaveFromScript(const char *strPath) { return filCheckUserFilePath(strPath) && cvarSaveIni(strPath); }

void cvarSaveRecentAndReset(void) {
  cvarSaveToFile(CVAR_RECENT_FILE, FALSE);
  // Secrets are not in the file, so resetting them would lose them for good.
  CStaticStackArray<CDeclaredGlobal *> &apdg = GetDeclaredGlobals();
  for (INDEX i = 0; i < apdg.Count(); i++) {
    if (cvarIsConsoleVariable(apdg[i]) && !cvarIsSecret(apdg[i])) cvarRestoreDefaultValue(apdg[i]);
  }
}

void cvarRestoreRecent(void) {
  if (filTextFileExists(filGetSystemPath(CVAR_RECENT_FILE))) {
    cvarLoadFile(CVAR_RECENT_FILE);
  } else {
    conInfo("No recent console variables.\n");
  }
}
