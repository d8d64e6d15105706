// What ammunition items give and when a player may take them.
#include "Game/Items/Kinds/AmmoItemKinds.h"
#include "Game/Items/Kinds/ItemKindRules.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cmath>
#include <limits>

// Turns an ammunition item's type and base amount into what a player receives, and decides whether
// the player has room for it. The kinds differ only in the values their constructors set and in
// their names; the shared item class does the work. On a pick the base amount is scaled by the
// difficulty's multiplier, handed to the puppet, and then the common pick flow hides, keeps or
// removes the item. The metadata table at the end makes each kind known by name.
#define AMMO_MODELS "VEDOContent/BrovikVimo/Models/Items/Ammo/"
#define AMMO_ICONS "VEDOContent/BrovikVimo/Textures/Interface/AmmoIcons/"

namespace {
// Indexed by ammunition type, so the order must follow the type numbers. A type added without its
// icon would leave a null entry at the end.
constexpr const char *_astrAmmoIcons[AMMO_TYPE_COUNT] = {
  AMMO_ICONS "Shells.tex",      AMMO_ICONS "Bullets.tex",      AMMO_ICONS "Rockets.tex",
  AMMO_ICONS "Grenades.tex",    AMMO_ICONS "Napalm.tex",       AMMO_ICONS "Electricity.tex",
  AMMO_ICONS "Cannon_Balls.tex", AMMO_ICONS "Sniper_Bullets.tex", AMMO_ICONS "Brovik_Bombs.tex",
};
}  // namespace

const char *itmGetAmmoIconTexture(INDEX iAmmo) {
  // Both bounds are tested, so -1 for no type gives null instead of reading before the array.
  return iAmmo >= 0 && iAmmo < AMMO_TYPE_COUNT ? _astrAmmoIcons[iAmmo] : nullptr;
}

SLONG itmScaledAmmo(SLONG slAmount, FLOAT fMultiplier) {
  // Truncation drops the fraction toward zero: 5 times 1.5 is 7.5 and gives 7, while -5 times 0.5
  // is -2.5 and gives -2.
  const double dScaled = std::trunc((double)slAmount * (double)fMultiplier);
  // NaN compares false with both limits below and would reach the cast, so it is caught first.
  if (std::isnan(dScaled)) return 0;
  constexpr SLONG slMax = std::numeric_limits<SLONG>::max();
  constexpr SLONG slMin = std::numeric_limits<SLONG>::min();
  // Casting a double outside the integer's range is undefined, so such products stop at the
  // nearest limit.
  if (dScaled >= (double)slMax) return slMax;
  if (dScaled <= (double)slMin) return slMin;
  return (SLONG)dScaled;
}

BOOL itmGetAmmoMultiplier(FLOAT &fMultiplier) {
  // Set before the check, so a caller that ignores the answer still works with an unscaled amount.
  fMultiplier = 1.0f;
  const CGameInfoEntity *pgie = wldGetGameInfo();
  if (CODEGUARD_CHECK(pgie == nullptr)) return FALSE;
  fMultiplier = pgie->en_dpDifficulty.dif_fAmmoQuantityMultiplier;
  return TRUE;
}

// ---- The ammunition item ----

IDENT CAmmoItemEntity::GetIdleAnimation(void) { return IDENT("MediumOscilation"); }

CEffect *CAmmoItemEntity::GetItemParticles(void) {
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  // Null both without the global parameters and when they name no effect.
  return pggp != nullptr ? pggp->ggp_pfxAmmoItemParticles.Get() : nullptr;
}

BOOL CAmmoItemEntity::OnlyFirstPlayerPicks(void) {
  // The difficulty option is passed as a member pointer, so the shared rule reads the ammunition
  // setting. OnTouch hands the answer to OnItemPicked as the taken-for-all value.
  return itmOnlyFirstPlayerPicks(this, &CDifficultyOptions::do_bAmmoStays);
}

SLONG CAmmoItemEntity::GetPickedQuantity(void) {
  FLOAT fMultiplier = 1.0f;
  // The answer is ignored on purpose of the default of 1: ten shells at a multiplier of 2 give 20,
  // and without the game's information they give 10.
  itmGetAmmoMultiplier(fMultiplier);
  return itmScaledAmmo(ai_ctAmount, fMultiplier);
}

