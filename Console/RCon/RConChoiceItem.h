#pragma once
// A choice offered to a remote-console client: a completion candidate, a
// history entry or a favourite, and the choice-list encoding of messages:
// an INDEX count, then per choice: string name, string type name, string
// full line, INDEX cursor offset, INDEX high priority (0 or 1).

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CDataType;
class CRConMessage;

class CRConChoiceItem {
public:
  CString rcci_strName;         // the candidate
  IDENT rcci_idType;            // its kind ("CvarType.Variable", "HistoryCommand", ...)
  CString rcci_strFullLine;     // the input line with the candidate in place
  INDEX rcci_iCursorOffset = 0; // cursor position in the full line
  BOOL rcci_bHighPriority = FALSE;
};

// Appends the list in the choice-list encoding.
void rconWriteChoiceList(CRConMessage &rcm, const CStaticStackArray<CRConChoiceItem> &arcci);
// Reads a choice list into the array (emptied first). A count below 0 or
// larger than the bytes left could ever hold, or a field that fails, stops
// the read with a warning and leaves the array empty; FALSE then. A kind
// other than "CvarType.Function", "CvarType.Variable", "CvarType.Member",
// "HistoryCommand" and "FavoriteCommand" reads as the empty identifier.
BOOL rconReadChoiceList(CRConMessage &rcm, CStaticStackArray<CRConChoiceItem> &arcci);
