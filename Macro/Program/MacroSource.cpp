/*
 * Builds program text piece by piece while keeping the line, column and indentation in step with
 * it, so that markers can record where each piece landed. NewLine only notes that a line has
 * begun; the next WriteString puts in the indentation. The source owns its markers and deletes
 * them on Reset and on destruction. It also keeps a list of variable names with optional types,
 * and the default answers of the editing interface are here too.
 */
#include "Macro/Program/MacroSource.h"
#include "Engine/Reflection/Variant/Variant.h"
#include "Macro/Program/MacroExpression.h"
#include "Macro/Program/MacroArrays.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <string>

// ---- editing interface defaults

CMacroProgramEditInterface::~CMacroProgramEditInterface() {
  // The selection provider belongs to the interface, so whoever sets it hands over ownership.
  delete mpei_pespSelection;
  mpei_pespSelection = nullptr;
}
void CMacroProgramEditInterface::SetVariable(const IDENT &, CVariant) {}
IDENT CMacroProgramEditInterface::MakeVariableName(CVariant) { return IDENT(); }
BOOL CMacroProgramEditInterface::SetVariableType(const IDENT &, CDataType *) { return FALSE; }
CDataType *CMacroProgramEditInterface::GetVariableType(const IDENT &) { return nullptr; }
BOOL CMacroProgramEditInterface::IsVariable(const IDENT &) { return FALSE; }
BOOL CMacroProgramEditInterface::IsVariableSelected(const IDENT &) { return FALSE; }
// Unlike the other queries this one answers TRUE by default, so an interface that doesn't override
// it reports no variable as lacking a value.
BOOL CMacroProgramEditInterface::HasVariableValue(const IDENT &) { return TRUE; }
CVariant CMacroProgramEditInterface::GetVariable(const IDENT &) { return CVariant(); }
BOOL CEntitySelectionProvider::IsObjectSelected(CObject *) { return FALSE; }

// ---- source

CMacroSource::CMacroSource() {
  msrc_cmsmMarkers.SetAllocationStep(16);
  msrc_ahvHintedVars.SetAllocationStep(16);
  Reset();
}

CMacroSource::~CMacroSource() {
  for (INDEX i = 0; i < msrc_cmsmMarkers.Count(); i++) macDeleteMarker(msrc_cmsmMarkers[i]);
  msrc_cmsmMarkers.Clear();
}

// The markers hold positions in the old text and go with it. The two weak handles stay, so the
// source remains tied to its program and editing interface.
void CMacroSource::Reset(void) {
  msrc_strSource = "";
  msrc_iCurrentLine = 0;
  msrc_iCurrentCharInLine = 0;
  msrc_iCurrentIndentation = 0;
  msrc_bNewLine = FALSE;
  // The container holds plain pointers, so the markers are deleted before the entries are dropped.
  for (INDEX i = 0; i < msrc_cmsmMarkers.Count(); i++) macDeleteMarker(msrc_cmsmMarkers[i]);
  msrc_cmsmMarkers.PopAll();
  ClearHintedVariables();
}

// Null counts as empty text, and even empty text writes the pending indentation of a new line.
void CMacroSource::WriteString(const char *strText) {
  std::string strClean;
  for (const char *pch = strText != nullptr ? strText : ""; *pch != 0; pch++) {
    // Line ends are dropped because only NewLine advances the line counter; one let through here
    // would put later markers on the wrong line.
    if (*pch != '\n') strClean += *pch;
  }
  if (msrc_bNewLine) {
    msrc_bNewLine = FALSE;
    // Statement completion is offered over the indentation of every line.
    CStatementSourceMarker *pmsm = macNewMarker<CStatementSourceMarker>();
    pmsm->msm_iStartLine = msrc_iCurrentLine;
    pmsm->msm_iStartColumn = msrc_iCurrentCharInLine;
    // Unindent can take the counter below zero, which writes no spaces but still balances with a
    // later Indent.
    const INDEX ctIndent = msrc_iCurrentIndentation > 0 ? msrc_iCurrentIndentation : 0;
    msrc_strSource += std::string(ctIndent, ' ').c_str();
    msrc_iCurrentCharInLine += ctIndent;
    pmsm->msm_iEndLine = msrc_iCurrentLine;
    // End columns are inclusive: an indentation of 2 is marked from column 0 to 1, and the text
    // starts at column 2.
    pmsm->msm_iEndColumn = msrc_iCurrentCharInLine - 1;
    AddMarker(pmsm);
  }
  msrc_strSource += strClean.c_str();
  msrc_iCurrentCharInLine += (INDEX)strClean.size();
}

