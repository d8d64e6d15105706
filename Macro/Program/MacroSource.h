#pragma once
// CMacroSource: the text of a macro program and the writer that rebuilds it
// from the segment tree, with the source markers of the current text and the
// variables named in the function being parsed.
//
//   msrc.WriteString("Wait ");
//   msrc.WriteParenthesized(pbmeCondition);
//   msrc.NewLine();

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Memory/Handle.h"
#include "Macro/Markers/MacroSourceMarkers.h"

class CDataType;
class CVariant;
class CMacroExpression;
class CMacroProgram;

// Tells which entities an editor has selected.
class CEntitySelectionProvider : public CMemoryObject {
public:
  virtual ~CEntitySelectionProvider() = default;
  virtual BOOL IsSelectionEmpty(void) = 0;
  // Whether the object is among the selected ones; none by default.
  virtual BOOL IsObjectSelected(CObject *pob);
};

// How the parser, the markers and an editor ask the editing side about the
// variables of the program being edited, and assign them.
class CMacroProgramEditInterface {
public:
  CEntitySelectionProvider *mpei_pespSelection = nullptr;  // owned

  virtual CDataType *mdGetDataType(void) const = 0;
  virtual ~CMacroProgramEditInterface();
  // Assigns the variable (made when missing); nothing by default.
  virtual void SetVariable(const IDENT &idVar, CVariant vntValue);
  // A name for a new variable holding the value; the empty name by default.
  virtual IDENT MakeVariableName(CVariant vntValue);
  virtual BOOL SetVariableType(const IDENT &idVar, CDataType *pdt);
  virtual CDataType *GetVariableType(const IDENT &idVar);
  virtual BOOL IsVariable(const IDENT &idVar);
  virtual BOOL IsVariableSelected(const IDENT &idVar);
  virtual BOOL HasVariableValue(const IDENT &idVar);
  // A copy of the value; void when there is no such variable.
  virtual CVariant GetVariable(const IDENT &idVar);
};

// A variable named in the function being parsed, with the type that a
// "var" or "global" statement gave it (empty when none).
struct CMacroHintedVariable {
  CString mhv_strName;
  IDENT mhv_idType;
};

class CMacroSource {
public:
  CString msrc_strSource;
  INDEX msrc_iCurrentLine = 0;
  INDEX msrc_iCurrentCharInLine = 0;
  INDEX msrc_iCurrentIndentation = 0;
  CDynamicContainer<CMacroSourceMarker> msrc_cmsmMarkers;  // owned
  BOOL msrc_bNewLine = FALSE;
  CStaticStackArray<CMacroHintedVariable> msrc_ahvHintedVars;
  // Not reflected.
  Handle<CMacroProgramEditInterface> msrc_hEditInterface;  // weak; null when not edited
  Handle<CMacroProgram> msrc_hProgram;                     // weak: the owning program

  CMacroSource();
  CMacroSource(const CMacroSource &) = delete;
  CMacroSource &operator=(const CMacroSource &) = delete;
  ~CMacroSource();

  // Empty text at line, column and indentation 0; deletes every marker and
  // forgets the hinted variables.
  void Reset(void);
  // Appends text without its line ends; the first text of a line writes
  // the indentation under a statement marker first.
  void WriteString(const char *strText);
  void NewLine(void);
  void Indent(void);
  void Unindent(void);
  void BeginMarker(CMacroSourceMarker *pmsm);
  void EndMarker(CMacroSourceMarker *pmsm);
  // The source takes ownership.
  void AddMarker(CMacroSourceMarker *pmsm);
  // Begin, write the text, end and add: the common way to write a marked
  // stretch of text.
  void WriteMarked(CMacroSourceMarker *pmsm, const char *strText);
  // "(" text ")" of a bool operand; a null one is "?" in a bool marker.
  void WriteParenthesized(CMacroExpression *pme);

  void AddHintedVariable(const char *strName);
  void SetHintedVariableType(const char *strName, const IDENT &idType);
  CDataType *GetHintedVariableType(const char *strName);
  BOOL IsHintedVariable(const char *strName);
  void ClearHintedVariables(void);

  // The editing interface and the program behind the weak handles; null
  // when gone.
  CMacroProgramEditInterface *GetEditInterface(void) const;
  CMacroProgram *GetProgram(void) const;
};
