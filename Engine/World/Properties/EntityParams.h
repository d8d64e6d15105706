#pragma once
// Parameter databases shared by many entities (weapon, puppet, item,
// projectile and brain parameters): resources derived from CEntityParams,
// stored in ".ep" metadata files.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Files/Resources/Resource.h"

class CEntityParams : public CResource {
public:
  CEntityParams() = default;
  ~CEntityParams() override = default;

  CDataType *mdGetDataType(void) const override;
  // Derived parameter classes compute their derived values here; nothing
  // by default. Runs after every read (script-callable).
  virtual void mdScriptPostRead(void);

  void mdPostRead(void);
  // The name of the data type without a leading "C" and a trailing "Params"
  // ("CGenericLeggedBrainParams" gives "GenericLeggedBrain").
  CString mdGetName(void);
  // The holding file's name without folder and extension; "" in no file
  // (script-callable).
  CString GetName(void);
};

// Service start and stop: the browse entry of ".ep" files.
void svcStartEntityParams(void);
void svcStopEntityParams(void);
