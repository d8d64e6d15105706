#pragma once
// The events of one animation. Only its place exists so far: an animation
// owns one, reads and writes it with itself and deletes it.

#include "Engine/Base/Memory/Object.h"

class CAnimEventHolder : public CObject {
public:
  CDataType *mdGetDataType(void) const override;
};
