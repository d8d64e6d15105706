#include "Engine/Base/Log/Exception.h"
#include "Engine/Reflection/Declare/Declare.h"

// The exception classes are data types of their own, so the memory
// statistics show them per class.
static constexpr SDeclRecord _adrExceptions[] = {
  mdStruct<CSimpleException>("CSimpleException"),
  mdStruct<CFileException>("CFileException"),
};
MD_DECLARE_BLOCK("Core", "Base/Exception", _adrExceptions);
