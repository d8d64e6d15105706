#pragma once
// CMacroProgram: a loadable resource holding macro functions. It is stored
// as its reflected tree together with its source text; the tree is
// authoritative and the text is rebuilt from it when it is missing. Loading
// never parses the text; macParseProgramText (Macro/Parser) makes a tree
// from edited text.

#include "Engine/Files/Resources/Resource.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Macro/Program/MacroFunction.h"
#include "Macro/Program/MacroSource.h"

class CMacroProgram : public CResource {
public:
  CDynamicContainer<CMacroFunction> mp_cmfFunctions;  // owned, in text order
  INDEX mp_ctIds = 0;           // the next segment identifier to hand out
  BOOL mp_bHasErrors = FALSE;   // the last parsed text had errors
  CMacroSource mp_msProgramSource;

  // One function "Main" with an empty block.
  CMacroProgram();
  ~CMacroProgram() override;
  CDataType *mdGetDataType(void) const override;

  // After reading: rebuilds the text when it is empty, and raises the
  // identifier counter past every identifier found in the tree.
  virtual void mdPostRead(void);
  // After an edit: gives identifiers to the segments that have none.
  void mdPostChange(CMetaPointer mpMember = CMetaPointer(), CMetaPointer mpChanged = CMetaPointer());

  // Regenerates the text and its markers from the functions.
  void RebuildText(void);
  void Accept(CMacroCodeSegmentVisitor &mcsv);
  void CollectVariables(CMacroVariableList &aidVariables);
  // The first function of that name, executable or not; null when none.
  CMacroFunction *FindFunction(const IDENT &idName);
  INDEX NextId(void) { return mp_ctIds++; }
  // Deletes every function entry.
  void DeleteFunctions(void);
};

// Finds a statement of the program by identifier; null when none.
CMacroStatement *macFindStatementInProgram(CMacroProgram *pmp, INDEX iID);

// The macro program service: the program file type in the resource browse
// information while it runs.
void svcStartMacroProgram(void);
void svcStopMacroProgram(void);
