#pragma once
// Declaration data: the constant tables that describe reflected types and
// globals. One block per source unit holds that unit's records in order; the
// interpreter (DeclareProcess.h) turns them into data types and global
// records when the block's module is declared. Declare.h has the builders
// that fill these records; this header only defines them.
//
// A record refers to another type through a link: by name (bound lazily,
// any block or module, before or after) or by block index (a pointer-like or
// function type declared earlier in the same block, bound at once).

#include "Engine/Base/Types.h"
#include "Engine/Reflection/Types/DataTypeFunctions.h"

class CDataType;
class IArgumentStack;

// Record types of a block.
#define MDR_DATATYPE 1
#define MDR_GLOBAL   2

// Forms of a type link.
#define MDL_INDEX 0
#define MDL_NAME  1

// Every reflected function is reached through a thunk that takes its
// arguments from an argument stack and pushes its result.
typedef void (*FFunctionThunk)(IArgumentStack &as);
// A method without parameters is also reached straight, with its object and
// the object's data type and no argument stack; what it gives is dropped.
typedef void (*FObjectCall)(void *pvObject, CDataType *pdtObject);

// A counted list of constant records (count, then the records).
template<class T> struct SDeclList {
  INDEX dl_ct = 0;
  const T *dl_a = nullptr;

  constexpr SDeclList() = default;
  template<size_t N> constexpr SDeclList(const T (&a)[N]) : dl_ct((INDEX)N), dl_a(a) {}
  constexpr SDeclList(const T *a, INDEX ct) : dl_ct(ct), dl_a(a) {}
};

// A type link: form, then the name or the block index.
struct SDeclTypeLink {
  SLONG dtl_slForm = MDL_NAME;
  const char *dtl_strName = "";  // by name; "" makes the empty link
  INDEX dtl_iIndex = -1;         // by index

  constexpr SDeclTypeLink() = default;
  // By name: a type name text stands for the link to that type.
  constexpr SDeclTypeLink(const char *strName) : dtl_strName(strName) {}
  constexpr SDeclTypeLink(SLONG slForm, const char *strName, INDEX iIndex)
    : dtl_slForm(slForm), dtl_strName(strName), dtl_iIndex(iIndex) {}
};

constexpr SDeclTypeLink mdByName(const char *strName) { return SDeclTypeLink(MDL_NAME, strName, -1); }
constexpr SDeclTypeLink mdByIndex(INDEX iIndex) { return SDeclTypeLink(MDL_INDEX, "", iIndex); }

// A hint: name and value texts.
struct SDeclHint {
  const char *dh_strName;
  const char *dh_strValue;
};

// A member of a class, fields in record order.
struct SDeclMember {
  SDeclTypeLink dm_dtlType;
  const char *dm_strDisplayName = "";
  const char *dm_strName = "";
  const char *dm_strAlias = "";
  const char *dm_strGroup = "";
  SLONG dm_slOffset = -1;
  ULONG dm_ulFlags = 0;
  UBYTE dm_ubReserved = 0;
  UBYTE dm_ubPrecision = 0;
  SDeclList<SDeclHint> dm_adhHints;

  // Builders: each returns the member with one field set.
  constexpr SDeclMember Display(const char *str) const { SDeclMember dm = *this; dm.dm_strDisplayName = str; return dm; }
  constexpr SDeclMember Alias(const char *str) const { SDeclMember dm = *this; dm.dm_strAlias = str; return dm; }
  constexpr SDeclMember Group(const char *str) const { SDeclMember dm = *this; dm.dm_strGroup = str; return dm; }
  constexpr SDeclMember Flags(ULONG ul) const { SDeclMember dm = *this; dm.dm_ulFlags = ul; return dm; }
  constexpr SDeclMember Precision(UBYTE ub) const { SDeclMember dm = *this; dm.dm_ubPrecision = ub; return dm; }
  constexpr SDeclMember Hints(SDeclList<SDeclHint> adh) const { SDeclMember dm = *this; dm.dm_adhHints = adh; return dm; }
};

// A value of an enumeration or flag set.
struct SDeclEnumEntry {
  SLONG dee_slValue;
  const char *dee_strName;
  const char *dee_strDisplayText;
};

// An argument of a function type.
struct SDeclArgument {
  SDeclTypeLink da_dtlType;
  const char *da_strName = "";
  UBYTE da_ubFlags = 0;
};

// Yields the function of one operation. Constant tables cannot hold a cast
// function pointer, so they hold this getter instead (mdOperationOf).
typedef FDataTypeOperation (*FDeclOperationGetter)(void);

template<auto pfFunction> FDataTypeOperation mdOperationOf(void) { return mdOperation(pfFunction); }

// One pair of a class's operation list: a single operation bit (DTOB_...)
// and its function.
struct SDeclOperation {
  ULONG do_ulBit;
  FDeclOperationGetter do_pfGetFunction;
};

