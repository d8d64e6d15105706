#include "Engine/Core/System/GenericCallbackEvent.h"
#include "Engine/Reflection/Declare/Declare.h"

// The base of the events is the core's: any module may post or name one.
static constexpr SDeclRecord _adrGenericCallbackEvent[] = {
  mdStruct<CGenericCallbackEvent>("CGenericCallbackEvent").Base("CObject"),
};
MD_DECLARE_BLOCK("Core", "Core/GenericCallbackEvent", _adrGenericCallbackEvent);
