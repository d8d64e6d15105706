/*
 * Holds the operator table that drives the expression parser and the lookups over it. Searches run
 * from the first record to the closing one, whose token is -1, so that record must stay last and
 * no real token may use -1.
 */
#include "Macro/Parser/MacroOperators.h"
#include "Macro/Parser/MacroTokens.h"

// A token may appear twice if the placement differs, as '-' does: 6000 as subtraction, 9000 as
// negation.
constinit const COperator mac_aopOperators[] = {
  {'=', MOPI_ASSIGN, 1000, MOPP_INFIX, 2, 0},
  {'+', MOPI_ADD, 6000, MOPP_INFIX, 2, 0},
  {'-', MOPI_SUB, 6000, MOPP_INFIX, 2, 0},
  {'*', MOPI_MUL, 7000, MOPP_INFIX, 2, 0},
  {'/', MOPI_DIV, 7000, MOPP_INFIX, 2, 0},
  {'-', MOPI_NEG, 9000, MOPP_PREFIX, 1, 1},
  {MOP_EQ, MOPI_EQ, 3000, MOPP_INFIX, 2, 0},
  {MOP_NE, MOPI_NE, 3000, MOPP_INFIX, 2, 0},
  {'>', MOPI_GT, 3500, MOPP_INFIX, 2, 0},
  {MOP_GE, MOPI_GE, 3500, MOPP_INFIX, 2, 0},
  {'<', MOPI_LT, 3500, MOPP_INFIX, 2, 0},
  {MOP_LE, MOPI_LE, 3500, MOPP_INFIX, 2, 0},
  {MKW_AND, MOPI_AND, 2500, MOPP_INFIX, 2, 0},
  {MKW_OR, MOPI_OR, 2000, MOPP_INFIX, 2, 0},
  {MKW_NOT, MOPI_NOT, 9000, MOPP_PREFIX, 1, 1},
  {MKW_THEN, MOPI_THEN, 1000, MOPP_INFIX, 2, 0},
  {MKW_EVENT, MOPI_EVENT, 5000, MOPP_PREFIX, 1, 0},
  {MKW_TIMES, MOPI_TIMES, 5000, MOPP_PREFIX, 1, 0},
  {MKW_ONCE, MOPI_ONCE, 5000, MOPP_PREFIX, 1, 0},
  {MKW_EVERY, MOPI_EVERY, 5000, MOPP_PREFIX, 1, 0},
  {'.', MOPI_MEMBER, 10000, MOPP_INFIX, 2, 0},
  {-1, -1, -1, -1, -1, -1},
};

// The closing record is not counted.
INDEX macGetOperatorCount(void) {
  INDEX ct = 0;
  while (mac_aopOperators[ct].op_iToken != -1) ct++;
  return ct;
}

// The first match wins, so a second record with the same token and placement would never be found.
const COperator *macFindOperator(INDEX iToken, INDEX iPlacement) {
  for (const COperator *pop = mac_aopOperators; pop->op_iToken != -1; pop++) {
    if (pop->op_iToken == iToken && pop->op_iPlacement == iPlacement) return pop;
  }
  return nullptr;
}

BOOL macIsOperatorToken(INDEX iToken) {
  switch (iToken) {
    case MKW_EVENT: case MKW_AND: case MKW_THEN: case MKW_OR: case MKW_NOT: case MKW_TIMES: case MKW_EVERY:
      return TRUE;
    default: break;
  }
  // Placement is ignored here, so prefix-only tokens such as MKW_ONCE count as well.
  for (const COperator *pop = mac_aopOperators; pop->op_iToken != -1; pop++) {
    if (pop->op_iToken == iToken) return TRUE;
  }
  return FALSE;
}
