#pragma once
// Deep copies of reflected objects. While one runs, the process-wide deep-copy
// switch is on: type operations that normally share a part (a handler, a list
// of mounts) read it to copy that part instead.

#include "Engine/Reflection/Values/MetaPointer.h"

class CDataType;

// A new object of the type with every member copied from the object: the
// objects it owns are copied too, what it only refers to is shared. The null
// meta pointer for a null object or type, or when the type cannot be created.
CMetaPointer mdDeepCopyObject(CDataType *pdt, void *pvObject);
// Whether a deep copy is running anywhere in the process.
BOOL mdIsDeepCopying(void);
