#pragma once
// Precedences the parser compares (the operator table's values).
#define MEP_ANDTHEN    1000
#define MEP_OR         2000
#define MEP_AND        2500
#define MEP_EQUALITY   3000
#define MEP_RELATION   3500
#define MEP_TIME       4000
#define MEP_KEYWORD    5000
#define MEP_ADDITIVE   6000
#define MEP_MULTIPLY   7000
#define MEP_PREFIX     9000
#define MEP_OPERAND    10000
