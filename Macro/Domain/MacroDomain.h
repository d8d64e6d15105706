#pragma once
// The world's macro domain: the macro programs that the world's macro
// entities run. The world makes it with its domains and deletes it.

#include "Engine/Base/Types.h"
#include "Engine/Reflection/Object.h"

class CMacroDomain : public CObject {
public:
  CDataType *mdGetDataType(void) const override;
};
