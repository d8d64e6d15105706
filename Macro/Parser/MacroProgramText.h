#pragma once
// Parsing a whole program text into a program's function list.

#include "Engine/Base/Types.h"

class CMacroProgram;

// Replaces the program's functions with those of the text; comments, blank
// lines and unparsable lines between definitions become comment, blank-line
// and error entries. Sets mp_bHasErrors when errors were recorded, keeps
// the text as the program's source and leaves identifiers to mdPostChange.
// Returns false (changing nothing) when another parse is running.
BOOL macParseProgramText(CMacroProgram *pmp, const char *strText);
