#pragma once
// The fixed upper-case table of the first 1296 characters (UpperCaseUTF8.h).

#include "Engine/Base/Types.h"

#define STR_UPPER_CASE_TABLE_SIZE 1296

extern const UWORD str_auwUpperCase[STR_UPPER_CASE_TABLE_SIZE];
