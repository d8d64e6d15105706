/*
 * Gives the weapon code one shared name for each weapon, model animation and barrel attachment,
 * and for each debug category of weapons and bullets. The animation names are the plain ones: the
 * weapon's getters pass them through the model's remap set before anything is played. The quoted
 * texts are the names that get looked up, so changing one changes what is found, while renaming a
 * constant affects only the code.
 */
#pragma once
// Names and debug categories of weapons and items.

#include "Engine/Core/Startup/StaticRegistration.h"

// Weapons.
IDENT_CONSTANT(wpn_idKnife, "Knife");
IDENT_CONSTANT(wpn_idChainsaw, "Chainsaw");
IDENT_CONSTANT(wpn_idColt, "Colt");
IDENT_CONSTANT(wpn_idSingleShotgun, "SingleShotgun");
IDENT_CONSTANT(wpn_idDoubleShotgun, "DoubleShotgun");
IDENT_CONSTANT(wpn_idTommyGun, "TommyGun");
IDENT_CONSTANT(wpn_idMiniGun, "MiniGun");
IDENT_CONSTANT(wpn_idRocketLauncher, "RocketLauncher");
IDENT_CONSTANT(wpn_idGrenadeLauncher, "GrenadeLauncher");
IDENT_CONSTANT(wpn_idFlamer, "Flamer");
IDENT_CONSTANT(wpn_idLaser, "Laser");
IDENT_CONSTANT(wpn_idSniper, "Sniper");
IDENT_CONSTANT(wpn_idCannon, "Cannon");
IDENT_CONSTANT(wpn_idBrovikBomb, "BrovikBomb");

// Animations of a weapon.
IDENT_CONSTANT(wpn_idAnimFire, "Fire");
IDENT_CONSTANT(wpn_idAnimIdle, "Idle");
// Played when the weapon is brought up: GetBringUpAnim returns this name after remapping.
IDENT_CONSTANT(wpn_idAnimActivate, "Activate");
IDENT_CONSTANT(wpn_idAnimBoring, "Boring");
IDENT_CONSTANT(wpn_idAnimReload, "Reload");

// Barrel attachments: left or right, up or down; the fire points and the
// barrels themselves.
IDENT_CONSTANT(wpn_idBarrelFireLU, "BarrelFireLU");
IDENT_CONSTANT(wpn_idBarrelFireLD, "BarrelFireLD");
IDENT_CONSTANT(wpn_idBarrelFireRU, "BarrelFireRU");
IDENT_CONSTANT(wpn_idBarrelFireRD, "BarrelFireRD");
IDENT_CONSTANT(wpn_idBarrelLU, "BarrelLU");
IDENT_CONSTANT(wpn_idBarrelLD, "BarrelLD");
IDENT_CONSTANT(wpn_idBarrelRU, "BarrelRU");
IDENT_CONSTANT(wpn_idBarrelRD, "BarrelRD");

// Shoot-through handling of bullets.
IDENT_CONSTANT(wpn_idShootThroughVertical, "ShootThroughVertical");
IDENT_CONSTANT(wpn_idShootThroughHorizontal, "ShootThroughHorizontal");

// The text is not always the constant's name spelled out: this one ends in "(physical)", which
// tells it from "Bullet force impulse" below.
DEBUG_CATEGORY(dbg_idBulletAndProjectileImpulse, "Bullet and projectile force impulse (physical)");
DEBUG_CATEGORY(dbg_idBulletForceImpulse, "Bullet force impulse");
DEBUG_CATEGORY(dbg_idBulletHit, "Bullet hit");
DEBUG_CATEGORY(dbg_idBulletLines, "Bullet lines");
DEBUG_CATEGORY(dbg_idBulletFlyBy, "Bullet fly-by");
DEBUG_CATEGORY(dbg_idBulletShooterBulletHit, "Bullet shooter bullet hit");
DEBUG_CATEGORY(dbg_idGuidedProjectile, "Guided projectile");
DEBUG_CATEGORY(dbg_idProjectileTrajectoryCheck, "Projectile trajectory check");
DEBUG_CATEGORY(dbg_idRangeForceImpulse, "Range force impulse");
DEBUG_CATEGORY(dbg_idShootThrough, "Shoot through");
// The melee weapons follow the player's melee attack as well.
DEBUG_CATEGORY(dbg_idMeleeWeaponAttack, "Player melee attack");
