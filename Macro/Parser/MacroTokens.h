#pragma once
// Token kinds of the macro language: one-character operators are their
// character codes; the lexer's own kinds (TID_...) are constants, names,
// line ends, comments and the end of text.

#include "Engine/Base/Text/TextTokenizer.h"

// Two-character operators.
#define MOP_LE 256  // "<="
#define MOP_GE 257  // ">="
#define MOP_EQ 258  // "=="
#define MOP_NE 259  // "!="

// Keywords, matched without regard to letter case.
#define MKW_TRUE           512
#define MKW_FALSE          513
#define MKW_MACRO          514
#define MKW_VAR            515
#define MKW_GLOBAL         516
#define MKW_ACTION         517
#define MKW_ACTIONASYNC    518
#define MKW_RUN            519
#define MKW_RUNASYNC       520
#define MKW_WAIT           521
#define MKW_SEND           522
#define MKW_EVENT          523
#define MKW_PRINT          524
#define MKW_IF             525
#define MKW_ELSE           526
#define MKW_ON             527
#define MKW_DO             528
#define MKW_FOREACH        529
#define MKW_IN             530
#define MKW_FOR            531
#define MKW_BREAK          532
#define MKW_EXITTHREAD     533
#define MKW_EXITALLTHREADS 534
#define MKW_AND            535
#define MKW_THEN           536
#define MKW_OR             537
#define MKW_NOT            538
#define MKW_SEC            539
#define MKW_TIMES          540
#define MKW_ONCE           541
#define MKW_EVERY          542
#define MKW_NULL           543
#define MKW_THIS           544
#define MKW_ALL            545
#define MKW_ANY            546
#define MKW_EACH           547

// The keyword and operator tables, each ended by an entry of kind -1.
extern const STokenWord mac_atwKeywords[];
extern const STokenWord mac_atwOperators[];

// One token as the parser sees it.
class CMacroToken {
public:
  INDEX mtk_iKind = TID_END;
  INDEX mtk_iLine = 0;       // counted from 1
  INDEX mtk_iStart = 0;      // offsets in the text
  INDEX mtk_iEnd = 0;
  SLONG mtk_slValue = 0;     // integer constants
  FLOAT mtk_fValue = 0.0f;   // float constants
  CString mtk_strText;       // names, strings (without quotes), comments (after "//")
  BOOL mtk_bOperator = FALSE;            // from the operator table
  const STokenWord *mtk_ptwKeyword = nullptr;  // keyword record; null for others
};
