#pragma once
// The choices a remote-console client is offered for its input line: the
// completion candidates of the word at the cursor, history entries and
// favourites, and their encoding in messages: an INDEX count, then per
// choice the string name, the string kind, the string full line, the INDEX
// cursor offset and the INDEX high priority (0 or 1).

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CRConMessage;

// Kinds of a choice.
#define RCCI_KIND_FUNCTION "CvarType.Function"
#define RCCI_KIND_VARIABLE "CvarType.Variable"
#define RCCI_KIND_MEMBER   "CvarType.Member"
#define RCCI_KIND_HISTORY  "HistoryCommand"
#define RCCI_KIND_FAVORITE "FavoriteCommand"

class CRConChoiceItem {
public:
  CString rcci_strName;          // the candidate
  IDENT rcci_idType;             // its kind (RCCI_KIND_...)
  CString rcci_strFullLine;      // the input line with the candidate in place
  INDEX rcci_iCursorOffset = 0;  // cursor position in the full line
  BOOL rcci_bHighPriority = FALSE;  // prefix matches, history, favourites; not spelling suggestions
};

class CRConInputChoices {
public:
  CStaticStackArray<CRConChoiceItem> rcic_arcciChoices;  // allocation step 16

  CRConInputChoices();

  INDEX Count(void) const { return rcic_arcciChoices.Count(); }
  CRConChoiceItem &operator[](INDEX i) { return rcic_arcciChoices[i]; }
  const CRConChoiceItem &operator[](INDEX i) const { return rcic_arcciChoices[i]; }
  void Clear(void) { rcic_arcciChoices.PopAll(); }

  // Appends one choice.
  void Add(const char *strName, const char *strFullLine, INDEX iCursorOffset, const IDENT &idKind,
           BOOL bHighPriority);
  // By name, case ignored; equal names keep their order.
  void Sort(void);
  // Every later choice whose name equals an earlier one (case ignored) goes,
  // the last choice moving into its place.
  void RemoveDuplicates(void);

  // Appends the list in the choice-list encoding.
  void Write(CRConMessage &rcm) const;
  // Reads a list (the choices are emptied first). A count below 0 or larger
  // than the bytes left could hold, a field that fails or a cursor offset
  // outside its full line stops the read with a warning, counts a field
  // error and leaves the list empty: FALSE then. A kind other than the five
  // RCCI_KIND_... reads as the empty identifier.
  BOOL Read(CRConMessage &rcm);
};
