// Precedence climbing over the operator table, operands with their prefix
// operators, constants, object expressions, calls and their literal
// arguments.

#include "Macro/Parser/MacroExpressionParser.h"
#include "Macro/Parser/MacroOperators.h"
#include "Macro/Expressions/BoolExpressions.h"
#include "Macro/Expressions/ObjectExpressions.h"
#include "Macro/Events/EventBoolExpression.h"
#include "Macro/Markers/MacroSourceMarkers.h"

namespace {

// Builds the marker without recording it; callers pass the result to macAddMarker.
template<class T> T *NewMarkerOver(const CMacroToken *ptok) {
  T *pmsm = macNewMarker<T>();
  macMarkerOverToken(pmsm, ptok);
  return pmsm;
}

// Lets keywords past the "Operator expected" check in macParseExpression. Those without an infix
// record, such as MKW_NOT or MKW_EVERY after an operand, then fail there as an invalid expression
// part.
BOOL IsKeywordOperator(INDEX iKind) {
  switch (iKind) {
    case MKW_EVENT: case MKW_AND: case MKW_THEN: case MKW_OR: case MKW_NOT: case MKW_TIMES: case MKW_EVERY: return TRUE;
    default: return FALSE;
  }
}

// The variable marker of an operand or argument.
CMacroSourceMarker *NewVariableMarker(const IDENT &idVar, BOOL bAcceptTyped) {
  // Object operands pass TRUE and call arguments pass FALSE, so a name that is only hinted gets
  // the ordinary marker as an operand but the error marker as an argument. An unknown name changes
  // just the marker; no parse error is raised here.
  BOOL bValid = macVariableIsKnown(idVar);
  if (!bValid && bAcceptTyped) bValid = macIsHintedVariable(idVar);
  if (bValid) return macNewMarker<CVarSourceMarker>(idVar);
  return macNewMarker<CErrorVarSourceMarker>(idVar);
}

// A two-operand expression for an infix operator identifier; null for the
// operators that build none.
CMacroExpression *NewInfixExpression(INDEX iOperator) {
  // MOPI_MEMBER never gets this far, since macParseInfixOperator turns it into a call first.
  // MOPI_ASSIGN falls to the default: assignment is built in macParseObjectExpression, and "5 = 3"
  // ends in the caller's error.
  switch (iOperator) {
    case MOPI_ADD: return macNewSegment<CAddObjectExpression>();
    case MOPI_SUB: return macNewSegment<CSubstractObjectExpression>();
    case MOPI_MUL: return macNewSegment<CMultiplyObjectExpression>();
    case MOPI_DIV: return macNewSegment<CDivideObjectExpression>();
    case MOPI_EQ: return macNewSegment<CIsEqualBoolExpression>();
    case MOPI_NE: return macNewSegment<CNotEqualBoolExpression>();
    case MOPI_GT: return macNewSegment<CIsGreaterThanBoolExpression>();
    case MOPI_GE: return macNewSegment<CIsGreaterOrEqualThanBoolExpression>();
    case MOPI_LT: return macNewSegment<CIsLessThanBoolExpression>();
    case MOPI_LE: return macNewSegment<CIsLessOrEqualThanBoolExpression>();
    case MOPI_AND: return macNewSegment<CAndBoolMacroExpression>();
    case MOPI_THEN: return macNewSegment<CAndThenBoolMacroExpression>();
    case MOPI_OR: return macNewSegment<COrBoolMacroExpression>();
    default: return nullptr;
  }
}

// Ends the expression's marker at the current token, then lets the
// expression read the rest of its own syntax (keyword expressions keep
// their own failures).
CMacroExpression *FinishExpression(CExceptionContext &ec, CMacroSourceMarker *pmsm, CMacroExpression *pme) {
  // The end must be set before Parse, which may move the current token. The marker is already
  // recorded when Parse fails, so only the expression is deleted.
  macMarkerEndAtCurrent(pmsm);
  macAddMarker(pmsm);
  pme->Parse(ec);
  if (ec.HasException()) {
    macDeleteSegment(pme);
    return nullptr;
  }
  return pme;
}

}  // namespace

