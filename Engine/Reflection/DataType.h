#pragma once
// Description of a reflected type. For now only what the memory manager
// needs: the four allocation statistics every data type keeps.

#include "Engine/Base/Types.h"

class CDataType {
public:
  // Allocation statistics, kept by the memory manager under the heap lock.
  SLONG dt_slLiveObjects = 0;
  SLONG dt_slLiveArrayBlocks = 0;
  SLONG dt_slMemoryOperations = 0;
  SLONG dt_slLiveBytes = 0;

  virtual ~CDataType() = default;
};

// The type that charges without a data type go to once the reflection core
// has declared its own types; null before that.
extern CDataType *md_pdtUnknown;
