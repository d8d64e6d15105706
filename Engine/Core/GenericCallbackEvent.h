#pragma once
// The base of the events that platform and graphics code hand to callbacks
// (device created or reset, before a device is destroyed, a changed
// downloadable content list, a message). It holds nothing itself.

#include "Engine/Base/String.h"

class CDataType;

class CGenericCallbackEvent {
public:
  virtual CDataType *mdGetDataType(void) const { return nullptr; }
  virtual ~CGenericCallbackEvent() = default;
};

class CGenericMessageCallbackEvent : public CGenericCallbackEvent {
public:
  CString gmce_strMessage;
};
