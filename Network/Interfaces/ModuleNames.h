#pragma once
// The module names of a network game: the file names of the loaded resource
// files that define entity classes, each once, in stock order. A module's
// index (its position here) travels in entity creations; a server and a
// local game collect the list when they start, a client receives it.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CModuleNames {
public:
  CStaticStackArray<CString> mn_astrNames;

  CModuleNames() { mn_astrNames.SetAllocationStep(16); }
  // Replaces the list by the files of the stock that define entity classes.
  void Collect(void);
  void Clear(void) { mn_astrNames.Clear(); }
  INDEX Count(void) const { return mn_astrNames.Count(); }
  // The name's position (letter case ignored), -1 when absent.
  INDEX Find(const CString &strFileName) const;
  // The name at the position; outside the list the code guard (once) and "".
  CString Get(INDEX iModule) const;
  // Sets the name at the position, growing the list with empty names.
  void Set(INDEX iModule, const CString &strName);
};
