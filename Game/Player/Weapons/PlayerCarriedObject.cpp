// The player's hands while it carries an object: the weapons go away when
// the object is taken and the last selected one comes back after it is let
// go or thrown. The object keeps colliding with the player.

#include "Game/Player/Puppet/PlayerPuppetEntity.h"

BOOL CPlayerPuppetEntity::KeepsCarriedCollision(void) { return TRUE; }

void CPlayerPuppetEntity::OnObjectTaken(void) { PutBothWeaponsAway(); }

void CPlayerPuppetEntity::OnObjectReleased(void) { SelectWeaponIndex(en_wiLastSelectedWeapon, TRUE, FALSE); }
