/*
 * Holds the ordered statements of a block together with its On-handlers, and parses, writes and
 * numbers them. Other statements get their blocks through macParseStatementOwnBlock, link them
 * with macAssignBlockIds and write them with macWriteBlock. Parent links are set only while
 * identifiers are assigned, so a tree whose statements were changed needs that pass again before
 * it runs.
 */
#include "Macro/Statements/MacroStatementBlock.h"
#include "Macro/Statements/TextStatements.h"
#include "Macro/Program/MacroFunction.h"
#include "Macro/Program/MacroSource.h"
#include "Macro/Parser/MacroParser.h"

// A block made without an argument accepts On-handlers; the blocks of If, For and Foreach are made
// with FALSE.
CMacroStatementBlock::CMacroStatementBlock() : CMacroStatementBlock(TRUE) {}

CMacroStatementBlock::CMacroStatementBlock(BOOL bCanHaveOnHandlers) : mp_bCanHaveOnHandlers(bCanHaveOnHandlers) {
  mp_cStatements.SetAllocationStep(16);
  mp_cOnHandlers.SetAllocationStep(16);
}

CMacroStatementBlock::~CMacroStatementBlock() {
  mp_cOnHandlers.DeleteAll();
  mp_cStatements.DeleteAll();
}

CDataType *CMacroStatementBlock::mdGetDataType(void) const { return mdTypeOf<CMacroStatementBlock>(); }

void CMacroStatementBlock::CollectVariables(CMacroVariableList &aidVariables) { CollectChildVariables(aidVariables); }

void CMacroStatementBlock::CollectChildVariables(CMacroVariableList &aidVariables) {
  for (INDEX i = 0; i < mp_cOnHandlers.Count(); i++) macCollectChild(mp_cOnHandlers[i], aidVariables);
  for (INDEX i = 0; i < mp_cStatements.Count(); i++) macCollectChild(mp_cStatements[i], aidVariables);
}

// Handlers go before statements here and in AssignIds, although the text has them after the
// closing brace.
void CMacroStatementBlock::Accept(CMacroCodeSegmentVisitor &mcsv) {
  for (INDEX i = 0; i < mp_cOnHandlers.Count(); i++) macAcceptChild(mp_cOnHandlers[i], mcsv);
  for (INDEX i = 0; i < mp_cStatements.Count(); i++) macAcceptChild(mp_cStatements[i], mcsv);
  mcsv.Visit(this);
}

void CMacroStatementBlock::AssignIds(void) {
  for (INDEX i = 0; i < mp_cOnHandlers.Count(); i++) macAssignChildId(mp_cOnHandlers[i]);
  for (INDEX i = 0; i < mp_cStatements.Count(); i++) {
    CMacroStatement *pms = mp_cStatements[i];
    if (pms == nullptr) continue;
    // With the links from macAssignBlockIds this forms the chain Break climbs, for instance from
    // the block of an If to the If, to the block of a For, to the For.
    pms->ms_pmsParent = this;
    macAssignChildId(pms);
  }
}

void CMacroStatementBlock::WriteText(CMacroSource &msrc) {
  msrc.WriteString("{");
  msrc.NewLine();
  msrc.Indent();
  for (INDEX i = 0; i < mp_cStatements.Count(); i++) {
    // A missing statement (damaged stored data) has no line of its own.
    if (mp_cStatements[i] == nullptr) continue;
    mp_cStatements[i]->WriteText(msrc);
    msrc.NewLine();
  }
  msrc.Unindent();
  msrc.WriteString("}");
  for (INDEX i = 0; i < mp_cOnHandlers.Count(); i++) {
    if (mp_cOnHandlers[i] == nullptr) continue;
    msrc.WriteString(" ");
    mp_cOnHandlers[i]->WriteText(msrc);
  }
}

// Entered with '{' current: the line end after it is consumed, so a blank
// line directly after the brace is a blank-line statement of the block.
static void ParseBlockParts(CMacroStatementBlock *pmsb, CExceptionContext &ec) {
  // Opening a level can itself raise an error, hence the check before any token is read. The level
  // stays open while the body is parsed.
  CMacroNestingLevel mnl(ec);
  if (ec.HasException()) return;
  CMacroToken *ptok = macNextToken(ec);
  if (ec.HasException()) return;
  if (ptok->mtk_iKind == TID_LINE_END) {
    macNextToken(ec);
    if (ec.HasException()) return;
  }
  macParseBlockBody(pmsb, ec);
  if (ec.HasException()) return;
  if (pmsb->mp_bCanHaveOnHandlers) macParseOnHandler(pmsb, ec);
}

void CMacroStatementBlock::Parse(CExceptionContext &ec) {
  CExceptionContext ecOwn(&ec);
  ParseBlockParts(this, ecOwn);
  // Statements read before the failure stay, and the error statement marks the place after them.
  if (ecOwn.HasException()) mp_cStatements.Add(macNewSegment<CMacroStatementError>("", "ERROR", -1));
}

CString CMacroStatementBlock::mdGetName(void) { return "Block"; }

void macWriteBlock(CMacroSource &msrc, CMacroStatementBlock *pmsb) {
  if (pmsb != nullptr) {
    pmsb->WriteText(msrc);
    return;
  }
  // A missing block is written as an empty one, because the parser demands a '{' at this place.
  msrc.WriteString("{");
  msrc.NewLine();
  msrc.WriteString("}");
}

// Null means that no block was begun. A block whose own parse failed is still returned, so the
// caller owns it with whatever it contains.
CMacroStatementBlock *macParseStatementOwnBlock(CExceptionContext &ec, const char *strMissingMessage) {
  CMacroToken *ptok = macCurrentToken(ec);
  if (ec.HasException()) return nullptr;
  if (ptok->mtk_iKind != '{') {
    macReportError(ec, strMissingMessage, macCurrentLine());
    return nullptr;
  }
  CMacroStatementBlock *pmsb = macNewSegment<CMacroStatementBlock>(FALSE);
  pmsb->Parse(ec);
  return pmsb;
}

// Null is accepted, as a statement whose parse stopped early has no block.
void macAssignBlockIds(CMacroStatementBlock *pmsb, CMacroStatement *pmsOwner) {
  if (pmsb == nullptr) return;
  pmsb->ms_pmsParent = pmsOwner;
  macAssignChildId(pmsb);
}
