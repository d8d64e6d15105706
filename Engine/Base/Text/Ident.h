#pragma once
// IDENT: an interned, case-sensitive name. Every distinct name is stored once
// in the process-wide identifier table and an IDENT points at that copy, so
// comparing two identifiers is one pointer comparison. Identifiers travel over
// the network as strHash of their name and come back through IDENT::FromHash.
//
// Every operation may be called from any thread, and before main: the table
// is created by the first identifier made. Interned copies never move, are
// never freed, and can be read without a lock.

#include "Engine/Base/Types.h"
#include "Engine/Base/Format/FormatArgs.h"

// The text of the empty identifier.
extern const char id_achEmpty[1];

class IDENT {
public:
  // The interned copy. Null may occur in zero-filled memory; it reads as the
  // empty name.
  const char *id_strName;

  // The empty identifier.
  constexpr IDENT() : id_strName(id_achEmpty) {}
  // The identifier of a name (IDENT::FromString). Explicit: interning takes
  // the table lock and hashes the name.
  explicit IDENT(const char *strName) : id_strName(FromString(strName).id_strName) {}

  // The name; the empty text for the null identifier.
  const char *GetName(void) const { return id_strName != nullptr ? id_strName : id_achEmpty; }
  BOOL IsEmpty(void) const { return id_strName == nullptr || id_strName[0] == 0; }

  // A null name trips the code guard and gives the empty identifier; an empty
  // name gives the empty identifier; any other name its interned copy, added
  // to the table when new.
  static IDENT FromString(const char *strName);
  // FromString for a name known not to be null.
  static IDENT FromNonNull(const char *strName);
  // The first identifier found whose name hashes to the value; the empty
  // identifier when none does (and always for 0, the hash of the empty name).
  static IDENT FromHash(ULONG ulHash);

  // Number of interned names (the empty name is not among them).
  static INDEX GetNameCount(void);

private:
  // Steps of interning, run under the table lock.
  // Makes the name list and the hash index; called on first use.
  static void CreateTable(void);
  // Appends a name that is not in the table yet; its position in the list.
  // Gives the name that already has its hash, if any (logged by the caller
  // once the lock is released; the new name is added all the same).
  static INDEX AddName(const char *strName, const char *&strCollision);
  // The listed name with the same hash as the new one (the empty name for
  // hash 0, the network form of the empty name), or null.
  static const char *CheckHashCollision(const char *strName);

  explicit constexpr IDENT(const char *strInterned, int) : id_strName(strInterned) {}
};

inline bool operator==(const IDENT &id1, const IDENT &id2) { return id1.id_strName == id2.id_strName; }
inline bool operator!=(const IDENT &id1, const IDENT &id2) { return id1.id_strName != id2.id_strName; }

// Identifiers format as their name.
inline SFormatArg fmtArg(const IDENT &id) { return fmtArg(id.GetName()); }
