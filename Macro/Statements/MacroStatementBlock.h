#pragma once
// CMacroStatementBlock: the statements of a function, an On-handler or a
// braced part of a statement, one per line, and the On-handlers that follow
// a function's block. The block owns both lists.

#include "Macro/Program/MacroStatement.h"
#include "Engine/Base/Containers/DynamicContainer.h"

class COnHandler;

class CMacroStatementBlock : public CMacroStatement {
public:
  CDynamicContainer<CMacroStatement, true> mp_cStatements;  // owned
  CDynamicContainer<COnHandler, true> mp_cOnHandlers;       // owned
  BOOL mp_bCanHaveOnHandlers = TRUE;

  CMacroStatementBlock();
  explicit CMacroStatementBlock(BOOL bCanHaveOnHandlers);
  ~CMacroStatementBlock() override;
  CDataType *mdGetDataType(void) const override;
  void CollectVariables(CMacroVariableList &aidVariables) override;
  void CollectChildVariables(CMacroVariableList &aidVariables) override;
  void Accept(CMacroCodeSegmentVisitor &mcsv) override;
  // Handlers and statements get identifiers; statements get this block as
  // their parent.
  void AssignIds(void) override;
  // "{", the statements each on a line of their own one indentation
  // deeper, "}", then " " and each On-handler.
  void WriteText(CMacroSource &msrc) override;
  // Entered with '{' or the token after it current; records its failures
  // itself, so nothing is left pending.
  void Parse(CExceptionContext &ec) override;
  CString mdGetName(void) override;
  // Runs the first statement; an empty block completes at once.
  BOOL Execute(BOOL bEntering) override;
  // Enters the statement after the one that completed, or ends the block.
  BOOL OnChildFinished(void) override;
  // Begins / ends the On-handlers' conditions (entering also enters the
  // first statement).
  void OnEnter(void) override;
  void OnLeave(void) override;
  // Starts a thread for every On-handler whose condition holds.
  void OnTick(void) override;
};

// The text of a block owned by a statement; a missing one is written as an
// empty block.
void macWriteBlock(CMacroSource &msrc, CMacroStatementBlock *pmsb);
// Parses the block of a statement: the current token must be '{', else the
// message is reported. Returns the new block (one that may not hold
// On-handlers), or null with the exception pending.
CMacroStatementBlock *macParseStatementOwnBlock(CExceptionContext &ec, const char *strMissingMessage);
// Gives an owned block an identifier when it has none, makes the owner its
// parent and assigns the identifiers inside it. Null is ignored.
void macAssignBlockIds(CMacroStatementBlock *pmsb, CMacroStatement *pmsOwner);
