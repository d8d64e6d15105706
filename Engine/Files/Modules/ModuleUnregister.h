#pragma once
// What a module takes back of its declarations when it is unloaded: its
// services, its declared globals and its data types.

class CModule;
class CDeclaredGlobal;
class CDataType;

// Stops the module's running services, later-raised levels first (a null
// module trips the code guard once).
void modStopModuleServices(CModule *pmod);
// Unregisters every declared global of the module, from the last declared.
void modUnregisterModuleGlobals(CModule *pmod);
// Takes a global record out of the list of declared globals (the last entry
// takes its place) and out of the meta index, and deletes it.
void modUnregisterGlobal(CDeclaredGlobal *pdg);
// Unregisters every data type of the module, under the metadata lock.
void modUnregisterModuleDataTypes(CModule *pmod);
void modUnregisterDataType(CDataType *pdt);