// ---- kind checks

void macParseBoolExpression(CBoolMacroExpression *&pbmeTarget, CMacroExpression *pme) {
  // Takes ownership of pme in every case. A null pme is no error: it empties the target.
  CBoolMacroExpression *pbmeNew = nullptr;
  if (pme != nullptr) {
    pbmeNew = dynamic_cast<CBoolMacroExpression *>(pme);
    if (pbmeNew == nullptr) {
      CObjectExpression *poe = dynamic_cast<CObjectExpression *>(pme);
      if (poe == nullptr) {
        // The error goes to a local context, so the caller's own context does not show the failure
        // and its parsing goes on.
        CExceptionContext ecOwn;
        macReportError(ecOwn, "Bool expression expected.", macCurrentLine());
        macDeleteSegment(pme);
        return;
      }
      // The adapter takes over the object expression, so pme must not be deleted on this path.
      CObjectAdapterBoolExpression *pbmeAdapter = macNewSegment<CObjectAdapterBoolExpression>();
      pbmeAdapter->me_poeObject = poe;
      pbmeNew = pbmeAdapter;
    }
  }
  // The old expression goes only once the new one has passed its check. The comparison keeps an
  // expression stored over itself from being deleted.
  if (pbmeTarget != pbmeNew) macDeleteSegment(pbmeTarget);
  pbmeTarget = pbmeNew;
}

// Same ownership and error rules as macParseBoolExpression, but nothing is wrapped: a bool
// expression is refused here.
void macParseObjectExpressionChecked(CObjectExpression *&poeTarget, CMacroExpression *pme) {
  CObjectExpression *poeNew = nullptr;
  if (pme != nullptr) {
    poeNew = dynamic_cast<CObjectExpression *>(pme);
    if (poeNew == nullptr) {
      CExceptionContext ecOwn;
      macReportError(ecOwn, "Object expression expected.", macCurrentLine());
      macDeleteSegment(pme);
      return;
    }
  }
  if (poeTarget != poeNew) macDeleteSegment(poeTarget);
  poeTarget = poeNew;
}

// ---- expressions

