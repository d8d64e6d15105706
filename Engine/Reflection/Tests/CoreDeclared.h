#pragma once
// For tests that need the reflected core (variants, calls by name): declares
// the built-in types and the module "Core" once per process and, when named,
// a test module of the test's own declaration blocks.

#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Files/Modules/ModuleServices.h"

inline void rttDeclareCore(const char *strTestModule = nullptr) {
  mdDeclareBuiltinTypes();
  if (modFindModule("Core") == nullptr) modDeclareCoreModule("Core");
  if (strTestModule != nullptr && modFindModule(strTestModule) == nullptr) mdDeclareModule(strTestModule);
}
