#pragma once
// A type's table of operations: one optional function per operation number.
// The table is untyped; each caller casts an entry to the signature of its
// operation. Tables are shared between types and never freed.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/MetaAllocated.h"

// Operation numbers (the entry of the table) ...
#define DTO_NEW           0   // create one object or an array
#define DTO_DELETE        1   // delete what DTO_NEW made
#define DTO_CLEAR         2   // clear a value to its empty state
#define DTO_DYNAMICTYPE   3   // the object's most derived type
#define DTO_UNUSED4       4
#define DTO_PREWRITE      5   // mdPreWrite
#define DTO_POSTWRITE     6   // after a file's objects are written
#define DTO_POSTREAD      7   // mdPostRead
#define DTO_DUPLICATE     8   // on the source objects of a duplication
#define DTO_POSTCOPY      9   // mdPostCopy
#define DTO_PRECHANGE    10   // mdPreChange
#define DTO_POSTCHANGE   11   // mdPostChange
#define DTO_UNUSED12     12
#define DTO_UNUSED13     13
#define DTO_UNUSED14     14
#define DTO_COPY         15   // mdCopy
#define DTO_READ         16   // mdRead_t
#define DTO_SKIP         17   // mdSkip_t
#define DTO_WRITE        18   // mdWrite_t
#define DTO_COLLECT      19   // mdCollect_t
#define DTO_GETNAME      20   // mdGetName
#define DTO_CONSTRUCT    21   // construct in place
#define DTO_DESTRUCT     22   // destruct in place
#define DTO_CANCONVERT   23   // mdCanConvert
#define DTO_VERIFY       24   // mdVerify
#define DTO_COUNT        25

// ... and their bits (bit n for operation n).
#define DTOB(iOperation) ((ULONG)1 << (iOperation))
#define DTOB_NEW         DTOB(DTO_NEW)
#define DTOB_DELETE      DTOB(DTO_DELETE)
#define DTOB_CLEAR       DTOB(DTO_CLEAR)
#define DTOB_DYNAMICTYPE DTOB(DTO_DYNAMICTYPE)
#define DTOB_PREWRITE    DTOB(DTO_PREWRITE)
#define DTOB_POSTWRITE   DTOB(DTO_POSTWRITE)
#define DTOB_POSTREAD    DTOB(DTO_POSTREAD)
#define DTOB_DUPLICATE   DTOB(DTO_DUPLICATE)
#define DTOB_POSTCOPY    DTOB(DTO_POSTCOPY)
#define DTOB_PRECHANGE   DTOB(DTO_PRECHANGE)
#define DTOB_POSTCHANGE  DTOB(DTO_POSTCHANGE)
#define DTOB_COPY        DTOB(DTO_COPY)
#define DTOB_READ        DTOB(DTO_READ)
#define DTOB_SKIP        DTOB(DTO_SKIP)
#define DTOB_WRITE       DTOB(DTO_WRITE)
#define DTOB_COLLECT     DTOB(DTO_COLLECT)
#define DTOB_GETNAME     DTOB(DTO_GETNAME)
#define DTOB_CONSTRUCT   DTOB(DTO_CONSTRUCT)
#define DTOB_DESTRUCT    DTOB(DTO_DESTRUCT)
#define DTOB_CANCONVERT  DTOB(DTO_CANCONVERT)
#define DTOB_VERIFY      DTOB(DTO_VERIFY)
// All bits an operation list may use.
#define DTOB_ALL         (DTOB(DTO_COUNT) - 1)
// In a type's operation bits: the bits are being computed (cycle guard).
#define DTOB_COMPUTING   0x80000000UL

// An entry of the table, cast to its operation's own signature when called.
typedef void (*FDataTypeOperation)(void);

// Any function as a table entry.
template<class F> inline FDataTypeOperation mdOperation(F pfFunction) {
  return reinterpret_cast<FDataTypeOperation>(pfFunction);
}

// One pair of an operation list: a single operation bit and its function.
// A list ends with a pair whose bit is 0.
struct SDataTypeOperation {
  ULONG dto_ulBit;
  FDataTypeOperation dto_pfFunction;
};

class CDataTypeFunctions : public CMetaAllocated {
public:
  FDataTypeOperation dtf_apfOperations[DTO_COUNT];

  // All entries null.
  CDataTypeFunctions();
  // From a list of {bit, function} pairs ending in bit 0: each function goes
  // to the entry of its bit's position. A bit that is not one single
  // operation bit trips the code guard and is skipped.
  explicit CDataTypeFunctions(const SDataTypeOperation *adtoList);

  // Stores a function at the entry of a single operation bit; false (and the
  // code guard) for anything else.
  BOOL SetOperationBit(ULONG ulBit, FDataTypeOperation pfFunction);
  // The entry of an operation number; null out of range.
  FDataTypeOperation GetOperation(INDEX iOperation) const;
  // Bit n for every non-null entry n.
  ULONG GetOperationBits(void) const;

  CDataType *mdGetDataType(void) const;
};

// The position of a single operation bit, or -1 when the value is not one
// of the 25 operation bits.
INDEX mdOperationFromBit(ULONG ulBit);
