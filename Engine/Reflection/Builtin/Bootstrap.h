#pragma once
// The bootstrap of the reflection: creates and registers the built-in types
// that declarations refer to by name (the statistics type of every record
// class, "CString", the scalars, "IDENT", the typedefs, "void", "Unknown"
// and the core records), sets md_pdtUnknown, md_pdtVoid and the statistics
// types, and fills the type slots of the built-in C++ types. Runs once,
// before the core module is declared; later calls do nothing.

#include "Engine/Base/Types.h"

void mdDeclareBuiltinTypes(void);
// Whether the bootstrap has run.
BOOL mdAreBuiltinTypesDeclared(void);
