#pragma once
// Values a parameter file may hold that the code must not act on: an
// enumeration value outside its type, a FLOAT that is not a finite number.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Text/String.h"

class CDataType;
class CResource;

// The checked members of a struct type (nested records included), found
// once from its reflected members: each FLOAT and each enumeration, with the
// values the enumeration allows. Reading a record then costs one pass over
// this flat list.
class CReadRepairPlan {
public:
  struct SEntry {
    SLONG rpe_slOffset = 0;
    BOOL rpe_bFloat = FALSE;                 // else an enumeration
    CStaticStackArray<SLONG> rpe_aslValues;  // the enumeration's values
    CString rpe_strPath;                     // "pp_pbpBody.pbp_fStretch"
  };
  CStaticStackArray<SEntry> rp_aeEntries;

  explicit CReadRepairPlan(CDataType *pdtStruct);
  CReadRepairPlan(const CReadRepairPlan &) = delete;
  CReadRepairPlan &operator=(const CReadRepairPlan &) = delete;

  // Gives each bad member of the record at pvValue the value it has in
  // pvDefault, a record of the same type at its defaults. Logs one warning
  // per repaired member, naming it and the file of the resource (the stream
  // being read while it is in no file yet); gives the count repaired.
  INDEX Repair(void *pvValue, const void *pvDefault, const CResource *presFile) const;
};