CMacroExpression *macParseExpression(CExceptionContext &ec, INDEX iMinPrecedence) {
  // Brackets, right operands and negated operands all come back through this function, so the
  // nesting object is set up, and its failure checked, before any token is read.
  CMacroNestingLevel mnl(ec);
  if (ec.HasException()) return nullptr;
  // The operand may be null without an exception, as for a lone '?'. Failure is therefore read
  // from ec and not from the pointer.
  CMacroExpression *pme = macParsePrefixOperator(ec);
  if (ec.HasException()) {
    macDeleteSegment(pme);
    return nullptr;
  }
  // pme holds all that has been read so far, and each infix operator wraps it as its left side. In
  // "a + b * c" the right side of '+' is parsed with minimum 6001, so '*' at 7000 is taken inside
  // it. In "a * b + c" the right side of '*' has minimum 7001, so '+' at 6000 returns to this loop
  // and wraps the product.
  for (;;) {
    CMacroToken *ptok = macCurrentToken(ec);
    if (ptok == nullptr) break;
    if (ptok->mtk_iKind == MKW_AND) {
      // "and then" is one operator.
      CMacroToken *ptokNext = macNextToken(ec);
      if (ptokNext == nullptr) break;
      // When "then" follows, it stays current and its record applies: 1000, against 2500 for a
      // plain "and". If that is too weak for this level, the caller finds "then" current with the
      // "and" already read, and handles it as the same operator.
      if (ptokNext->mtk_iKind != MKW_THEN) macUnreadTokens(1);
      ptok = macCurrentToken(ec);
      if (ptok == nullptr) break;
    }
    const INDEX iKind = ptok->mtk_iKind;
    // The ending token stays current for the caller to deal with.
    if (iKind == ';' || iKind == MKW_DO || iKind == TID_LINE_END) return pme;
    if (!ptok->mtk_bOperator && !IsKeywordOperator(iKind) && iKind != MKW_SEC) {
      macReportError(ec, "Operator expected in expression.", ptok->mtk_iLine);
      break;
    }
    const COperator *popInfix = macFindOperator(iKind, MOPP_INFIX);
    const COperator *popPostfix = macFindOperator(iKind, MOPP_POSTFIX);
    // A weaker operator belongs to the caller.
    if ((popInfix != nullptr && popInfix->op_iPrecedence < iMinPrecedence) ||
        (popPostfix != nullptr && popPostfix->op_iPrecedence < iMinPrecedence)) {
      return pme;
    }
    // Unlike the terminators above, these two get here only if their token carries the operator
    // flag; otherwise the operator check has already reported them.
    if (iKind == ')' || iKind == '{') return pme;
    if (iKind == '?') {
      macReportError(ec, "Invalid expression - unexpected '?'.", ptok->mtk_iLine);
      break;
    }
    if (popInfix != nullptr) {
      // Ownership of pme passes to the call, which deletes it on failure, so the error return
      // below must not delete it again.
      pme = macParseInfixOperator(ec, popInfix, pme, ptok);
      if (ec.HasException()) return nullptr;
      CMacroToken *ptokAfter = macCurrentToken(ec);
      if (ptokAfter == nullptr) break;
      if (ptokAfter->mtk_iKind == ')') return pme;
      continue;
    }
    // Handles "sec" after operands other than a constant, such as a variable or a bracket; "5 sec"
    // is consumed in macParseConstant. The table has no record for it, so no precedence holds it
    // back and it wraps the operand of the innermost level. The function returns right after it,
    // leaving any following operator to the caller.
    if (iKind == MKW_SEC) {
      CTimeMacroExpression *ptme = macNewSegment<CTimeMacroExpression>();
      // pme is either stored or deleted here, so it has to be replaced by the time expression at
      // once.
      macParseObjectExpressionChecked(ptme->me_poePeriodValue, pme);
      pme = ptme;
      macNextToken(ec);
      if (ec.HasException()) break;
      return pme;
    }
    macReportError(ec, "Invalid expression part.", ptok->mtk_iLine);
    break;
  }
  // Reached by break alone, and each break above is a failure; successful paths return from inside
  // the loop.
  macDeleteSegment(pme);
  return nullptr;
}

