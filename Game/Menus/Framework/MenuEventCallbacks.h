#pragma once
// Objects outside the menus learn how a screen closed: the running project
// instance keeps a list of callbacks (not owned), and a screen closing with
// a result tells each one its menu name and the result text.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CDataType;

class CBaseMenuEventCallback {
public:
  virtual ~CBaseMenuEventCallback() = default;
  virtual CDataType *mdGetDataType(void) const = 0;
  virtual void OnMenuEvent(const char *strMenuName, const char *strEvent) = 0;
};

// Tells every callback of the current project instance the menu name and
// the event, the last registered first; null entries are skipped, and so is
// a callback that left the list meanwhile.
void menTellMenuEventCallbacks(const char *strMenuName, const char *strEvent);
