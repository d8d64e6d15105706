#pragma once
// CDestructionData: the base of the custom data a destruction configuration
// owns (dc_pdcCustomData); each game gives its own kind.

#include "Engine/Base/Memory/Object.h"

class CDestructionData : public CObject {
public:
  CDataType *mdGetDataType(void) const override = 0;
};