CMacroExpression *macParseInfixOperator(CExceptionContext &ec, const COperator *pop, CMacroExpression *pmeLeft,
                                        CMacroToken *ptokOperator) {
  // The right side of '.' is a call and not an expression. The '.' is still current, which is the
  // position macParseFunctionCall expects before a name.
  if (pop->op_iID == MOPI_MEMBER) {
    CObjectExpression *poeObject = nullptr;
    macParseObjectExpressionChecked(poeObject, pmeLeft);
    return macParseFunctionCall(ec, poeObject);
  }
  CMacroExpression *pme = NewInfixExpression(pop->op_iID);
  if (pme == nullptr) {
    macDeleteSegment(pmeLeft);
    macReportError(ec, "Don't know how to parse this infix operator.", ptokOperator->mtk_iLine);
    return nullptr;
  }
  // Relies on the identifiers from MOPI_ADD to MOPI_DIV staying consecutive.
  const BOOL bArithmetic = pop->op_iID >= MOPI_ADD && pop->op_iID <= MOPI_DIV;
  const BOOL bLogical = pop->op_iID == MOPI_AND || pop->op_iID == MOPI_OR || pop->op_iID == MOPI_THEN;
  // Arithmetic and comparisons need an object on the left, while the logical operators skip this
  // test. A null left side, left by '?', is let through. Neither expression holds the other yet,
  // so both are deleted.
  if (!bLogical && pmeLeft != nullptr && dynamic_cast<CObjectExpression *>(pmeLeft) == nullptr) {
    macDeleteSegment(pme);
    macDeleteSegment(pmeLeft);
    macReportError(ec, "Object expression expected at the left side of '=='.", ptokOperator->mtk_iLine);
    return nullptr;
  }
  // From here the left side belongs to the new expression, and the failures below delete only
  // that.
  pme->SetOperandA(pmeLeft);
  if (bArithmetic) macAddMarker(NewMarkerOver<CObjectExpressionSourceMarker>(ptokOperator));
  else macAddMarker(NewMarkerOver<CBoolExpressionSourceMarker>(ptokOperator));
  if (macNextToken(ec) == nullptr) {
    macDeleteSegment(pme);
    return nullptr;
  }
  CExceptionContext ecRight(&ec);
  // The extra 1 makes equal operators group to the left. In "8 - 3 - 2" the right side is parsed
  // with minimum 6001, stops at the second '-' (6000) and yields (8 - 3) - 2 = 3; with 6000 it
  // would take in the second '-' and yield 8 - (3 - 2) = 7.
  const INDEX iMin = pop->op_iPrecedence + (pop->IsLeftAssociative() ? 1 : 0);
  CMacroExpression *pmeRight = macParseExpression(ecRight, iMin);
  if (ecRight.HasException()) {
    macDeleteSegment(pmeRight);
    macDeleteSegment(pme);
    ec.TakeException(ecRight);
    return nullptr;
  }
  pme->SetOperandB(pmeRight);
  return pme;
}

