#pragma once
// The comments and strings of scripts as the script source editor's
// tokenizer sees them; the table ends with a record without texts.

#include "Engine/Base/Text/TextTokenizer.h"

extern const STokenDelimiter scr_atdEditorDelimiters[6];
