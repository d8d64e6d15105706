#pragma once
// Values walked through their data types: writing to a metadata stream,
// reading back across changed layouts, skipping, collecting and copying.
// Every per-value operation receives a CMetaValue; a type with its own
// operation in its table is handled by it, any other by the default.
//
//   CMetaValue mv(pdtThing, &thing, pdtThing, 0, pogc);
//   mdWriteValue_t(ec, mv);

#include "Engine/Base/Types.h"

class CDataType;
class CExceptionContext;
class CObjectGraphContext;

struct CMetaValue {
  // The type of the bytes in the stream: the value's own type when writing,
  // collecting or copying; the stored type when reading or skipping.
  CDataType *mv_pdtStored = nullptr;
  // The value in memory; null when a stored value is only skipped.
  void *mv_pvValue = nullptr;
  // The type of the memory at the address (the program's type).
  CDataType *mv_pdtDeclared = nullptr;
  // The flags of the member holding the value, plus inherited bits (MDF_...).
  ULONG mv_ulFlags = 0;
  // Writing and collecting: the object-graph context; reading: unused.
  CObjectGraphContext *mv_pogc = nullptr;

  CMetaValue() = default;
  CMetaValue(CDataType *pdtStored, void *pvValue, CDataType *pdtDeclared, ULONG ulFlags, CObjectGraphContext *pogc)
    : mv_pdtStored(pdtStored), mv_pvValue(pvValue), mv_pdtDeclared(pdtDeclared), mv_ulFlags(ulFlags), mv_pogc(pogc) {}
};

// Signatures of the type-specific operations in a type's table.
typedef void (*FValueWrite)(CExceptionContext &ec, CMetaValue &mv);
typedef void (*FValueRead)(CExceptionContext &ec, CMetaValue &mv);
typedef void (*FValueSkip)(CExceptionContext &ec, CMetaValue &mv);
typedef void (*FValueCollect)(CExceptionContext &ec, CMetaValue &mv);
typedef void (*FValueCopy)(CDataType *pdtDest, void *pvDest, CDataType *pdtSource, const void *pvSource, ULONG ulFlags);

// Writing: drops values flagged 0x400, 0x1000 or 0x100; the stored type's
// mdWrite_t, else the default.
void mdWriteValue_t(CExceptionContext &ec, CMetaValue &mv);
void mdWriteDefault_t(CExceptionContext &ec, CMetaValue &mv);

// Reading: the declared type's mdRead_t, else the stored type's, else the
// default. A value is read into memory only when the declared type can hold
// it; any other stored value is skipped with a warning and the memory keeps
// its value.
void mdReadValue_t(CExceptionContext &ec, CMetaValue &mv);
void mdReadDefault_t(CExceptionContext &ec, CMetaValue &mv);

// A count of stored values of a type whose stored form may be empty fails
// with a read error when it exceeds the bytes left in the stream; counts of
// values that take bytes pass (mdCheckReadCount_t bounds those).
BOOL mdCheckEmptyFormCount_t(CExceptionContext &ec, INDEX ctValues, CDataType *pdtStored);

// Skipping by the stored type.
void mdSkipValue_t(CExceptionContext &ec, CMetaValue &mv);
void mdSkipDefault_t(CExceptionContext &ec, CMetaValue &mv);
// Skips the stored base parts of a struct below the stop type.
void mdSkipStructBase_t(CExceptionContext &ec, CMetaValue &mv, CDataType *pdtStop);
// Skips a stored value with a warning that it cannot be read into its
// declared type.
void mdSkipUnreadable_t(CExceptionContext &ec, CMetaValue &mv);

// Collecting: see the object-graph context.
void mdCollectValue_t(CExceptionContext &ec, CMetaValue &mv);
void mdCollectDefault_t(CExceptionContext &ec, CMetaValue &mv);

// Copying through the current object-graph context.
void mdCopyValue(CObjectGraphContext *pogc, CDataType *pdtDest, void *pvDest, CDataType *pdtSource,
                 const void *pvSource, ULONG ulFlags);
void mdCopyDefault(CObjectGraphContext *pogc, CDataType *pdtDest, void *pvDest, CDataType *pdtSource,
                   const void *pvSource, ULONG ulFlags);

// Reverses the bytes of plain values read from a stream of the other byte
// order: ctValues values of the type at pvData.
void mdSwapStoredBytes(CDataType *pdt, void *pvData, INDEX ctValues);
// The same for one scalar: values of 2, 4 and 8 bytes are reversed, others
// left as they are.
void mdSwapScalarBytes(void *pvValue, SLONG slSize);

// Links a type built from a file's description with the program's type of
// its name (or former name): both ways, taking the program type's name,
// operations and sizes.
// A description of another kind than the program's type (a pointer under a
// class's name, say) is not linked: it would take that type's operations
// and sizes and read into memory of another layout.
void mdLinkStoredType(CDataType *pdtStored);
// Whether a stored description may stand for the program's type: the same
// kind, scalars of either kind, or a stored alias (resolved later).
BOOL mdStoredKindFits(CDataType *pdtStored, CDataType *pdtCurrent);

// Values nested deeper than this fail to read, write, skip or collect.
#define MD_MAXVALUEDEPTH 256
