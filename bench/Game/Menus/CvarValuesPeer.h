#pragma once
// The peer of the console-variable values benchmark: GLib's hash table over
// the variables' names folded to lower case, and g_snprintf formatting each
// value the way the option screens show it. It sees the variables only as
// this plain description, so that no GLib header meets the engine's.

#include <cstddef>
#include <string>
#include <vector>

enum ECvpKind { CVP_BYTE, CVP_UWORD, CVP_SWORD, CVP_ULONG, CVP_SLONG, CVP_FLOAT, CVP_DOUBLE, CVP_TEXT };

struct SCvpVariable {
  std::string cv_strName;
  ECvpKind cv_eKind;
  const void *cv_pvCurrent;
  const void *cv_pvDefault;  // a text's: const char * to its characters
};

// Builds the table over the variables (first of a folded name wins).
void cvpBuild(const std::vector<SCvpVariable> &acv);
// Looks each name up ignoring case and formats both values; the summed
// length of all texts, and how many names were found.
size_t cvpLookUpAndFormat(const std::vector<std::string> &astrNames, size_t &ctFound);
void cvpDestroy(void);
