/*
 * Holds the single global sender handle and lets scripts read it through GetEventSender, whose
 * function type, index 1, returns the handle type at index 0.
 */
#include "Engine/World/EventSender.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Reflection/Declare/Declare.h"

Handle<CObject> wld_hEventSender;

Handle<CObject> GetEventSender(void) { return wld_hEventSender; }

namespace {
constexpr SDeclRecord _adrEventSender[] = {
  mdHandleType(0, "Handle<CObject>", "CObject"),
  mdFunctionType<&GetEventSender>(1, "", "GetEventSender", mdByIndex(0)).Flags(0x4000),
  mdFunctionGlobal<&GetEventSender>("GetEventSender", 1),
};
}  // namespace

MD_DECLARE_BLOCK("Core", "World/EventSender", _adrEventSender);
