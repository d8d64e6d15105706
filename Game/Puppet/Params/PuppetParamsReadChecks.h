#pragma once
// Values a parameter file may hold that the code must not act on: an
// enumeration value outside its type, a FLOAT that is not a finite number.

#include "Engine/Base/Types.h"

class CDataType;
class CResource;

// Walks the members of a record of the struct type (nested records
// included) at pvValue and gives each bad enumeration or FLOAT member the
// value it has in pvDefault, an object of the same type at its defaults.
// Logs one warning per repaired member, naming it and the file of the
// resource (the stream being read while it is in no file yet); gives the
// count of repaired members.
INDEX ppRepairReadValues(CDataType *pdtStruct, void *pvValue, const void *pvDefault, const CResource *presFile);
