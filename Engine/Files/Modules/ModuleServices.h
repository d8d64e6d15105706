#pragma once
// Code modules as the declarations see them: every module has a name, the
// modules are listed in creation order, and one module at a time is the
// current module, which the types and globals declared meanwhile belong to.
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CModule {
public:
  IDENT mod_idName;
  void *mod_pvReserved = nullptr;  // left null by module start-up
};

// Creates a module of the name, makes it current and appends it to the
// module list; returns the new number of modules.
INDEX modCreateModule(const char *strName);
// Ends the current module's declarations and clears the current module.
// Without a current module it trips the code guard.
void modFinishCurrentModule(void);
// The module of that name, or null.
CModule *modFindModule(const char *strName);
// All modules in creation order; they live for the whole run.
CStaticStackArray<CModule *> &modGetModules(void);
