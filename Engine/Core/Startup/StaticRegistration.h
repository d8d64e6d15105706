#pragma once
// Globals built before main: identifier constants, string constants, debug
// categories and the entry points of the linked-in modules (ModuleRegistry.h).
//
// Rules every such global keeps:
// - Every registry it fills is made by its first registration (a
//   constant-initialised object or a function-local static), never by start-up
//   code, so no global depends on main having run or on the order of units.
//   The memory manager, strings, formatting, containers and the identifier
//   table all work before main on the same terms.
// - Within a unit, globals are built in the order of their definitions; units
//   are built in link order.
// - The exit list: a global with a destructor is put on the C++ run time's
//   termination list right after its construction, a function-local static at
//   its first use. The list runs after main returns, the last registered
//   first. A fatal error (sysExit) does not run it: other threads may still use
//   these globals then.
//
// The constant macros belong in headers: each makes one object for the whole
// program (an inline variable), built before any later global of every unit
// that includes the header, so other globals may copy it during their own
// construction. A unit's private constants go into an anonymous namespace.
//
//   IDENT_CONSTANT(wpn_idKnife, "Knife");
//   STRING_CONSTANT(plr_strModelFolder, "Content/BrovikVimo/Models/Player/");
//   DEBUG_CATEGORY(dbg_idPuppetHealth, "Puppet health");

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Debug/Config/DebugCategories.h"

// The identifier of a fixed text.
#define IDENT_CONSTANT(idName, strText) inline const IDENT idName = IDENT::FromString(strText)
// A string holding a fixed text; its text is freed by the exit list.
#define STRING_CONSTANT(strName, strText) inline const CString strName = CString(strText)
// A debug category: the identifier of its name, registered in the debug
// category list.
#define DEBUG_CATEGORY(idName, strText) \
  inline const IDENT idName = dbgRegisterDebugCategory(IDENT::FromString(strText))

// The engine's shared empty operation: stands for every start, stop or
// clean-up operation that does nothing, so that none of them is ever null.
void staEmptyOperation(void);

// A copy of an environment variable's value; the empty string when it is not
// set (or the name is null).
CString sysGetEnvironmentVariable(const char *strName);
