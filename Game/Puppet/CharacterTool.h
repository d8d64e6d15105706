#pragma once
// A tool a character can hold in its hand (a weapon, a torch): the resource
// a draw-tool animation event names when it wants a specific one.

#include "Engine/Files/Resources/Resource.h"

class CCharacterTool : public CResource {
public:
  CDataType *mdGetDataType(void) const override;
};
