#pragma once
// The world's physics domain: where the physics step of the world runs.
// The world makes it with its domains and deletes it with them.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Object.h"

class CPhysicsDomain : public CObject {
public:
  CDataType *mdGetDataType(void) const override;
};
