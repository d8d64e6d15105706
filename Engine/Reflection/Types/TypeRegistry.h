#pragma once
// The registry of declared types: a list in registration order and two hash
// indexes (by name, and by the former name of a class), all guarded by the
// metadata lock. Registration numbers count up from 0 across the run.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CDataType;
class CDataType_Struct;
class CSyncMutex;

// The metadata lock (recursive): guards the type list, both indexes,
// registration, look-ups, the checking pass and the metadata reader's
// current stream.
CSyncMutex &mdGetMetadataLock(void);

// Gives the type the next registration number, appends it to the list and
// indexes it by name and, for a class with a former name, by that name. No
// check for an existing name.
void mdRegisterDataType(CDataType *pdt);
// Removes the type from the list (the last entry takes its place) and from
// the name indexes, the former-name index too for a class that has one.
void mdUnregisterDataType(CDataType *pdt);
// The list of registered types (made with both indexes on first use).
// Walkers hold the metadata lock.
CStaticStackArray<CDataType *> &mdGetDataTypeList(void);
// Number of registered types.
INDEX mdGetDataTypeCount(void);

// The type registered under the name, or null.
CDataType *mdFindDataType(const IDENT &idName);
// Null for a null or empty text or a text that no identifier has (the
// identifier table does not grow); else mdFindDataType.
CDataType *mdFindDataTypeByName(const char *strName);
// The class whose former name it is, or null.
CDataType *mdFindDataTypeByFormerName(const IDENT &idFormerName);
// Null for a null or empty text; else by the text's identifier (made when
// absent).
CDataType *mdFindDataTypeByAlias(const char *strFormerName);
// The type of that name, else the class of that former name, else null
// (also for the empty identifier).
CDataType *mdFindDataTypeAnyName(const IDENT &idName);
