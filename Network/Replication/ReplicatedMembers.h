#pragma once
// The replication layout of a data type: the members the entity update
// writes, each with the coding its kind asks for, and the type's remotely
// callable functions. One layout per type, built on first request and kept
// for the program's life.
//
//   CNetworkUpdateLayout *pnul = netGetReplicatedMembers(pen->mdGetDataType());
//   if (pnul != nullptr) netCopyMembers(penBaseline, pen, pnul);

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include <vector>

class CDataType;
class CDeclaredGlobal;
class CNetworkUpdateLayout;

// Member kinds; each has its own coding in the update.
enum ENetMemberKind : SLONG {
  NMK_UNSUPPORTED = -1,  // listed, never written; copied whole
  NMK_FLOAT = 0,         // 1/256 steps
  NMK_BOOL = 1,          // one bit
  NMK_BYTE = 2,
  NMK_WORD = 3,
  NMK_LONG = 4,
  NMK_ENUM = 5,
  NMK_IDENT = 6,         // the text's network hash
  NMK_NESTED = 7,        // an owned record, its own members
  NMK_RESOURCE = 8,      // the network hash of "file|resource"
  NMK_STRING = 9,
  NMK_HANDLE = 10,
  NMK_SYNCED = 11,       // a guarded integer, by its value
};

// A member's index travels in 8 bits; 255 ends a nested record.
#define NUL_MAX_MEMBERS 255
#define NUL_END_OF_RECORD 255
// Nested records deeper than this are neither written, read nor copied.
#define NUL_MAX_NESTING 8

struct SReplicatedMember {
  SLONG rm_slKind = NMK_UNSUPPORTED;
  CDataType *rm_pdtType = nullptr;                // the member's own type
  CNetworkUpdateLayout *rm_pnulNested = nullptr;  // NMK_NESTED: the pointed-to type's layout, or none
  SLONG rm_slOffset = 0;                          // in the object
  CString rm_strName;                             // "CClass.member", "CClass.array[2]"
};

class CNetworkUpdateLayout {
public:
  CDataType *nul_pdtType = nullptr;
  std::vector<SReplicatedMember> nul_armMembers;  // at most NUL_MAX_MEMBERS
  std::vector<CDeclaredGlobal *> nul_apdgFunctions;  // remotely callable, bases first; null where none

  INDEX Count(void) const { return (INDEX)nul_armMembers.size(); }
  // Entries of a change array for an object of the type: one per member
  // (entry i for member i), then those of the nested records in member order.
  INDEX CountChangeSlots(void) const;
};

// The type's layout, built when it has none yet; null when the type lists
// neither members nor functions, and for null.
CNetworkUpdateLayout *netGetReplicatedMembers(CDataType *pdt);

// Copies every replicated member of the source object into the
// destination (both of the layout's type): nested records member by member
// (where both have one), resources counted, handles through the installed
// handle mapping.
void netCopyMembers(void *pvDestination, const void *pvSource, const CNetworkUpdateLayout *pnul);
