#pragma once
// Command tables: the commands one consumer understands (player, system,
// menu, application-state commands), each with a translatable display text
// and flags. A table is made once at start-up and only grows; its change age
// tells binding maps when to rebuild their value lists. Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Containers/HashTable.h"

// InputCommandFlags
#define ICF_NONE          0x00UL
#define ICF_READONLY_PC   0x01UL  // not rebindable here; the key-binding screens skip it
#define ICF_READONLY_XBOX 0x02UL
#define ICF_READONLY_UNIX 0x04UL
#define ICF_HIDDEN        0x08UL  // not listed on the binding screens

struct CInputCommandDesc {
  IDENT icd_idCommand;
  CString icd_strCommandHRF;  // translation key with its English default
  ULONG icd_ulFlags = ICF_NONE;
};

class CInputCommandDescTable {
public:
  ULONG icdt_ulChangeAge = 1;
  CStaticStackArray<CInputCommandDesc> ib_aicdCommandDescs;
  // Command identifier -> position in the list.
  CHashTable icdt_htIndex;

  CInputCommandDescTable();
  CInputCommandDescTable(const CInputCommandDescTable &) = delete;
  CInputCommandDescTable &operator=(const CInputCommandDescTable &) = delete;

  // Appends a command; one already in the table trips the code guard.
  void AddCommandDesc(IDENT idCommand, const char *strText, ULONG ulFlags);
  // The position of the command, -1 when it is not in the table.
  INDEX FindCommand(IDENT idCommand);

  INDEX GetCommandCount(void) const { return ib_aicdCommandDescs.Count(); }
  // Out of range: the empty identifier (or text, or 0) and a code-guard trip.
  IDENT GetCommandID(INDEX iCommand) const;
  CString GetCommandText(INDEX iCommand) const;
  ULONG GetCommandFlags(INDEX iCommand) const;
  BOOL IsCommandReadOnly(INDEX iCommand) const { return (GetCommandFlags(iCommand) & ICF_READONLY_PC) != 0; }
};

// Finding a binding by key: the value stored under a 32-bit key in a hash
// table whose values are their own keys' positions, or -1 when absent. The
// found entry moves to the front of its chain.
INDEX inpFindByKey(CHashTable &ht, ULONG ulKey);
// The 32-bit key of a command identifier inside this process.
ULONG inpCommandKey(IDENT idCommand);

// One row of a table made from a list.
struct SInputCommandRow {
  const char *icr_strCommand;
  const char *icr_strText;
  ULONG icr_ulFlags;
};
void inpAddCommandRows(CInputCommandDescTable &icdt, const SInputCommandRow *aicr, INDEX ctRows);

// The command record at the position; outside 0..count-1 the code guard
// trips and the answer is null.
const CInputCommandDesc *inpGetCommand(const CInputCommandDescTable &icdt, INDEX iCommand);

class CInputBindingsImp;
// The command's flags as the key-configuration screen reads them: locked
// (ICF_READONLY_PC) shows its binding grayed, hidden (ICF_HIDDEN) lists
// none. FALSE, and the code guard once for each cause, without a command
// table or for a command the table does not know.
BOOL inpIsCommandLocked(const CInputBindingsImp &ibi, const IDENT &idCommand);
BOOL inpIsCommandHidden(const CInputBindingsImp &ibi, const IDENT &idCommand);