// A data type record. Which fields a kind reads, in this order:
//   all kinds:          kind, index, name, format, size, flags, table
//   enumeration (1):    flag set, entries, slot
//   pointer-like (2, 3, 6, 7, 8, 11, 12), typedef (13): link (the element)
//   fixed array (4):    link (the element), dimensions
//   class (5):          link (the base), display name, former name, members,
//                       methods, hints, operations, slot
//   function (9):       link (the owner class), return link, arguments, slot
// The index is read for pointer-like, array and function types only; the
// table word is always null in declarations.
struct SDeclDataType {
  SLONG ddt_slKind = -1;
  INDEX ddt_iIndex = -1;
  const char *ddt_strName = "";
  SLONG ddt_slFormat = 0;
  SLONG ddt_slSize = 0;
  ULONG ddt_ulFlags = 0;
  CDataTypeFunctions *ddt_pdtfOperations = nullptr;
  SDeclTypeLink ddt_dtlLink;
  SDeclTypeLink ddt_dtlReturn;
  const char *ddt_strDisplayName = "";
  const char *ddt_strFormerName = "";
  SDeclList<SDeclMember> ddt_admMembers;
  SDeclList<SDeclTypeLink> ddt_adtlMethods;
  SDeclList<SDeclHint> ddt_adhHints;
  SDeclList<SDeclOperation> ddt_adoOperations;
  BOOL ddt_bFlagSet = FALSE;
  SDeclList<SDeclEnumEntry> ddt_adeeEntries;
  SDeclList<SLONG> ddt_aslDimensions;
  SDeclList<SDeclArgument> ddt_adaArguments;
  CDataType **ddt_ppdtSlot = nullptr;
  // Bytes of one value in this process when they differ from the declared
  // size (classes laid out with 64-bit pointers); 0 when they do not.
  SLONG ddt_slMemorySize = 0;

  // Builders: each returns the record with one field set.
  constexpr SDeclDataType Format(SLONG sl) const { SDeclDataType ddt = *this; ddt.ddt_slFormat = sl; return ddt; }
  constexpr SDeclDataType Size(SLONG sl) const { SDeclDataType ddt = *this; ddt.ddt_slSize = sl; return ddt; }
  constexpr SDeclDataType MemorySize(SLONG sl) const { SDeclDataType ddt = *this; ddt.ddt_slMemorySize = sl; return ddt; }
  constexpr SDeclDataType Flags(ULONG ul) const { SDeclDataType ddt = *this; ddt.ddt_ulFlags = ul; return ddt; }
  constexpr SDeclDataType Base(const char *str) const { SDeclDataType ddt = *this; ddt.ddt_dtlLink = mdByName(str); return ddt; }
  constexpr SDeclDataType Display(const char *str) const { SDeclDataType ddt = *this; ddt.ddt_strDisplayName = str; return ddt; }
  constexpr SDeclDataType FormerName(const char *str) const { SDeclDataType ddt = *this; ddt.ddt_strFormerName = str; return ddt; }
  constexpr SDeclDataType Members(SDeclList<SDeclMember> adm) const { SDeclDataType ddt = *this; ddt.ddt_admMembers = adm; return ddt; }
  constexpr SDeclDataType Methods(SDeclList<SDeclTypeLink> adtl) const { SDeclDataType ddt = *this; ddt.ddt_adtlMethods = adtl; return ddt; }
  constexpr SDeclDataType Hints(SDeclList<SDeclHint> adh) const { SDeclDataType ddt = *this; ddt.ddt_adhHints = adh; return ddt; }
  constexpr SDeclDataType Operations(SDeclList<SDeclOperation> ado) const { SDeclDataType ddt = *this; ddt.ddt_adoOperations = ado; return ddt; }
  constexpr SDeclDataType Slot(CDataType **ppdt) const { SDeclDataType ddt = *this; ddt.ddt_ppdtSlot = ppdt; return ddt; }
};

// A global-symbol record: a variable or a function (its thunk).
struct SDeclGlobal {
  const char *dg_strName = "";
  const char *dg_strAlias = "";
  void *dg_pvVariable = nullptr;            // the variable, or
  FFunctionThunk dg_pfThunk = nullptr;      // the function's thunk
  FObjectCall dg_pfObjectCall = nullptr;    // a method without parameters, straight
  SDeclTypeLink dg_dtlType;
  ULONG dg_ulFlags = 0;
  SDeclList<SDeclHint> dg_adhHints;

  constexpr SDeclGlobal Alias(const char *str) const { SDeclGlobal dg = *this; dg.dg_strAlias = str; return dg; }
  constexpr SDeclGlobal Flags(ULONG ul) const { SDeclGlobal dg = *this; dg.dg_ulFlags = ul; return dg; }
  constexpr SDeclGlobal Hints(SDeclList<SDeclHint> adh) const { SDeclGlobal dg = *this; dg.dg_adhHints = adh; return dg; }
};

// One record of a block: its record type, then the body of that type.
struct SDeclRecord {
  SLONG dr_slRecordType;
  union {
    SDeclDataType dr_ddt;
    SDeclGlobal dr_dg;
  };

  constexpr SDeclRecord(const SDeclDataType &ddt) : dr_slRecordType(MDR_DATATYPE), dr_ddt(ddt) {}
  constexpr SDeclRecord(const SDeclGlobal &dg) : dr_slRecordType(MDR_GLOBAL), dr_dg(dg) {}
  // A record of another type (only bad data has one).
  constexpr explicit SDeclRecord(SLONG slRecordType) : dr_slRecordType(slRecordType), dr_dg() {}
};

// The declarations of one source unit. The unit's name orders the blocks of
// a module, so it must be unique within the module.
struct SDeclBlock {
  const char *db_strModule;
  const char *db_strUnit;
  SDeclList<SDeclRecord> db_adrRecords;
};
