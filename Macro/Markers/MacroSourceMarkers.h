#pragma once
// Source markers: regions of a macro program's text with a kind that tells
// an editor how to colour them and what may be typed there (completion).
// The parser and the text writers make them; the program's CMacroSource
// owns them and a text rebuild makes them anew.
//
//   CVarSourceMarker *pmsm = macNewMarker<CVarSourceMarker>(IDENT("x"));
//   msrc.BeginMarker(pmsm); msrc.WriteString("x"); msrc.EndMarker(pmsm);
//   msrc.AddMarker(pmsm);                         // the source owns it now

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Memory/MemoryObjects.h"

class CDataType;
class CMacroSource;

// Marker kinds.
#define MSMK_NONE        (-1)
#define MSMK_COMMENT     1
#define MSMK_STATEMENT   2
#define MSMK_BOOLEXPR    3
#define MSMK_STRING      7
#define MSMK_VAR         8
#define MSMK_ERRORVAR    9
#define MSMK_FUNCTION    10
#define MSMK_PROGRAM     11
#define MSMK_EVENT       12
#define MSMK_THISHINT    13
#define MSMK_OBJECTEXPR  14
#define MSMK_STATEMENTERROR 15
#define MSMK_SELECTEDVAR 16  // a variable whose value is an entity selected in the editor

// Member functions are listed when their type is open to level content
// (DTF_WORLDDATA, Engine/Reflection/Calls/LevelContent.h), those callable
// with a wait (DTF_LATENT) with the clock icon.

// The icon of member functions flagged as latent.
#define MACRO_ICON_LATENT "Icon.Clock"

// One entry of a completion list.
struct CMacroCompletionItem {
  CString mci_strDisplay;
  CString mci_strInsert;
  IDENT mci_idIcon;
};
typedef CStaticStackArray<CMacroCompletionItem> CMacroCompletionList;

class CMacroSourceMarker : public CMemoryObject {
public:
  INDEX msm_iStartLine = 0;
  INDEX msm_iEndLine = 0;
  INDEX msm_iStartColumn = 0;
  INDEX msm_iEndColumn = 0;
  INDEX msm_iKind = MSMK_NONE;
  INDEX msm_iStatement = 0;          // 1 for statement markers
  CMacroSource *msm_pmsrcOwner = nullptr;

  CMacroSourceMarker() = default;
  virtual ~CMacroSourceMarker() = default;
  virtual INDEX GetKind(void);
  virtual CDataType *GetCompletionType(void);
  // The completion entries an editor offers at the marker, in a list that
  // grows by 16; what GetCompletions fills unless a kind answers itself.
  virtual CMacroCompletionList GetCompletionEntries(void);
  // Fills the list (emptied first).
  virtual void GetCompletions(CMacroCompletionList &amci);
  virtual IDENT GetHint(void);
};

class CCommentSourceMarker : public CMacroSourceMarker {
public:
  CCommentSourceMarker() { msm_iKind = MSMK_COMMENT; }
  void GetCompletions(CMacroCompletionList &amci) override;
};

class CStatementSourceMarker : public CMacroSourceMarker {
public:
  CStatementSourceMarker() { msm_iKind = MSMK_STATEMENT; msm_iStatement = 1; }
  CDataType *GetCompletionType(void) override;
};

class CBoolExpressionSourceMarker : public CMacroSourceMarker {
public:
  CBoolExpressionSourceMarker() { msm_iKind = MSMK_BOOLEXPR; }
  CDataType *GetCompletionType(void) override;
};

class CStringSourceMarker : public CMacroSourceMarker {
public:
  CStringSourceMarker() { msm_iKind = MSMK_STRING; }
  void GetCompletions(CMacroCompletionList &amci) override;
  // Nothing is offered inside a string literal: an empty list without storage.
  CMacroCompletionList GetCompletionEntries(void) override;
};

class CVarSourceMarker : public CMacroSourceMarker {
public:
  IDENT vsm_idVar;
  explicit CVarSourceMarker(const IDENT &idVar = IDENT()) : vsm_idVar(idVar) { msm_iKind = MSMK_VAR; }
  INDEX GetKind(void) override;
  void GetCompletions(CMacroCompletionList &amci) override;
  IDENT GetHint(void) override;
};

class CErrorVarSourceMarker : public CVarSourceMarker {
public:
  explicit CErrorVarSourceMarker(const IDENT &idVar = IDENT()) : CVarSourceMarker(idVar) { msm_iKind = MSMK_ERRORVAR; }
};

class CFunctionSourceMarker : public CMacroSourceMarker {
public:
  CDataType *fsm_pdtClass;  // class of the called object; null for a global call
  explicit CFunctionSourceMarker(CDataType *pdtClass = nullptr) : fsm_pdtClass(pdtClass) { msm_iKind = MSMK_FUNCTION; }
  void GetCompletions(CMacroCompletionList &amci) override;
};

class CMacroProgramSourceMarker : public CMacroSourceMarker {
public:
  CMacroProgramSourceMarker() { msm_iKind = MSMK_PROGRAM; }
  void GetCompletions(CMacroCompletionList &amci) override;
};

class CEventSourceMarker : public CMacroSourceMarker {
public:
  CDataType *esm_pdtClass;
  explicit CEventSourceMarker(CDataType *pdtClass = nullptr) : esm_pdtClass(pdtClass) { msm_iKind = MSMK_EVENT; }
  void GetCompletions(CMacroCompletionList &amci) override;
};

class CThisHintSourceMarker : public CMacroSourceMarker {
public:
  // The hint class named where the marker stands. The parser state's
  // current hint class lasts only while a parse or rebuild runs, and an
  // editor asks for completions later.
  CDataType *thsm_pdtClass;
  explicit CThisHintSourceMarker(CDataType *pdtClass = nullptr) : thsm_pdtClass(pdtClass) { msm_iKind = MSMK_THISHINT; }
  void GetCompletions(CMacroCompletionList &amci) override;
};

class CObjectExpressionSourceMarker : public CMacroSourceMarker {
public:
  CObjectExpressionSourceMarker() { msm_iKind = MSMK_OBJECTEXPR; }
  void GetCompletions(CMacroCompletionList &amci) override;
  IDENT GetHint(void) override;
};

class CStatementErrorMarker : public CMacroSourceMarker {
public:
  CStatementErrorMarker() { msm_iKind = MSMK_STATEMENTERROR; }
  void GetCompletions(CMacroCompletionList &amci) override;
};

template<class T, class... Args> T *macNewMarker(Args &&...args) {
  return new T(static_cast<Args &&>(args)...);
}
inline void macDeleteMarker(CMacroSourceMarker *pmsm) { delete pmsm; }

// Completion lists.
void macListTemplates(CDataType *pdtBase, CMacroCompletionList &amci);
void macListObjectCompletions(CMacroSource &msrc, CMacroCompletionList &amci);
void macListEventCompletions(CDataType *pdtClass, CMacroCompletionList &amci);
void macListMemberFunctions(CDataType *pdtClass, CMacroCompletionList &amci);
class CMacroProgram;
// The executable functions of the program; nothing for null.
void macListFunctionNames(CMacroProgram *pmp, CMacroCompletionList &amci);
