// The parser state: the current program and hint class, the scanner with
// the tokens read so far, and the nesting depth of the parse.

#include "Macro/Parser/MacroParser.h"
#include "Macro/Parser/MacroScanner.h"
#include "Macro/Program/MacroProgram.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include <algorithm>

namespace {

// Keeps the whole parser state in one static object that the free functions below read and change.
// Token and offset functions forward to the scanner, while marker and variable functions go
// through the current program's source. A parse sets the program first, then begins the scanner,
// and releases both at the end. Most functions tolerate a missing scanner or program and answer
// with null, false, zero or an empty text.
struct SMacroParserState {
  CMacroProgram *mps_pmpProgram = nullptr;
  CDataType *mps_pdtHintClass = nullptr;
  CMacroScanner *mps_pscScanner = nullptr;
  INDEX mps_ctNesting = 0;
  // An error region that ended at an opening brace, short of the current
  // token: where it ended and where the token after it starts.
  INDEX mps_iErrorRegionEnd = -1;
  INDEX mps_iErrorNextStart = -1;
};
// Initialised at compile time, so it is valid even for code that runs during static
// initialisation.
constinit SMacroParserState _mps;

// The result points into the program and is not owned by the caller. Without a program the code
// guard trips and null is returned, which the callers below test for.
CMacroSource *CurrentSource(void) {
  if (CODEGUARD_CHECK(_mps.mps_pmpProgram == nullptr)) return nullptr;
  return &_mps.mps_pmpProgram->mp_msProgramSource;
}

}  // namespace

// ---- state

CMacroProgram *macGetCurrentProgram(void) { return _mps.mps_pmpProgram; }

// Only null frees the slot; installing the same program a second time is refused like any other.
BOOL macSetCurrentProgram(CMacroProgram *pmp) {
  if (pmp == nullptr) {
    _mps.mps_pmpProgram = nullptr;
    _mps.mps_pdtHintClass = nullptr;
    return TRUE;
  }
  // One parse or rebuild at a time: a second one must not take over the
  // first one's state.
  if (CODEGUARD_CHECK(_mps.mps_pmpProgram != nullptr)) return FALSE;
  _mps.mps_pmpProgram = pmp;
  // Hint class and depth start afresh, so nothing left by an earlier parse that stopped midway
  // carries over.
  _mps.mps_pdtHintClass = nullptr;
  _mps.mps_ctNesting = 0;
  return TRUE;
}

CDataType *macGetCurrentHintClass(void) { return _mps.mps_pdtHintClass; }

void macSetCurrentHintClass(CDataType *pdt) { _mps.mps_pdtHintClass = pdt; }

void macBeginScanner(const char *strText, INDEX ctLength, const char *strFileName) {
  macEndScanner();
  _mps.mps_pscScanner = memNewObject<CMacroScanner>(strText, ctLength, strFileName);
  _mps.mps_ctNesting = 0;
  // Offsets of the previous text mean nothing in the new one and could match a token there by
  // chance.
  macSetErrorRegionEnd(-1);
}

void macEndScanner(void) {
  memDeleteObject(_mps.mps_pscScanner);
  // The other functions test this pointer to see whether a scanner exists, so it must not outlive
  // the object.
  _mps.mps_pscScanner = nullptr;
}

BOOL macHasScanner(void) { return _mps.mps_pscScanner != nullptr; }

// ---- token stream

CMacroToken *macNextToken(CExceptionContext &ec) {
  if (_mps.mps_pscScanner == nullptr) {
    ec.SetErrorF("No macro text is being parsed.");
    return nullptr;
  }
  return _mps.mps_pscScanner->Next(ec);
}

CMacroToken *macCurrentToken(CExceptionContext &ec) {
  CMacroToken *ptok = _mps.mps_pscScanner != nullptr ? _mps.mps_pscScanner->Current() : nullptr;
  if (ptok == nullptr) ec.SetErrorF("No current token.");
  return ptok;
}

// A caller that only wants to look has to push the token back itself with macUnreadTokens(1), as
// the parse of "Run" does. The local context means that a scanner error does not reach the
// caller's own.
BOOL macNextTokenIs(INDEX iKind) {
  CExceptionContext ec;
  CMacroToken *ptok = macNextToken(ec);
  if (ec.HasException()) {
    conError("%1\n", ec.GetText());
    return FALSE;
  }
  return ptok != nullptr && ptok->mtk_iKind == iKind;
}

void macUnreadTokens(INDEX ct) {
  if (_mps.mps_pscScanner != nullptr) _mps.mps_pscScanner->Unread(ct);
}

