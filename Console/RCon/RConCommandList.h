#pragma once
// A list of console commands, oldest first, at most rccl_ctMaxCount of
// them: a client's command history or its favourites. Entries are trimmed
// and compared without ASCII case; adding a command again moves it to the
// end. Stored as a text file, one command a line.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CDataType;

#define RCCL_MAXCOUNT 100

class CRConCommandList {
public:
  INDEX rccl_ctMaxCount = RCCL_MAXCOUNT;
  CStaticStackArray<CString> rccl_astrCommands;  // oldest first

  CRConCommandList() { rccl_astrCommands.SetAllocationStep(16); }

  // The trimmed text at the end (an empty one adds nothing); an equal entry
  // (case ignored) goes first, and the oldest beyond the maximum.
  void Add(const char *strText);
  // The first entry equal to the trimmed text (case ignored), or -1.
  INDEX Find(const char *strText) const;
  // Removes the entry when the index is valid.
  void RemoveAt(INDEX iIndex);
  // The entry at the index modulo the count; empty for an empty list or a
  // negative remainder.
  CString Get(INDEX iIndex) const;
  INDEX Count(void) const { return rccl_astrCommands.Count(); }
  void Clear(void) { rccl_astrCommands.PopAll(); }
  // Appends, in list order, every entry that begins with the prefix (case
  // ignored).
  void CollectPrefixed(const char *strPrefix, CStaticStackArray<CString> &astrOut) const;
  // The next entry that begins with the prefix (case ignored), or -1.
  // Backwards: start-1 down to 0, then with wrap count-1 down to start+1.
  // Forwards: start+1 up to count-1, then with wrap 0 up to start-1. The
  // start entry itself never answers; start -1 searches backwards from the
  // newest, forwards from the oldest.
  INDEX FindPrefixed(const char *strPrefix, INDEX iStart, BOOL bBackwards, BOOL bWrap) const;
  // Adds every line of an existing file (read as text); errors are logged.
  void Load(const char *strFileName);
  // Writes every entry as a line, oldest first; an empty list deletes the
  // file. Errors are logged.
  void Save(const char *strFileName) const;
};
