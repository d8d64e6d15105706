#pragma once
// Every item kind, for the code that names kinds by class (the game's
// allowed items, the pick rules).

#include "Game/Items/BaseItemEntity.h"
#include "Game/Items/Kinds/AmmoItemKinds.h"
#include "Game/Items/Kinds/AmmoPackItem.h"
#include "Game/Items/Kinds/HealthArmorItems.h"
#include "Game/Items/Kinds/PowerUpItems.h"
#include "Game/Items/Kinds/WeaponItems.h"
#include "Game/Items/Kinds/TreasureItems.h"
#include "Game/Items/Kinds/LifeItem.h"
#include "Game/Items/Kinds/GenericItem.h"
#include "Game/Items/Kinds/KeyItems.h"
#include "Game/Items/Kinds/MessageItem.h"
