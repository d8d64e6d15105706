#pragma once
// World files are content and may be hostile: before anything walks the
// placed properties of a world that was read or duplicated, their parent and
// child links are checked and cut where they break the forest, so that
// placement and ancestry walks always end. Each cut clears the offending
// link and logs an error naming the properties' entity ID:
// - a parent chain that loops: the link that closes the loop;
// - a child chain that loops: the sibling link that closes the loop;
// - a chain member whose parent is another object: taken out of the chain;
// - a child missing from its parent's chain: made a root at its absolute
//   placement.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"

class CEntityProperties;
class CWorld;

// Checks the properties and everything their links reach; answers the
// number of links cut.
INDEX epRepairPropertiesForest(const CStaticStackArray<CEntityProperties *> &apep);
// The same over the world's three properties lists.
INDEX wldRepairPropertiesForest(CWorld *pwo);
