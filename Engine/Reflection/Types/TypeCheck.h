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