// Entered with the operand's first token current. Operands read here leave the token after them
// current, where the loop in macParseExpression looks for an operator.
CMacroExpression *macParsePrefixOperator(CExceptionContext &ec) {
  CMacroToken *ptok = macCurrentToken(ec);
  if (ptok == nullptr) return nullptr;
  switch (ptok->mtk_iKind) {
    case TID_CONST_INT: case TID_CONST_FLOAT: case TID_CONST_STRING: case TID_CONST_CHAR: {
      // macNextTokenIs moves forward whether or not it matches, hence the step back. The answer is
      // needed after macParseConstant, when the "times" token may be long past.
      const BOOL bCounter = macNextTokenIs(MKW_TIMES);
      macUnreadTokens(1);
      CMacroExpression *pme = macParseConstant(ec, ptok);
      if (ec.HasException()) {
        macDeleteSegment(pme);
        return nullptr;
      }
      // The construct's last token is current; a counter whose condition
      // failed has already read to the end of its line.
      CExceptionContext ecNow;
      CMacroToken *ptokNow = macCurrentToken(ecNow);
      // Stepping on from here would skip the line end and take the first token of the next line.
      if (bCounter && ptokNow != nullptr && (ptokNow->mtk_iKind == TID_LINE_END || ptokNow->mtk_iKind == TID_END)) {
        return pme;
      }
      macNextToken(ec);
      return pme;
    }
    case '?': {
      // "?(" is how a call with neither object nor name is written.
      const BOOL bCall = macNextTokenIs('(');
      // From '(' two steps back lead to the token before '?', because macParseFunctionCall reads
      // the '?' itself as the name. One step merely restores '?'.
      macUnreadTokens(bCall ? 2 : 1);
      if (bCall) return macParseFunctionCall(ec, nullptr);
      // A lone '?' is a placeholder: it leaves a marker and gives a null expression with no
      // exception set.
      macAddMarker(NewMarkerOver<CBoolExpressionSourceMarker>(ptok));
      macNextToken(ec);
      return nullptr;
    }
    case MKW_TRUE: case MKW_FALSE: {
      CMacroExpression *pme = ptok->mtk_iKind == MKW_TRUE ? (CMacroExpression *)macNewSegment<CTrueMacroExpression>()
                                                          : (CMacroExpression *)macNewSegment<CFalseMacroExpression>();
      macAddMarker(NewMarkerOver<CBoolExpressionSourceMarker>(ptok));
      macNextToken(ec);
      return pme;
    }
    case '(': {
      if (macNextToken(ec) == nullptr) return nullptr;
      // Minimum 0 lets any operator stand inside the brackets, whatever surrounds them. No node is
      // built for the brackets; the grouping lies in the returned tree.
      CMacroExpression *pme = macParseExpression(ec, 0);
      // macParseExpression returns null when it fails, so there is nothing to delete.
      if (ec.HasException()) return nullptr;
      CMacroToken *ptokClose = macCurrentToken(ec);
      if (ptokClose == nullptr || ptokClose->mtk_iKind != ')') {
        macDeleteSegment(pme);
        if (ptokClose != nullptr) macReportError(ec, "Closed bracket expected in expression.", ptokClose->mtk_iLine);
        return nullptr;
      }
      macNextToken(ec);
      return pme;
    }
    default: break;
  }
  // '-' has both a prefix and an infix record; at operand position the placement picks negation.
  const COperator *popPrefix = macFindOperator(ptok->mtk_iKind, MOPP_PREFIX);
  if (popPrefix == nullptr) {
    // macParseObjectExpression reads its first token itself. Member calls are switched off because
    // the '.' record, at 10000, handles them in the expression loop.
    macUnreadTokens(1);
    CObjectExpression *poe = macParseObjectExpression(ec, FALSE);
    if (ec.HasException()) return nullptr;
    CMacroToken *ptokNext = macNextToken(ec);
    if (ptokNext == nullptr) {
      macDeleteSegment(poe);
      return nullptr;
    }
    // For a name that looks like a call, macParseObjectExpression steps back and returns null, so
    // the token just read is that name again. One more step back gives macParseFunctionCall its
    // starting position.
    if (poe == nullptr && ptokNext->mtk_iKind == TID_IDENTIFIER && macLooksLikeCall()) {
      macUnreadTokens(1);
      return macParseFunctionCall(ec, nullptr);
    }
    return poe;
  }
  switch (popPrefix->op_iID) {
    case MOPI_NEG: {
      macAddMarker(NewMarkerOver<CObjectExpressionSourceMarker>(ptok));
      CNegObjectExpression *pneg = macNewSegment<CNegObjectExpression>();
      if (macNextToken(ec) == nullptr) {
        macDeleteSegment(pneg);
        return nullptr;
      }
      // At 9000 the operand takes in a member call but no arithmetic: "-a.f() * b" negates the
      // result of the call and then multiplies.
      CMacroExpression *pmeOperand = macParseExpression(ec, popPrefix->op_iPrecedence);
      if (ec.HasException()) {
        macDeleteSegment(pneg);
        return nullptr;
      }
      macParseObjectExpressionChecked(pneg->ms_poeOperand, pmeOperand);
      return pneg;
    }
    // These operators read their operands in their own Parse, called by FinishExpression, so the
    // table's precedence is not applied here.
    case MOPI_NOT: case MOPI_EVERY: case MOPI_ONCE: case MOPI_EVENT: {
      CBoolExpressionSourceMarker *pmsm = macNewMarker<CBoolExpressionSourceMarker>();
      macMarkerStartAt(pmsm, ptok);
      CMacroExpression *pme = nullptr;
      if (popPrefix->op_iID == MOPI_NOT) pme = macNewSegment<CNotBoolMacroExpression>();
      else if (popPrefix->op_iID == MOPI_EVERY) pme = macNewSegment<CEveryMacroExpression>();
      else if (popPrefix->op_iID == MOPI_ONCE) pme = macNewSegment<COnceMacroExpression>();
      else {
        CEventBoolExpression *pebe = macNewSegment<CEventBoolExpression>();
        pme = pebe;
        CMacroToken *ptokMode = macNextToken(ec);
        if (ptokMode == nullptr) {
          // The marker is not recorded yet, so it has to be deleted by hand.
          macDeleteMarker(pmsm);
          macDeleteSegment(pme);
          return nullptr;
        }
        if (ptokMode->mtk_iKind == MKW_ALL) pebe->ebe_eetType = EET_ALL;
        else if (ptokMode->mtk_iKind == MKW_ANY) pebe->ebe_eetType = EET_ANY;
        else macUnreadTokens(1);
      }
      return FinishExpression(ec, pmsm, pme);
    }
    default:
      // MKW_TIMES ends here when no constant precedes it: it has a prefix record, but its
      // expression is built in macParseConstant.
      macReportError(ec, "Don't know how to parse this prefix operator.", ptok->mtk_iLine);
      return nullptr;
  }
}

