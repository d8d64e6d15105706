/*
 * Starts and ends the looping looks of an automatic weapon's firing run, the two effects being
 * told apart by fixed keys, and picks the bullets' ray radius by game mode.
 */
#include "Game/Weapons/Kinds/Shooters/AutomaticWeapons.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Model/AnimEvents/Kinds/EffectAnimEvent.h"

namespace {

void WpnStartRunEffect(CBaseWeaponEntity *pen, ULONG ulKey, const IDENT &idEffect, const IDENT &idAttachment) {
  // Ending the key's old effect first lets a run restart without its earlier smoke or casings
  // being left behind.
  pen->TerminateEffectAnimEvent(ulKey);
  CJorrEffectAnimEvent jeae;
  jeae.seae_idEffect = idEffect;
  jeae.seae_idLocationAttachment = idAttachment;
  jeae.seae_bAttachedToParent = TRUE;
  pen->PlayEffectAnimEvent(&jeae, ulKey);
}

}  // namespace

void wpnStartRunEffects(CBaseWeaponEntity *pen) {
  static const IDENT _idSmoke("FireSmoke"), _idBarrel("Barrel01"), _idShells("Bullets");
  WpnStartRunEffect(pen, WPN_RUN_SMOKE_KEY, _idSmoke, _idBarrel);
  WpnStartRunEffect(pen, WPN_RUN_SHELLS_KEY, _idShells, _idShells);
}

void wpnEndRunEffects(CBaseWeaponEntity *pen) {
  pen->TerminateEffectAnimEvent(WPN_RUN_SMOKE_KEY);
  pen->TerminateEffectAnimEvent(WPN_RUN_SHELLS_KEY);
}

FLOAT wpnAutomaticRayRadius(void) { return prjIsDeathmatch() ? 0.0f : 0.5f; }
