/*
 * Keeps the entity event types in a single table that backs both lookups and the reflected
 * enumeration. Going from value to display text indexes the table directly, while going from text
 * to value scans it from the start. The declaration block registers the enumeration along with
 * eeSendToTarget, so scripts can name an event by its text.
 */
#include "Engine/World/Events/EntityEvents.h"
#include "Engine/World/Events/EntityEventSender.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {
// The type flag that lets world scripts call a global function (the script
// binding's world-data flag).
constexpr ULONG ee_ulWorldScriptFunction = 0x4000UL;

// In value order: the value of an entry is its index.
constexpr SDeclEnumEntry _adeeEventEType[] = {
  {EET_START, "EET_START", "Start event"},
  {EET_STOP, "EET_STOP", "Stop event"},
  {EET_TRIGGER, "EET_TRIGGER", "Trigger event"},
  {EET_IGNORE, "EET_IGNORE", "Don't send event"},
  {EET_ACTIVATE, "EET_ACTIVATE", "Activate event"},
  {EET_DEACTIVATE, "EET_DEACTIVATE", "Deactivate event"},
  {EET_ENVIRONMENTSTART, "EET_ENVIRONMENTSTART", "Start environment event"},
  {EET_ENVIRONMENTSTOP, "EET_ENVIRONMENTSTOP", "Stop environment event"},
  {EET_STARTATTACK, "EET_STARTATTACK", "OBSOLETE! - Start attack event"},
  {EET_STOPATTACK, "EET_STOPATTACK", "OBSOLETE! - Stop attack event"},
  {EET_STOPBLINDNESS, "EET_STOPBLINDNESS", "Stop blindness event"},
  {EET_STOPDEAFNESS, "EET_STOPDEAFNESS", "Stop deafness event"},
  {EET_TELEPORTMOVINGBRUSH, "EET_TELEPORTMOVINGBRUSH", "Teleport moving brush"},
};
constexpr INDEX ctEventETypes = sizeof(_adeeEventEType) / sizeof(_adeeEventEType[0]);

constexpr SDeclArgument _adaSendToTarget[] = {
  {mdByIndex(0), "penSender"},
  {mdByIndex(0), "penTarget"},
  {"CString", "strEventType"},
  {mdByIndex(0), "penCaused"},
};
// The numbers tie the records together: mdByIndex(0) in the arguments means the handle type
// numbered 0, and the global refers to function type 1. Renumbering one side means changing the
// other.
constexpr SDeclRecord _adrEntityEvents[] = {
  mdHandleType(0, "Handle<SBaseEntity>", "SBaseEntity"),
  mdFunctionType<&eeSendToTarget, _adaSendToTarget>(1, "", "eeSendToTarget", "void").Flags(ee_ulWorldScriptFunction),
  mdFunctionGlobal<&eeSendToTarget>("eeSendToTarget", 1),
  mdEnum<EventEType>("EventEType", _adeeEventEType),
};
}  // namespace

MD_DECLARE_BLOCK("Engine", "World/EntityEvents", _adrEntityEvents);

const char *eeGetEventTypeText(EventEType eet) {
  // The type is a signed integer, so both ends are checked before indexing: 3 gives "Don't send
  // event", while -1 and 13 give the empty text.
  if (eet < 0 || eet >= ctEventETypes) return "";
  return _adeeEventEType[eet].dee_strDisplayText;
}

// On FALSE, which includes a null text, eet keeps what the caller had in it, so the result must be
// checked first. "stop EVENT" matches the second entry and sets EET_STOP.
BOOL eeFindEventType(const char *strText, EventEType &eet) {
  if (strText == nullptr) return FALSE;
  for (const SDeclEnumEntry &dee : _adeeEventEType) {
    if (strCompareNoCase(dee.dee_strDisplayText, strText) == 0) {
      eet = (EventEType)dee.dee_slValue;
      return TRUE;
    }
  }
  return FALSE;
}
