#pragma once
// A container of script objects that an entity keeps as a member (the
// records of sounds and effects its animation events started). It owns what
// it holds: the objects still in it go with it.

#include "Engine/Base/Containers/DynamicContainer.h"
#include "ScriptLua/Interface/ScriptInterface.h"

class CScriptObjectContainer : public CDynamicContainer<CScriptObject, true> {
public:
  CScriptObjectContainer() = default;
};
