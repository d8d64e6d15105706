#pragma once
// The root of every reflected class. For now only its two virtual operations
// and where its memory comes from; the reflection fills in the rest.

#include "Engine/Reflection/MetaAllocated.h"

class CDataType;

// Memory as for the reflection's records: blocks of the memory manager.
class CObject : public CMetaAllocated {
public:
  // Slot 0: the deleting destructor.
  virtual ~CObject() = default;
  // Slot 1: the object's own (most derived) data type.
  virtual CDataType *mdGetDataType(void) const = 0;
};
