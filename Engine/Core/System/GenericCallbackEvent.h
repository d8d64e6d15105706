#pragma once
// The base of the events that platform and graphics code hand to callbacks
// (device created or reset, before a device is destroyed, a changed
// downloadable content list, a message). It holds nothing itself; callbacks
// registered for an event's data type receive it (corExecuteGenericCallbacks).

#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/Object.h"

class CDataType;

class CGenericCallbackEvent : public CObject {
public:
  CDataType *mdGetDataType(void) const override { return nullptr; }
  ~CGenericCallbackEvent() override = default;
};

class CGenericMessageCallbackEvent : public CGenericCallbackEvent {
public:
  CString gmce_strMessage;
};