CMacroExpression *macParseConstant(CExceptionContext &ec, CMacroToken *ptokConstant) {
  FLOAT fValue = 0.0f;
  // Used by the "sec" and "times" forms only; plain constants take the value straight from the
  // token.
  if (ptokConstant->mtk_iKind == TID_CONST_INT) fValue = (FLOAT)ptokConstant->mtk_slValue;
  else if (ptokConstant->mtk_iKind == TID_CONST_FLOAT) fValue = ptokConstant->mtk_fValue;
  CMacroToken *ptokNext = macNextToken(ec);
  if (ptokNext == nullptr) return nullptr;
  CMacroSourceMarker *pmsm = nullptr;
  CMacroExpression *pme = nullptr;
  if (ptokNext->mtk_iKind == MKW_SEC) {
    CTimeMacroExpression *ptme = macNewSegment<CTimeMacroExpression>();
    ptme->me_poePeriodValue = macNewSegment<CFloatConstObjectExpression>(fValue);
    pme = ptme;
    pmsm = macNewMarker<CBoolExpressionSourceMarker>();
  } else if (ptokNext->mtk_iKind == MKW_TIMES) {
    // The cast drops the fraction, so 2.7 times counts as 2. The rest of the counter's syntax is
    // read by its Parse.
    pme = macNewSegment<CCounterMacroExpression>((INDEX)fValue);
    pmsm = macNewMarker<CBoolExpressionSourceMarker>();
  } else {
    // Puts the constant back as the current token, so the marker ends on it. For "sec" and "times"
    // the keyword stays current and is covered too.
    macUnreadTokens(1);
    switch (ptokConstant->mtk_iKind) {
      case TID_CONST_INT: pme = macNewSegment<CIntegerConstObjectExpression>(ptokConstant->mtk_slValue); break;
      case TID_CONST_FLOAT: pme = macNewSegment<CFloatConstObjectExpression>(ptokConstant->mtk_fValue); break;
      case TID_CONST_STRING: pme = macNewSegment<CStringConstObjectExpression>(ptokConstant->mtk_strText.ConstData()); break;
      default:
        // Character constants arrive here, as macParsePrefixOperator sends them along with the
        // other kinds. No expression or marker exists yet to delete.
        macReportError(ec, "Unsupported constant type (not a float, integer or string)", ptokConstant->mtk_iLine);
        return nullptr;
    }
    pmsm = macNewMarker<CStringSourceMarker>();
  }
  macMarkerStartAt(pmsm, ptokConstant);
  return FinishExpression(ec, pmsm, pme);
}

// ---- object expressions and calls

