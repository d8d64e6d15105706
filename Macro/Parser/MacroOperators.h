#pragma once
// The operator records of the macro expression parser: token, identifier,
// precedence (higher binds tighter), placement, operand count and
// associativity. The table is built before main and never changes.

#include "Engine/Base/Types.h"

// Placements.
#define MOPP_PREFIX  0
#define MOPP_INFIX   1
#define MOPP_POSTFIX 2

// Operator identifiers.
#define MOPI_ASSIGN   0
#define MOPI_ADD      1
#define MOPI_SUB      2
#define MOPI_MUL      3
#define MOPI_DIV      4
#define MOPI_NEG      5
#define MOPI_EQ       6
#define MOPI_NE       7
#define MOPI_GT       8
#define MOPI_GE       9
#define MOPI_LT       10
#define MOPI_LE       11
#define MOPI_AND      12
#define MOPI_OR       13
#define MOPI_NOT      14
#define MOPI_THEN     15
#define MOPI_EVENT    16
#define MOPI_TIMES    17
#define MOPI_ONCE     18
#define MOPI_EVERY    19
#define MOPI_MEMBER   20

class COperator {
public:
  INDEX op_iToken;
  INDEX op_iID;
  INDEX op_iPrecedence;
  INDEX op_iPlacement;
  INDEX op_ctOperands;
  INDEX op_iAssociativity;  // 0 left, 1 right

  constexpr COperator(INDEX iToken, INDEX iID, INDEX iPrecedence, INDEX iPlacement, INDEX ctOperands, INDEX iAssociativity)
    : op_iToken(iToken), op_iID(iID), op_iPrecedence(iPrecedence), op_iPlacement(iPlacement),
      op_ctOperands(ctOperands), op_iAssociativity(iAssociativity) {}
  virtual ~COperator() = default;

  virtual BOOL IsPrefix(void) const { return op_iPlacement == MOPP_PREFIX; }
  virtual BOOL IsInfix(void) const { return op_iPlacement == MOPP_INFIX; }
  virtual BOOL IsPostfix(void) const { return op_iPlacement == MOPP_POSTFIX; }
  virtual BOOL IsUnary(void) const { return op_ctOperands == 1; }
  virtual BOOL IsBinary(void) const { return op_ctOperands == 2; }
  virtual BOOL IsLeftAssociative(void) const { return op_iAssociativity == 0; }
  virtual BOOL IsRightAssociative(void) const { return op_iAssociativity == 1; }
};

// The table in order, ended by a record whose fields are all -1.
extern const COperator mac_aopOperators[];
INDEX macGetOperatorCount(void);
// The operator of a token kind with the placement; null when none.
const COperator *macFindOperator(INDEX iToken, INDEX iPlacement);
// Whether a token kind is an operator token: one of the table's tokens
// or one of the keyword operators.
BOOL macIsOperatorToken(INDEX iToken);
