#pragma once
// Macro entities for tests of entities that scripts command and wait on.

#include "Engine/Base/Types.h"
#include <initializer_list>

class CEntityClass;
class CMacroEntity;
class CMetaHandle;

// A booted macro entity of the class, running the program: each of the
// named variables starts at 0, and strEntityVar names the commanded entity.
// Parse errors fail the calling test; nullptr when the entity is not made.
CMacroEntity *tstNewMacro(CEntityClass *pecMacro, const char *strProgram, std::initializer_list<const char *> astrVars,
                          const char *strEntityVar, const CMetaHandle &mhEntity);

// A macro variable as a number; -1 while it has no value.
INDEX tstMacroVar(CMacroEntity *pme, const char *strVar);
