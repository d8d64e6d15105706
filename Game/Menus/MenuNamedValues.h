#pragma once
// The process-wide table of named values that menu screens pass to each
// other (the text a player entered, for example, under "EnteredText").
// Names are compared byte for byte. Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Reflection/Variant/Variant.h"

struct SNamedValue {
  CString nv_strName;
  CVariant nv_vntValue;
};

// The table.
CStaticStackArray<SNamedValue> &menGetNamedValues(void);
// The position of the first entry of that name, -1 when none.
INDEX menFindNamedValue(const char *strName);
// Appends an entry.
void menAddNamedValue(const char *strName, const CVariant &vntValue);
// Removes the first entry of that name; nothing when there is none.
void menRemoveNamedValue(const char *strName);
// Removes the entry at the position: the last entry takes its place, so the
// order of the others is not kept.
void menRemoveNamedValueAt(INDEX iEntry);

// The game's names for the table: the position of the first entry of that
// name (-1 when none), and a copy of its value (empty when none).
INDEX prjFindSharedValue(const char *strName);
CVariant prjGetSharedValue(const char *strName);

// An integer from a table of names and values kept as two parallel lists:
// the value of the first name equal to the one asked for (ASCII case
// ignored) read as "%1", or 0 when no name is. A value that is no number
// reads 0; a value without a name beside it is never found.
INDEX menFindNamedInteger(const CStaticStackArray<CString> &astrNames, const CStaticStackArray<CString> &astrValues,
                          const char *strName);