void CMacroSource::NewLine(void) {
  msrc_strSource += "\n";
  msrc_iCurrentLine++;
  msrc_iCurrentCharInLine = 0;
  msrc_bNewLine = TRUE;
}

void CMacroSource::Indent(void) { msrc_iCurrentIndentation += 2; }

void CMacroSource::Unindent(void) { msrc_iCurrentIndentation -= 2; }

void CMacroSource::BeginMarker(CMacroSourceMarker *pmsm) {
  if (pmsm == nullptr) return;
  pmsm->msm_iStartLine = msrc_iCurrentLine;
  pmsm->msm_iStartColumn = msrc_bNewLine ? 2 : msrc_iCurrentCharInLine;
}

// Call it right after the marked text is written. Four characters from column 5 leave the position
// at 9, so the marker ends at 8.
void CMacroSource::EndMarker(CMacroSourceMarker *pmsm) {
  if (pmsm == nullptr) return;
  pmsm->msm_iEndLine = msrc_iCurrentLine;
  pmsm->msm_iEndColumn = msrc_iCurrentCharInLine - 1;
}

void CMacroSource::AddMarker(CMacroSourceMarker *pmsm) {
  if (pmsm == nullptr) return;
  pmsm->msm_pmsrcOwner = this;
  macMakeRoomForOne(msrc_cmsmMarkers);
  msrc_cmsmMarkers.Add(pmsm);
}

// The marker is added last, with both ends set. On a fresh line WriteString adds its statement
// marker first, so that one precedes this one in the list. With a null marker the text is still
// written.
void CMacroSource::WriteMarked(CMacroSourceMarker *pmsm, const char *strText) {
  BeginMarker(pmsm);
  WriteString(strText);
  EndMarker(pmsm);
  AddMarker(pmsm);
}

void CMacroSource::WriteParenthesized(CMacroExpression *pme) {
  if (pme == nullptr) {
    WriteMarked(macNewMarker<CBoolExpressionSourceMarker>(), "?");
    return;
  }
  WriteString("(");
  pme->WriteText(*this);
  WriteString(")");
}

// ---- hinted variables

void CMacroSource::AddHintedVariable(const char *strName) {
  for (INDEX i = 0; i < msrc_ahvHintedVars.Count(); i++) {
    if (msrc_ahvHintedVars[i].mhv_strName == strName) return;
  }
  CMacroHintedVariable &hv = msrc_ahvHintedVars.Push();
  hv.mhv_strName = strName;
  hv.mhv_idType = IDENT();
}

// Does nothing for a name that AddHintedVariable hasn't listed.
void CMacroSource::SetHintedVariableType(const char *strName, const IDENT &idType) {
  for (INDEX i = 0; i < msrc_ahvHintedVars.Count(); i++) {
    if (msrc_ahvHintedVars[i].mhv_strName == strName) msrc_ahvHintedVars[i].mhv_idType = idType;
  }
}

CDataType *CMacroSource::GetHintedVariableType(const char *strName) {
  for (INDEX i = 0; i < msrc_ahvHintedVars.Count(); i++) {
    const CMacroHintedVariable &hv = msrc_ahvHintedVars[i];
    if (hv.mhv_strName != strName) continue;
    // A listed name without a type gives null, the same answer as an unlisted one, so
    // IsHintedVariable is FALSE for both.
    return hv.mhv_idType.IsEmpty() ? nullptr : mdFindDataType(hv.mhv_idType);
  }
  return nullptr;
}

BOOL CMacroSource::IsHintedVariable(const char *strName) { return GetHintedVariableType(strName) != nullptr; }

void CMacroSource::ClearHintedVariables(void) { msrc_ahvHintedVars.PopAll(); }

CMacroProgramEditInterface *CMacroSource::GetEditInterface(void) const { return msrc_hEditInterface.Get(); }

CMacroProgram *CMacroSource::GetProgram(void) const { return msrc_hProgram.Get(); }