// Full ammunition refuses the item, while a single missing round is enough to take it. For a type
// outside the inventory -1 is below 0, so the test passes. OnTouch does not get here in deathmatch
// unless the puppet picks only when needed.
BOOL CAmmoItemEntity::CanBePickedBy(CPlayerPuppetEntity *ppup) {
  if (itmTestBotTakesEverything()) return TRUE;
  // A type outside the inventory's answers -1 against a maximum of 0.
  return ppup != nullptr && ppup->en_piPlayerInventory.GetAmmo(ai_aiAmmoIndex) < GetMaxAmmo(ai_aiAmmoIndex);
}

void CAmmoItemEntity::OnPicked(CPlayerPuppetEntity *ppup, BOOL bTakenForAll) {
  if (ppup == nullptr) return;
  // Given before the base flow, so a script handler for the pick already finds the ammunition with
  // the player.
  ppup->ReceiveAmmo(ai_aiAmmoIndex, GetPickedQuantity());
  CBaseItemEntity::OnPicked(ppup, bTakenForAll);
}

// ---- The kinds ----

#define ITEM_TYPE(Class) \
  CDataType *Class::mdGetDataType(void) const { return mdTypeOf<Class>(); }
// Each class must answer its own type. Without the override it would answer its base's, and exact
// comparisons such as the one for the demo shells would fail.
ITEM_TYPE(CShellsItemProperties)
ITEM_TYPE(CShellsItemEntity)
ITEM_TYPE(CBulletsItemProperties)
ITEM_TYPE(CBulletsItemEntity)
ITEM_TYPE(CClipItemProperties)
ITEM_TYPE(CClipItemEntity)
ITEM_TYPE(CRocketsItemProperties)
ITEM_TYPE(CRocketsItemEntity)
ITEM_TYPE(CGrenadesItemProperties)
ITEM_TYPE(CGrenadesItemEntity)
ITEM_TYPE(CNapalmItemProperties)
ITEM_TYPE(CNapalmItemEntity)
ITEM_TYPE(CElectricityItemProperties)
ITEM_TYPE(CElectricityItemEntity)
ITEM_TYPE(CCannonBallsItemProperties)
ITEM_TYPE(CCannonBallsItemEntity)
ITEM_TYPE(CSniperBulletsItemProperties)
ITEM_TYPE(CSniperBulletsItemEntity)
#undef ITEM_TYPE

CShellsItemEntity::CShellsItemEntity() {
  // The pattern for all kinds: the type that is filled, the amount before the multiplier, and the
  // body model.
  ai_aiAmmoIndex = AI_SHELLS;
  ai_ctAmount = 10;
  en_strBodyPath = AMMO_MODELS "Shells_Item.mdl";
}
CString CShellsItemEntity::GetItemName(void) { return itmTranslated("RORUShellsItem.Name=Shells"); }

CBulletsItemEntity::CBulletsItemEntity() {
  ai_aiAmmoIndex = AI_BULLETS;
  ai_ctAmount = 50;
  en_strBodyPath = AMMO_MODELS "Bullets_Item.mdl";
}
CString CBulletsItemEntity::GetItemName(void) { return itmTranslated("RORUBulletsItem.Name=Bullets"); }

CClipItemEntity::CClipItemEntity() {
  // Fills the same stock as the bullets item, with 10 instead of 50, so the two share one maximum.
  ai_aiAmmoIndex = AI_BULLETS;
  ai_ctAmount = 10;
  en_strBodyPath = AMMO_MODELS "AmmoClip_Item.mdl";
}
CString CClipItemEntity::GetItemName(void) { return itmTranslated("RORUClipItem.Name=Clip"); }

CRocketsItemEntity::CRocketsItemEntity() {
  ai_aiAmmoIndex = AI_ROCKETS;
  ai_ctAmount = 8;
  en_strBodyPath = AMMO_MODELS "Rockets_Item.mdl";
}
CString CRocketsItemEntity::GetItemName(void) { return itmTranslated("RORURocketsItem.Name=Rockets"); }

CGrenadesItemEntity::CGrenadesItemEntity() {
  // A small amount feels the truncation: at a multiplier of 0.5 the 5 grenades become 2.5 and give
  // 2.
  ai_aiAmmoIndex = AI_GRENADES;
  ai_ctAmount = 5;
  en_strBodyPath = AMMO_MODELS "Grenades_Item.mdl";
}
CString CGrenadesItemEntity::GetItemName(void) { return itmTranslated("RORUGrenadesItem.Name=Grenades"); }

