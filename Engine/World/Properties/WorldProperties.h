#pragma once
// The current world's side of entity properties: the three lists placed
// properties live in (wo_cepProperties, wo_cepHidden,
// wo_cepPermanentlyHidden), entity IDs and the reference table. Without a
// current world each of these does nothing and answers none.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

class CEntity;
class CEntityProperties;
class SWorldIndexTables;

// Adds the entity to wo_cenEntities unless it is there; answers the index of
// an entity already present, else the new count (-1 without a world).
INDEX wldAddEntity(CEntity *pen);
// The live entity of the current world that a handle value names, else null:
// a stale value, a value of any other kind of object (never dereferenced to
// find out) or no world. For values from outside (a peer's call).
CEntity *wldFindEntityByHandle(ULONG ulHandle);
// Properties in wo_cepProperties answer their index; hidden ones answer
// non-zero and stay as they are; any other are appended to wo_cepProperties
// (with the next entity ID when bAssignID is set) and answer their index.
INDEX wldRegisterEntityProperties(CEntityProperties *pep, BOOL bAssignID);
// Every properties object that refers to these and has a live entity gets
// that entity's OnUpdateProperties with its own properties.
void wldNotifyPropertiesReferrers(CEntityProperties *pep);
// The placed properties whose entity is the entity: wo_cepProperties, then
// wo_cepHidden, then wo_cepPermanentlyHidden, in list order.
CEntityProperties *wldFindEntityProperties(CEntity *pen);
// An entity of placed properties that is deleted on its own (a rejected
// spawn flag, a script) leaves its properties without an entity, so that
// nothing reaches the freed entity through them. Entities made during play
// (entity ID -1) belong to no placed properties.
void wldForgetDeletedEntity(CEntity *pen);
// Takes the properties out of whichever list holds them (the last entry
// moves into the place).
void wldRemoveEntityProperties(CEntityProperties *pep);
// The current world's reference table, or null.
SWorldIndexTables *wldGetPropertiesReferences(void);

// A new properties object of the named class, for the caller to fill and
// use as a template (in no world list); null, with an info line, for an
// empty name or one no properties class has.
CEntityProperties *jorrCreateEntityProperties(const CString &strClass);
