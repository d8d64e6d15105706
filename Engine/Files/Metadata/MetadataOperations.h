#pragma once
// Small operations around metadata reading and object graphs that other
// subsystems use: where the current reader is, its footer, the per-file marks
// of simple types, marking and collecting reached objects.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Reflection/Values/MetaPointer.h"

class CExceptionContext;
class CDataType;
class CObjectGraphContext;
class CResourceFile;
class CSyncMutex;

// The stream position of the reader that is reading, 0 when none is.
SLONG mdGetReaderPosition(void);
// Reads the current reader's footer.
void mdReadFooter_t(CExceptionContext &ec);

// Per-file marks of simple types, by the type's registration number.
void mdSetSimpleTypeMark(CDataType *pdt, ULONG ulMark);
ULONG mdGetSimpleTypeMark(CDataType *pdt);
void mdClearSimpleTypeMark(CDataType *pdt);

// Sets the reached mark (0x4) of an object of the context; its flag word.
ULONG *mdMarkReachedObject(CObjectGraphContext *pogc, INDEX iObject);
// Walks from the roots (owned members only) and lists what was reached:
// owned objects into A, objects only referred to into B. With bPlain the
// walk follows ownership by member flags and resolves smart objects.
void mdCollectObjectsFromRoots(const CStaticStackArray<CMetaPointer> &ampRoots, CStaticStackArray<CMetaPointer> &ampA,
                               CStaticStackArray<CMetaPointer> &ampB, CResourceFile *prfContext, BOOL bPlain);

// The address of entry iEntry of a type's operation table; null when the
// type has no table or the entry is outside it.
void *mdGetTypeTableEntry(CDataType *pdt, INDEX iEntry);
// Whether member iMember of a struct keeps null entries when its container
// is read (bit 1 of the member's flags); false outside the members.
BOOL mdIsEntryFlagSet(const CDataType *pdtStruct, INDEX iMember);

void mdSetObjectGraphOwner(CObjectGraphContext *pogc, CResourceFile *prf);
// The lock of all reference counts (CSmartObject::GetLock).
CSyncMutex &objGetSmartObjectLock(void);