CObjectExpression *macParseObjectExpression(CExceptionContext &ec, BOOL bAllowMemberCall) {
  CMacroToken *ptok = macNextToken(ec);
  if (ptok == nullptr) return nullptr;
  CObjectExpression *poe = nullptr;
  CMacroSourceMarker *pmsm = nullptr;
  switch (ptok->mtk_iKind) {
    case MKW_THIS: case '.': poe = macNewSegment<CThisObjectExpression>(); break;
    case MKW_NULL: case ':': poe = macNewSegment<CNullObjectExpression>(); break;
    case '?': break;
    case TID_IDENTIFIER: {
      // Leaves the tokens as they were on entry and returns null without an exception, which
      // macParsePrefixOperator takes as the sign to parse a global call.
      if (macLooksLikeCall()) {
        macUnreadTokens(1);
        return nullptr;
      }
      const IDENT idVar(ptok->mtk_strText.ConstData());
      macAddHintedVariable(idVar);
      CMacroToken *ptokNext = macNextToken(ec);
      if (ptokNext == nullptr) return nullptr;
      if (ptokNext->mtk_iKind == '=') {
        CAssignmentObjectExpression *paoe = macNewSegment<CAssignmentObjectExpression>(idVar);
        if (macNextToken(ec) == nullptr) {
          macDeleteSegment(paoe);
          return nullptr;
        }
        // Minimum 1000 admits every infix operator, down to "and then". In "a = b = 3" the second
        // assignment is built while the value's operand is read, so it becomes the value of the
        // first.
        CMacroExpression *pmeValue = macParseExpression(ec, 1000);
        if (ec.HasException()) {
          macDeleteSegment(paoe);
          return nullptr;
        }
        macParseObjectExpressionChecked(paoe->me_poeValue, pmeValue);
        // macParseExpression stops one token past the value; stepping back keeps the rule that the
        // last token is current.
        macUnreadTokens(1);
        return paoe;
      }
      macUnreadTokens(1);
      poe = macNewSegment<CVarObjectExpression>(idVar);
      pmsm = NewVariableMarker(idVar, TRUE);
      break;
    }
    default:
      macReportError(ec, "Unknown object type.", 0);
      return nullptr;
  }
  // Also covers '?', which gets a marker although no object is built.
  if (pmsm == nullptr) pmsm = macNewMarker<CObjectExpressionSourceMarker>();
  macMarkerOverToken(pmsm, ptok);
  macAddMarker(pmsm);
  if (bAllowMemberCall) {
    // A match leaves '.' current, as macParseFunctionCall needs. Just one call is taken here, so
    // in "a.f().g()" the second '.' is left for the caller.
    if (macNextTokenIs('.')) return macParseFunctionCall(ec, poe);
    macUnreadTokens(1);
  }
  return poe;
}

CObjectExpression *macParseFunctionCall(CExceptionContext &ec, CObjectExpression *poeObject) {
  CFunctionObjectExpression *pfoe = macNewSegment<CFunctionObjectExpression>();
  // The call takes over the object first, so each failure below has a single expression to delete.
  macParseObjectExpressionChecked(pfoe->foe_poeObject, poeObject);
  CMacroToken *ptok = macNextToken(ec);
  if (ptok == nullptr) {
    macDeleteSegment(pfoe);
    return nullptr;
  }
  const INDEX iKind = ptok->mtk_iKind;
  if (iKind != TID_IDENTIFIER && iKind != '?' && iKind != TID_LINE_END) return pfoe;
  CFunctionSourceMarker *pmsm =
    macNewMarker<CFunctionSourceMarker>(pfoe->foe_poeObject != nullptr ? pfoe->foe_poeObject->GetStaticType() : nullptr);
  macMarkerOverToken(pmsm, ptok);
  macAddMarker(pmsm);
  // For '?' and a line end the name stays unset, but the marker is recorded before the bracket is
  // checked.
  if (iKind == TID_IDENTIFIER) pfoe->foe_idFunction = IDENT(ptok->mtk_strText.ConstData());
  if (!macNextTokenIs('(')) {
    macDeleteSegment(pfoe);
    macReportError(ec, "\"(\" expected after function name.", macCurrentLine());
    return nullptr;
  }
  if (macNextToken(ec) == nullptr) {
    macDeleteSegment(pfoe);
    return nullptr;
  }
  macParseArgumentList(ec, pfoe->foe_cmvFunctionArguments);
  if (ec.HasException()) {
    macDeleteSegment(pfoe);
    return nullptr;
  }
  // macParseArgumentList returns without an error at a token it does not know, so the closing
  // bracket must be checked here.
  CMacroToken *ptokClose = macCurrentToken(ec);
  if (ptokClose == nullptr || ptokClose->mtk_iKind != ')') {
    macDeleteSegment(pfoe);
    if (ptokClose != nullptr) macReportError(ec, "\")\" expected after function arguments.", ptokClose->mtk_iLine);
    return nullptr;
  }
  // Ends one token past the call, unlike macParseObjectExpression without a member call.
  macNextToken(ec);
  return pfoe;
}