INDEX macCurrentLine(void) {
  CMacroToken *ptok = _mps.mps_pscScanner != nullptr ? _mps.mps_pscScanner->Current() : nullptr;
  return ptok != nullptr ? ptok->mtk_iLine : 0;
}

// Follows the current token, so the value changes with each read or pushback; take it before
// reading on if the start is needed later.
INDEX macOffsetBefore(void) {
  CMacroToken *ptok = _mps.mps_pscScanner != nullptr ? _mps.mps_pscScanner->Current() : nullptr;
  return ptok != nullptr ? ptok->mtk_iStart : 0;
}

INDEX macOffsetAfter(void) {
  CMacroToken *ptok = _mps.mps_pscScanner != nullptr ? _mps.mps_pscScanner->Current() : nullptr;
  return ptok != nullptr ? ptok->mtk_iEnd : 0;
}

CString macSourceText(INDEX iFrom, INDEX iTo) {
  return _mps.mps_pscScanner != nullptr ? _mps.mps_pscScanner->SourceText(iFrom, iTo) : CString();
}

// Also notes where the current token starts, which is how macOffsetAfterError later finds out
// whether anything was read since. A negative end clears both values.
void macSetErrorRegionEnd(INDEX iEnd) {
  _mps.mps_iErrorRegionEnd = iEnd;
  _mps.mps_iErrorNextStart = iEnd >= 0 ? macOffsetBefore() : -1;
}

// With a region end of 12 recorded while the token starting at 13 was current, this gives 12 as
// long as that token stays current. Once another token is read the starts differ and the normal
// end offset is used again.
INDEX macOffsetAfterError(void) {
  CMacroToken *ptok = _mps.mps_pscScanner != nullptr ? _mps.mps_pscScanner->Current() : nullptr;
  if (ptok != nullptr && _mps.mps_iErrorRegionEnd >= 0 && ptok->mtk_iStart == _mps.mps_iErrorNextStart) {
    return _mps.mps_iErrorRegionEnd;
  }
  return macOffsetAfter();
}

CString macLastTokenText(void) { return macSourceText(macOffsetBefore(), macOffsetAfter()); }

// Does nothing at any other token, so it may be called without knowing what is current.
void macSkipLineEnd(CExceptionContext &ec) {
  CMacroToken *ptok = macCurrentToken(ec);
  if (ptok != nullptr && ptok->mtk_iKind == TID_LINE_END) macNextToken(ec);
}

void macSkipLineEndOrComment(CExceptionContext &ec) {
  CMacroToken *ptok = macCurrentToken(ec);
  if (ptok != nullptr && (ptok->mtk_iKind == TID_LINE_END || ptok->mtk_iKind == TID_COMMENT)) macNextToken(ec);
}

// A '(' ends the search only through its operator flag or not at all, since the loop tests the
// flag and not the kind. Whichever stopping token comes first decides: a line end before any '('
// gives false.
BOOL macLooksLikeCall(void) {
  if (_mps.mps_pscScanner == nullptr) return FALSE;
  INDEX ctRead = 0;
  BOOL bCall = FALSE;
  CExceptionContext ec;
  for (;;) {
    CMacroToken *ptok = macNextToken(ec);
    if (ec.HasException()) {
      conError("%1\n", ec.GetText());
      break;
    }
    // Counted only after a successful read, so the pushback below returns exactly the tokens taken
    // here.
    ctRead++;
    if (ptok->mtk_iKind == TID_END || ptok->mtk_iKind == TID_LINE_END || ptok->mtk_bOperator) {
      bCall = ptok->mtk_iKind == '(';
      break;
    }
  }
  macUnreadTokens(ctRead);
  return bCall;
}

// ---- markers

void macPositionOfOffset(INDEX iOffset, INDEX &iLine, INDEX &iColumn) {
  // Stays at line -1, column 0 when there is no scanner to ask.
  iLine = -1;
  iColumn = 0;
  if (_mps.mps_pscScanner != nullptr) _mps.mps_pscScanner->PositionOfOffset(iOffset, iLine, iColumn);
}

void macMarkerStartAt(CMacroSourceMarker *pmsm, const CMacroToken *ptok) {
  if (pmsm == nullptr || ptok == nullptr) return;
  macPositionOfOffset(ptok->mtk_iStart, pmsm->msm_iStartLine, pmsm->msm_iStartColumn);
}

