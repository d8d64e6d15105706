/*
 * Stores commands in the order they were added and finds them through a hash index from a 32-bit
 * key to a list position. AddCommandDesc appends to the list and then to the index; FindCommand
 * asks the index, checks the identifier and falls back to a scan when two identifiers share a key.
 * Each addition raises the change age, which makes binding maps rebuild their value lists.
 */
#include "Engine/Input/Bindings/InputCommandTable.h"
#include "Engine/Input/Bindings/InputBindings.h"
#include "Engine/Base/Log/CodeGuard.h"

namespace {

// Keys of the index are the commands' identifier keys; values are positions
// in the table's list, read through the context.
struct SCommandKey {
  typedef ULONG Key;
  static Key KeyOf(const CHashTable &ht, UQUAD uqValue) {
    const CInputCommandDescTable *picdt = (const CInputCommandDescTable *)ht.ht_pvContext;
    return inpCommandKey(picdt->ib_aicdCommandDescs[(INDEX)uqValue].icd_idCommand);
  }
  static ULONG Hash(const Key &key) { return key; }
  static BOOL Equal(const Key &key1, const Key &key2) { return key1 == key2; }
};

// A lookup by the stored hash alone: the hash of an entry is its key.
struct SStoredKey {
  typedef ULONG Key;
  // The 0 has no effect, since Equal accepts whatever it is given.
  static Key KeyOf(const CHashTable &, UQUAD) { return 0; }
  static ULONG Hash(const Key &key) { return key; }
  static BOOL Equal(const Key &, const Key &) { return TRUE; }
};

}  // namespace

// Folds the address of the name, not its characters: 0x0000000140002000 becomes 0x40002001. Keys
// therefore hold for the current run only and must not be saved.
ULONG inpCommandKey(IDENT idCommand) {
  const UQUAD uq = (UQUAD)(uintptr_t)idCommand.GetName();
  return (ULONG)(uq ^ (uq >> 32));
}

// The position may belong to another identifier with the same key, so the caller has to compare
// identifiers. An index without buckets gives -1.
INDEX inpFindByKey(CHashTable &ht, ULONG ulKey) {
  UQUAD uqValue = 0;
  if (ht.ht_ctBuckets <= 0 || !ht.Find<SStoredKey>(ulKey, uqValue)) return -1;
  return (INDEX)uqValue;
}

CInputCommandDescTable::CInputCommandDescTable() {
  ib_aicdCommandDescs.SetAllocationStep(16);
  // The index reads keys through this address, so the table has to stay where it was constructed.
  icdt_htIndex.ht_pvContext = this;
  icdt_htIndex.Init(64, 1, 1);
}

void CInputCommandDescTable::AddCommandDesc(IDENT idCommand, const char *strText, ULONG ulFlags) {
  // A duplicate trips the guard and the first entry keeps its text and flags.
  if (CODEGUARD_CHECK(FindCommand(idCommand) >= 0)) return;
  CInputCommandDesc &icd = ib_aicdCommandDescs.Push();
  icd.icd_idCommand = idCommand;
  icd.icd_strCommandHRF = strText != nullptr ? strText : "";
  icd.icd_ulFlags = ulFlags;
  // Must follow the push: the index computes the key from the list entry at this position.
  icdt_htIndex.Add<SCommandKey>((UQUAD)(ib_aicdCommandDescs.Count() - 1));
  icdt_ulChangeAge++;
}

INDEX CInputCommandDescTable::FindCommand(IDENT idCommand) {
  const INDEX i = inpFindByKey(icdt_htIndex, inpCommandKey(idCommand));
  // Each added command put its key into the index, so a missing key needs no scan.
  if (i < 0) return -1;
  if (i < ib_aicdCommandDescs.Count() && ib_aicdCommandDescs[i].icd_idCommand == idCommand) return i;
  // Two identifiers folded to one key: settle it by name.
  for (INDEX j = 0; j < ib_aicdCommandDescs.Count(); j++) {
    if (ib_aicdCommandDescs[j].icd_idCommand == idCommand) return j;
  }
  return -1;
}

IDENT CInputCommandDescTable::GetCommandID(INDEX iCommand) const {
  if (CODEGUARD_CHECK(iCommand < 0 || iCommand >= ib_aicdCommandDescs.Count())) return IDENT();
  return ib_aicdCommandDescs[iCommand].icd_idCommand;
}

CString CInputCommandDescTable::GetCommandText(INDEX iCommand) const {
  if (CODEGUARD_CHECK(iCommand < 0 || iCommand >= ib_aicdCommandDescs.Count())) return CString();
  return ib_aicdCommandDescs[iCommand].icd_strCommandHRF;
}

ULONG CInputCommandDescTable::GetCommandFlags(INDEX iCommand) const {
  if (CODEGUARD_CHECK(iCommand < 0 || iCommand >= ib_aicdCommandDescs.Count())) return 0;
  return ib_aicdCommandDescs[iCommand].icd_ulFlags;
}

// Rows go in by order, but a skipped duplicate makes later positions differ from row numbers.
void inpAddCommandRows(CInputCommandDescTable &icdt, const SInputCommandRow *aicr, INDEX ctRows) {
  for (INDEX i = 0; i < ctRows; i++) {
    icdt.AddCommandDesc(IDENT(aicr[i].icr_strCommand), aicr[i].icr_strText, aicr[i].icr_ulFlags);
  }
}

// Points into the list; do not hold it across AddCommandDesc, since growing the list can move the
// entries.
const CInputCommandDesc *inpGetCommand(const CInputCommandDescTable &icdt, INDEX iCommand) {
  if (CODEGUARD_CHECK(iCommand < 0 || iCommand >= icdt.GetCommandCount())) return nullptr;
  return &icdt.ib_aicdCommandDescs[iCommand];
}

// The flags of a command the map's table knows; each missing piece trips
// its own guard.
static BOOL InputCommandFlagsOf(const CInputBindingsImp &ibi, const IDENT &idCommand, ULONG &ulFlags) {
  CInputCommandDescTable *picdt = ibi.ibi_picdtCommandTable;
  if (CODEGUARD_CHECK(picdt == nullptr)) return FALSE;
  const INDEX iCommand = picdt->FindCommand(idCommand);
  if (CODEGUARD_CHECK(iCommand < 0)) return FALSE;
  ulFlags = picdt->ib_aicdCommandDescs[iCommand].icd_ulFlags;
  return TRUE;
}

// FALSE also covers an unknown command or a missing table, after a guard trip.
BOOL inpIsCommandLocked(const CInputBindingsImp &ibi, const IDENT &idCommand) {
  ULONG ulFlags = 0;
  return InputCommandFlagsOf(ibi, idCommand, ulFlags) && (ulFlags & ICF_READONLY_PC) != 0;
}

BOOL inpIsCommandHidden(const CInputBindingsImp &ibi, const IDENT &idCommand) {
  ULONG ulFlags = 0;
  return InputCommandFlagsOf(ibi, idCommand, ulFlags) && (ulFlags & ICF_HIDDEN) != 0;
}
