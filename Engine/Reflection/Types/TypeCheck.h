#pragma once
// Checking declared types: binding the named links, reporting undeclared and
// inconsistent types, numbering methods, marking plain types and computing
// layout checksums and operation bits.

#include "Engine/Base/Types.h"

class CDataType;
struct SDataTypeLink;

// Checks the linked type once (later calls return true at once). True when
// it and everything it depends on is declared and consistent; problems are
// logged. strUser names who uses the type, for the messages.
BOOL mdCheckDataType(const SDataTypeLink &dtl, const char *strUser);
// The checking pass over all registered types, under the metadata lock.
void mdUpdateDataTypes(void);
// The same pass for start-up before the last modules are declared: a type
// that reaches a type name no module has declared yet is left unchecked and
// unreported, for the next pass, as a later module may declare that name.
void mdUpdateBoundDataTypes(void);