void macParseArgumentList(CExceptionContext &ec, CMacroVariantList &acmv) {
  acmv.DeleteAll();
  for (;;) {
    CMacroToken *ptok = macCurrentToken(ec);
    if (ptok == nullptr) return;
    CMacroVariant *pmv = nullptr;
    switch (ptok->mtk_iKind) {
      // Arguments are not parsed as expressions, so a negative number is put together here: '-'
      // and 7 are stored as the single integer -7.
      case '-': {
        CMacroToken *ptokNumber = macNextToken(ec);
        if (ptokNumber == nullptr) return;
        if (ptokNumber->mtk_iKind == TID_CONST_INT) {
          pmv = macNewSegment<CMacroVariantInteger>(-ptokNumber->mtk_slValue);
        } else if (ptokNumber->mtk_iKind == TID_CONST_FLOAT) {
          pmv = macNewSegment<CMacroVariantFloat>(-ptokNumber->mtk_fValue);
        } else {
          macReportError(ec, "float or integer constant expected after '-'.", ptokNumber->mtk_iLine);
          return;
        }
        break;
      }
      case '?': {
        // The placeholder still adds an entry, so later arguments keep their positions.
        pmv = macNewSegment<CMacroVariant>();
        CErrorVarSourceMarker *pmsm = macNewMarker<CErrorVarSourceMarker>(IDENT("?"));
        macMarkerOverToken(pmsm, ptok);
        macAddMarker(pmsm);
        break;
      }
      case MKW_TRUE: pmv = macNewSegment<CMacroVariantBOOL>(TRUE); break;
      case MKW_FALSE: pmv = macNewSegment<CMacroVariantBOOL>(FALSE); break;
      case MKW_NULL: pmv = macNewSegment<CMacroVariantNull>(); break;
      case MKW_THIS: pmv = macNewSegment<CMacroVariantThis>(); break;
      case TID_CONST_INT: pmv = macNewSegment<CMacroVariantInteger>(ptok->mtk_slValue); break;
      case TID_CONST_FLOAT: pmv = macNewSegment<CMacroVariantFloat>(ptok->mtk_fValue); break;
      case TID_CONST_STRING: pmv = macNewSegment<CMacroVariantString>(ptok->mtk_strText.ConstData()); break;
      case TID_IDENTIFIER: {
        const IDENT idVar(ptok->mtk_strText.ConstData());
        pmv = macNewSegment<CMacroVariantVar>(ptok->mtk_strText.ConstData());
        // The argument is stored even if the variable is unknown; only its marker differs.
        CMacroSourceMarker *pmsm = NewVariableMarker(idVar, FALSE);
        macMarkerOverToken(pmsm, ptok);
        macAddMarker(pmsm);
        break;
      }
      // Ends an empty list at ')', and likewise a list with a comma just before ')'. Any other
      // token is left for the caller to report.
      default: return;
    }
    acmv.Add(pmv);
    CMacroToken *ptokNext = macNextToken(ec);
    if (ptokNext == nullptr) return;
    if (ptokNext->mtk_iKind == ',') {
      if (macNextToken(ec) == nullptr) return;
      continue;
    }
    if (ptokNext->mtk_iKind == ')') return;
    // An operator between arguments ends here: in "f(1 + 2)" the 1 is stored and '+' is reported.
    macReportError(ec, "',' or ')' missing in the argument list.", ptokNext->mtk_iLine);
    return;
  }
}
