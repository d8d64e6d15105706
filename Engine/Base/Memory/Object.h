#pragma once
// The root of every reflected class: its two first virtual operations (the
// deleting destructor and the object's own data type) and where its memory
// comes from. Objects are deleted with obDeleteObject (MemoryObjects.h).

#include "Engine/Base/Memory/MetaAllocated.h"

class CDataType;

// Memory as for the reflection's records: blocks of the memory manager.
class CObject : public CMetaAllocated {
public:
  // Slot 0: the deleting destructor.
  virtual ~CObject() = default;
  // Slot 1: the object's own (most derived) data type.
  virtual CDataType *mdGetDataType(void) const = 0;
};
