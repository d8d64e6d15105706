#pragma once
// The game's entity classes in the project module's file: one class per
// pair of entity and properties type, under the ID worlds name it by.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

class CResourceFile;

struct SProjectEntityClassRow {
  const char *ecr_strEntity;
  const char *ecr_strProperties;  // null: the entity's name with "Properties" for "Entity"
  INDEX ecr_iID;
};

// The rows in registration order.
const SProjectEntityClassRow *prjGetEntityClassRows(INDEX &ctRows);
CString prjGetEntityClassPropertiesType(const SProjectEntityClassRow &ecr);
// Adds a class for every row whose two types are declared; gives their count.
INDEX prjRegisterEntityClasses(CResourceFile *prfModule);
