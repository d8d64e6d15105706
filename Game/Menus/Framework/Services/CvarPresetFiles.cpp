/*
 * Reads assignment lines from a file and either collects them, compares them with the current
 * console variables or runs them. One walker opens the file, picks the lines with "=" and hands
 * each to a visitor, so the three file functions differ only in what they do per line. The list
 * functions work on records already read: they refresh, run or compare them. Comparisons go
 * through numbers, while running goes through the main console.
 */
#include "Game/Menus/Framework/Services/CvarPresetFiles.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "ScriptLua/Interface/ScriptInterface.h"
#include <cmath>
#include <cstring>

namespace {

// Console lines from menus print what they return and fail quietly.
constexpr ULONG _ulPresetLineFlags = SCR_RUN_PRINTRESULTS | SCR_RUN_SILENT;

// Calls the visitor with each line of the file that holds "="; an error
// (the file cannot be opened, a read fails) is logged and ends the walk.
template<class Visitor> void CpfForEachAssignmentLine(const char *strFile, Visitor visit) {
  CExceptionContext ec;
  CStream strm;
  strm.Open_t(ec, strNonNull(strFile), "rU");
  // Otherwise the mark would become part of the first line's variable name.
  if (!ec.HasException()) strm.SkipUTF8Mark_t(ec);
  while (!ec.HasException() && !strm.IsAtEOF()) {
    const CString strLine = strm.ReadLine_t(ec);
    // A line whose read failed is not visited; the lines before it already were.
    if (ec.HasException()) break;
    if (strchr(strLine.ConstData(), '=') != nullptr) visit(strLine);
  }
  if (ec.HasException()) conError("%1\n", ec.GetText());
}

// The name before the first "=" and the value after it without its last
// character, both trimmed.
void CpfSplitAssignment(const CString &strLine, CString &strName, CString &strValue) {
  // The line must hold "=", which the walker ensures. For "a = 12;" the sign is at 2 of 7
  // characters: the left 2 trim to "a", the right 4 are " 12;", which lose the ";" and trim to
  // "12".
  const INDEX iEquals = (INDEX)(strchr(strLine.ConstData(), '=') - strLine.ConstData());
  strName = strLine.Left(iEquals);
  strName.Trim();
  strValue = strLine.Right(strLine.Length() - iEquals - 1);
  // Cut before the trim, so the ";" must be the very last character of the line.
  strValue.RemoveRight(1);
  strValue.Trim();
}

FLOAT CpfReadNumber(const char *strText) {
  FLOAT f = 0.0f;
  // Puts the result back to 0 when the scan fails.
  if (strScanF(strNonNull(strText), "%1", &f) < 0) f = 0.0f;
  return f;
}

BOOL CpfDiffers(const char *strA, const char *strB) {
  // Comparing numbers makes "1" and "1.00" equal, and the tolerance absorbs rounding. Two texts
  // that are not numbers both read as 0 and count as equal.
  return std::fabs(CpfReadNumber(strA) - CpfReadNumber(strB)) > 0.00001f;
}

CString CpfCurrentValue(const char *strName) {
  // The default is fetched only because the call returns both.
  CString strCurrent, strDefault;
  cvarGetValues(strName, strCurrent, strDefault);
  return strCurrent;
}

void CpfRunLine(const char *strLine) {
  CScriptInterface *psi = conGetMainConsole();
  if (CODEGUARD_CHECK(psi == nullptr)) return;
  psi->RunChunk(strLine, _ulPresetLineFlags);
}

}  // namespace

void cvarReadFileAssignments(const char *strFile, CStaticStackArray<CWidgetCvarOption> &awcoList) {
  CpfForEachAssignmentLine(strFile, [&](const CString &strLine) {
    CWidgetCvarOption &wco = awcoList.Push();
    CpfSplitAssignment(strLine, wco.wco_strName, wco.wco_strValue);
  });
}

void cvarCompareWithFile(const char *strFile, CStaticStackArray<CWidgetCvarOption> &awcoDifferences) {
  CpfForEachAssignmentLine(strFile, [&](const CString &strLine) {
    CString strName, strFileValue;
    CpfSplitAssignment(strLine, strName, strFileValue);
    const CString strCurrent = CpfCurrentValue(strName);
    // With "a = 1;" in the file and 0.5 as the current value, the record gets "a", "0.5" and "1";
    // equal values add nothing.
    if (!CpfDiffers(strCurrent, strFileValue)) return;
    CWidgetCvarOption &wco = awcoDifferences.Push();
    wco.wco_strName = strName;
    wco.wco_strValue = strCurrent;
    wco.wco_strDefaultQualityValue = strFileValue;
  });
}

void cvarExecuteFile(const char *strFile) {
  // Tested before the file is opened, so the guard does not trip again for each line.
  if (CODEGUARD_CHECK(conGetMainConsole() == nullptr)) return;
  CpfForEachAssignmentLine(strFile, [](const CString &strLine) { CpfRunLine(strLine); });
}

// Replaces the values in place and leaves the names, so the list can later be run to put these
// values back.
void cvarReadCurrentValues(CStaticStackArray<CWidgetCvarOption> &awcoList) {
  for (INDEX i = 0; i < awcoList.Count(); i++) awcoList[i].wco_strValue = CpfCurrentValue(awcoList[i].wco_strName);
}

void cvarExecuteAssignments(const CStaticStackArray<CWidgetCvarOption> &awcoList) {
  for (INDEX i = 0; i < awcoList.Count(); i++) {
    // The line is built anew without spaces or ";", for example "a=12".
    CpfRunLine(CString::PrintF("%1=%2", awcoList[i].wco_strName, awcoList[i].wco_strValue));
  }
}

BOOL cvarAnyDiffers(const CStaticStackArray<CWidgetCvarOption> &awcoList) {
  for (INDEX i = 0; i < awcoList.Count(); i++) {
    if (CpfDiffers(CpfCurrentValue(awcoList[i].wco_strName), awcoList[i].wco_strValue)) return TRUE;
  }
  return FALSE;
}

static constexpr SDeclArgument _adaExecuteCvars[] = {{"CString", "strFileName"}};
// The global's 0 is the index of the function type record above it.
static constexpr SDeclRecord _adrCvarPresetFiles[] = {
  mdFunctionType<&cvarExecuteFile, _adaExecuteCvars>(0, "", "menExecuteCvars", "void"),
  mdFunctionGlobal<&cvarExecuteFile>("menExecuteCvars", 0),
};
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Menus/Framework/Services/CvarPresetFiles", _adrCvarPresetFiles);
