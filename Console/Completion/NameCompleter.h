#pragma once
// The shell's name completer: Tab and Shift+Tab complete the identifier that
// ends at the cursor.
// - A name: the console variables and global functions (with "()") whose
//   name or alias begins with it, walked on through the declared globals in
//   declaration order by repeated calls on the same word.
// - A dotted path "var.pre": the members and then the member functions of
//   the variable's type that begin with the typed member prefix.
// - A path ending in "." ("var." or "var.member."): every member and then
//   every member function of the type the path resolves to, cycling with
//   wrap.
// A different word, or a new sequence, starts over.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CDataType_Struct;

// The state of a walk.
class CNameCompleter {
public:
  CString nc_strWord;             // the word the walk is for
  INDEX nc_iGlobal = -1;          // the declared global offered last
  CString nc_strMemberPrefix;     // the typed member prefix
  INDEX nc_iMember = -1;          // the member offered last
  INDEX nc_iFunction = -1;        // the member function offered last
  INDEX nc_iCycle = -1;           // moved by the caller before CycleMember

  void Reset(void);
};

// The components of a dotted path, last first ("a.b.c" gives c, b, a).
void SplitPath(const char *strPath, CStaticStackArray<CString> &astrComponents);
// The member steps. Each gives the candidate (a member function with "()")
// and in ctCursorBack how far before its end the cursor goes (1 for a
// function: between the brackets; else 0).
// The next member, then member function, after the completer's indices
// whose name begins with nc_strMemberPrefix (case ignored); nothing found:
// both indices go back to -1 and the empty string is given.
CString NextMember(CNameCompleter &nc, const CDataType_Struct &dts, INDEX &ctCursorBack);
// The same backwards: members below the member index (from the last when it
// is -1), then member functions below the function index (from the last).
CString PreviousMember(CNameCompleter &nc, const CDataType_Struct &dts, INDEX &ctCursorBack);
// The entry at nc_iCycle (wrapped into 0 .. members + functions - 1, and
// stored so): a member, or the function at the index less the member count.
// A type without members and functions gives the empty string.
CString CycleMember(CNameCompleter &nc, const CDataType_Struct &dts, INDEX &ctCursorBack);

// The text with the next (forward) or previous (backward) candidate in
// place of the word before the cursor, and the new cursor (just after the
// candidate, between the brackets of a function). No candidate: the text
// and cursor as given. bNewSequence forgets the previous walk first.
CString conCompleteForward(const char *strText, INDEX iCursor, INDEX &iNewCursor, BOOL bNewSequence);
CString conCompleteBackward(const char *strText, INDEX iCursor, INDEX &iNewCursor, BOOL bNewSequence);
// Forgets the walk (the next call starts over).
void conResetCompletion(void);
// The same on a walk of the caller's own (an input line's, so that two
// lines completing at once do not walk each other's candidates); forward
// for a positive direction.
CString conComplete(CNameCompleter &nc, const char *strText, INDEX iCursor, INDEX iDirection, INDEX &iNewCursor,
                    BOOL bNewSequence);
