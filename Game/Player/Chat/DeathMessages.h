#pragma once
// The notification that tells every player how a player died: a
// translation string chosen from the death's damage type, its killer's kind
// and category and the killer's weapon, with the players' names given as
// its "%1" and "%2" arguments (never as part of the text itself).

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Text/Ident.h"
#include "Game/Puppet/Damage/DamageTypes.h"

class CPlayerBrainEntity;
struct CDamage;

// A death without a killer; %1 is the victim.
const char *plrDeathMessageWithoutKiller(EDamageType eType);
// A player killed by its own puppet; %1 is the victim.
const char *plrDeathMessageOfSuicide(EDamageType eType);
// A player killed by another player with the weapon; %1 is the killer, %2
// the victim.
const char *plrDeathMessageByPlayer(const IDENT &idWeapon, EDamageType eType);
// A player killed by anything else, by the killer's kind and category
// (exact, case-sensitive names); %1 is the victim.
const char *plrDeathMessageByKiller(const IDENT &idKind, const IDENT &idCategory, EDamageType eType);

// The brain's death message for the death: the text and its first and
// second names (the killer first when a player killed another). The text
// stays empty when none can be composed.
void plrComposeDeathMessage(CPlayerBrainEntity *pbr, const CDamage &dmg, CString &strText, CString &strFirstName,
                            CString &strSecondName);
