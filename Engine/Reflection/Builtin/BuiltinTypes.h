#pragma once
// The built-in types' operations and the declaration block of the core
// records that the bootstrap (Bootstrap.h) declares after the simple types.

#include "Engine/Base/Types.h"
#include "Engine/Reflection/Declare/DeclareData.h"

class CDataTypeFunctions;

// Operation tables of the built-in simple types; made on first request,
// shared and never freed.
CDataTypeFunctions *mdGetStringOperations(void);
CDataTypeFunctions *mdGetIdentOperations(void);
// The table of a scalar (MDS_...).
CDataTypeFunctions *mdGetScalarOperations(INDEX iScalar);

// Scalars in the order the bootstrap makes them.
#define MDS_CHAR   0
#define MDS_UBYTE  1
#define MDS_SBYTE  2
#define MDS_UWORD  3
#define MDS_SWORD  4
#define MDS_ULONG  5
#define MDS_SLONG  6
#define MDS_UQUAD  7
#define MDS_SQUAD  8
#define MDS_FLOAT  9
#define MDS_DOUBLE 10
#define MDS_COUNT  11

struct SBuiltinScalar {
  const char *bs_strName;
  SLONG bs_slSize;
  CDataType **bs_ppdtSlot;  // the C++ type's slot
};
// The scalar types: name, size and slot.
const SBuiltinScalar &mdGetBuiltinScalar(INDEX iScalar);

// The core records declared after the simple types, in the bootstrap's
// order: "DRPoint", the resource pointers and records, "CObject",
// "CSmartObject", "CResource", "DRRect", the meta handle and meta pointer,
// and the flag set "EPlatform".
const SDeclBlock &mdGetBuiltinRecordsBlock(void);