// A token from 10 to 13 ends at offset 12. For an empty token at 10 the maximum gives 10, so the
// end never falls before the start.
void macMarkerEndAt(CMacroSourceMarker *pmsm, const CMacroToken *ptok) {
  if (pmsm == nullptr || ptok == nullptr) return;
  // Inclusive, as the text writer's markers end.
  macPositionOfOffset(std::max<INDEX>(ptok->mtk_iEnd - 1, ptok->mtk_iStart), pmsm->msm_iEndLine, pmsm->msm_iEndColumn);
}

void macMarkerOverToken(CMacroSourceMarker *pmsm, const CMacroToken *ptok) {
  macMarkerStartAt(pmsm, ptok);
  macMarkerEndAt(pmsm, ptok);
}

// Without a current token the marker's end is left as it was.
void macMarkerEndAtCurrent(CMacroSourceMarker *pmsm) {
  macMarkerEndAt(pmsm, _mps.mps_pscScanner != nullptr ? _mps.mps_pscScanner->Current() : nullptr);
}

// The caller gives up the marker in either case, so its positions have to be set before this call.
void macAddMarker(CMacroSourceMarker *pmsm) {
  if (pmsm == nullptr) return;
  CMacroSource *pmsrc = CurrentSource();
  if (pmsrc == nullptr) {
    macDeleteMarker(pmsm);
    return;
  }
  pmsrc->AddMarker(pmsm);
}

// ---- variables

void macAddHintedVariable(const IDENT &idName) {
  if (CMacroSource *pmsrc = CurrentSource()) pmsrc->AddHintedVariable(idName.GetName());
}

BOOL macIsHintedVariable(const IDENT &idName) {
  CMacroSource *pmsrc = CurrentSource();
  return pmsrc != nullptr && pmsrc->IsHintedVariable(idName.GetName());
}

void macClearHintedVariables(void) {
  if (CMacroSource *pmsrc = CurrentSource()) pmsrc->ClearHintedVariables();
}

void macSetHintedVariableType(const IDENT &idName, const IDENT &idType) {
  if (CMacroSource *pmsrc = CurrentSource()) pmsrc->SetHintedVariableType(idName.GetName(), idType);
}

// Null when there is no program or its source has no edit interface; the queries below then answer
// false or null, so every name counts as unknown.
static CMacroProgramEditInterface *EditInterface(void) {
  CMacroSource *pmsrc = CurrentSource();
  return pmsrc != nullptr ? pmsrc->GetEditInterface() : nullptr;
}

BOOL macVariableExists(const IDENT &idName) {
  CMacroProgramEditInterface *pmpei = EditInterface();
  return pmpei != nullptr && pmpei->IsVariable(idName);
}

BOOL macVariableHasValue(const IDENT &idName) {
  CMacroProgramEditInterface *pmpei = EditInterface();
  return pmpei != nullptr && pmpei->HasVariableValue(idName);
}

BOOL macVariableIsKnown(const IDENT &idName) { return macVariableExists(idName) && macVariableHasValue(idName); }

// The edit interface is asked first and its answer wins; the type noted by a "var" or "global"
// hint is used only when it knows none.
CDataType *macVariableType(const IDENT &idName) {
  CMacroProgramEditInterface *pmpei = EditInterface();
  if (pmpei == nullptr) return nullptr;
  CDataType *pdt = pmpei->GetVariableType(idName);
  if (pdt != nullptr) return pdt;
  CMacroSource *pmsrc = CurrentSource();
  return pmsrc != nullptr ? pmsrc->GetHintedVariableType(idName.GetName()) : nullptr;
}

BOOL macSetVariableType(const IDENT &idName, CDataType *pdt) {
  CMacroProgramEditInterface *pmpei = EditInterface();
  return pmpei != nullptr && pmpei->SetVariableType(idName, pdt);
}

// ---- nesting

BOOL macEnterNesting(CExceptionContext &ec) {
  // At a depth of 199 one more level is accepted and makes 200; the next is refused and not
  // counted. A refused entry must therefore not be matched by macLeaveNesting, which is what
  // mnl_bEntered keeps track of.
  if (_mps.mps_ctNesting >= MAC_MAXNESTING) {
    macReportError(ec, "Nesting too deep.", macCurrentLine());
    return FALSE;
  }
  _mps.mps_ctNesting++;
  return TRUE;
}

void macLeaveNesting(void) {
  // Beginning a scanner or installing a program resets the depth, so the count is kept from going
  // below zero if a level is left after that.
  if (_mps.mps_ctNesting > 0) _mps.mps_ctNesting--;
}