CNapalmItemEntity::CNapalmItemEntity() {
  ai_aiAmmoIndex = AI_NAPALM;
  // A large amount scales finely: 100 at 0.25 gives exactly 25.
  ai_ctAmount = 100;
  en_strBodyPath = AMMO_MODELS "Napalm_Item.mdl";
}
CString CNapalmItemEntity::GetItemName(void) { return itmTranslated("RORUNapalmItem.Name=Napalm"); }

CElectricityItemEntity::CElectricityItemEntity() {
  ai_aiAmmoIndex = AI_ELECTRICITY;
  ai_ctAmount = 50;
  en_strBodyPath = AMMO_MODELS "Electricity_Item.mdl";
}
CString CElectricityItemEntity::GetItemName(void) { return itmTranslated("RORUElectricityItem.Name=Electricity"); }

CCannonBallsItemEntity::CCannonBallsItemEntity() {
  ai_aiAmmoIndex = AI_CANNON_BALLS;
  // With a multiplier below 0.25 the product falls under 1 and the pick gives no cannon balls at
  // all, though the item is still taken.
  ai_ctAmount = 4;
  en_strBodyPath = AMMO_MODELS "CannonBalls_Item.mdl";
}
CString CCannonBallsItemEntity::GetItemName(void) { return itmTranslated("RORUCannonBallsItem.Name=Cannon balls"); }

CSniperBulletsItemEntity::CSniperBulletsItemEntity() {
  ai_aiAmmoIndex = AI_SNIPER_BULLETS;
  ai_ctAmount = 5;
  en_strBodyPath = AMMO_MODELS "SniperBullets_Item.mdl";
}
CString CSniperBulletsItemEntity::GetItemName(void) { return itmTranslated("RORUSniperBulletsItem.Name=Sniper bullets"); }

namespace {
// A new kind needs its classes, its lines in the type list above and its two records here. Base
// classes are given as text, so the compiler does not notice a misspelt one.
constexpr SDeclRecord _adrAmmoItemKinds[] = {
  mdStruct<CShellsItemProperties>("CShellsItemProperties").Base("CAmmoItemProperties").Display("Shells item"),
  mdStruct<CShellsItemEntity>("CShellsItemEntity").Base("CAmmoItemEntity").Display("Shells item"),
  mdStruct<CBulletsItemProperties>("CBulletsItemProperties").Base("CAmmoItemProperties").Display("Bullets item"),
  mdStruct<CBulletsItemEntity>("CBulletsItemEntity").Base("CAmmoItemEntity").Display("Bullets item"),
  mdStruct<CClipItemProperties>("CClipItemProperties").Base("CAmmoItemProperties").Display("Clip item"),
  mdStruct<CClipItemEntity>("CClipItemEntity").Base("CAmmoItemEntity").Display("Clip item"),
  mdStruct<CRocketsItemProperties>("CRocketsItemProperties").Base("CAmmoItemProperties").Display("Rockets item"),
  mdStruct<CRocketsItemEntity>("CRocketsItemEntity").Base("CAmmoItemEntity").Display("Rockets item"),
  mdStruct<CGrenadesItemProperties>("CGrenadesItemProperties").Base("CAmmoItemProperties").Display("Grenades item"),
  mdStruct<CGrenadesItemEntity>("CGrenadesItemEntity").Base("CAmmoItemEntity").Display("Grenades item"),
  mdStruct<CNapalmItemProperties>("CNapalmItemProperties").Base("CAmmoItemProperties").Display("Napalm item"),
  mdStruct<CNapalmItemEntity>("CNapalmItemEntity").Base("CAmmoItemEntity").Display("Napalm item"),
  mdStruct<CElectricityItemProperties>("CElectricityItemProperties").Base("CAmmoItemProperties").Display("Electricity item"),
  mdStruct<CElectricityItemEntity>("CElectricityItemEntity").Base("CAmmoItemEntity").Display("Electricity item"),
  mdStruct<CCannonBallsItemProperties>("CCannonBallsItemProperties").Base("CAmmoItemProperties").Display("Cannon balls item"),
  mdStruct<CCannonBallsItemEntity>("CCannonBallsItemEntity").Base("CAmmoItemEntity").Display("Cannon balls item"),
  mdStruct<CSniperBulletsItemProperties>("CSniperBulletsItemProperties").Base("CAmmoItemProperties").Display("Sniper bullets item"),
  mdStruct<CSniperBulletsItemEntity>("CSniperBulletsItemEntity").Base("CAmmoItemEntity").Display("Sniper bullets item"),
};
}  // namespace
// Publishes the records as one block under the project's name and this source path.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Items/Kinds/AmmoItemKinds", _adrAmmoItemKinds);
