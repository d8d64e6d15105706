/*
 * Supplies the table of comment and string delimiters for script text, each record pairing flags
 * with an opening and a closing text.
 */
#include "ScriptLua/ScriptEditorDelimiters.h"

// "--[[" also begins with "--", so the block form is listed first; a first-match scan in the other
// order would take it for a line comment. The size counts five delimiters and the end record, and
// the header's declaration repeats it.
const STokenDelimiter scr_atdEditorDelimiters[6] = {
  {TDF_MULTILINE | TDF_COMMENT, "--[[", "]]"},
  {TDF_SINGLELINE | TDF_COMMENT, "--", nullptr},
  {TDF_SINGLELINE | TDF_STRING, "\"", "\""},
  {TDF_SINGLELINE | TDF_STRING, "'", "'"},
  {TDF_MULTILINE | TDF_STRING, "[[", "]]"},
  {0, nullptr, nullptr},
};
