// What a power-up pick starts, and the kinds' power-ups and models.
#include "Game/Items/Kinds/PowerUpItems.h"
#include "Game/Items/Kinds/ItemKindRules.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Network/Replication/NetUpdateMembers.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <cmath>

// Joined to the file names below by literal concatenation, so it has to stay a string literal and
// keep its final slash.
#define POWER_UP_MODELS "VEDOContent/BrovikVimo/Models/Items/PowerUps/"

// Gives a class the override that reports its own type through a base pointer. A new kind needs a
// line in this list and a record in the table at the end.
#define ITEM_TYPE(Class) \
  CDataType *Class::mdGetDataType(void) const { return mdTypeOf<Class>(); }
ITEM_TYPE(CPowerUpItemProperties)
ITEM_TYPE(CPowerUpItemEntity)
ITEM_TYPE(CStrengthItemProperties)
ITEM_TYPE(CStrengthItemEntity)
ITEM_TYPE(CSpeedPowerUpItemProperties)
ITEM_TYPE(CSpeedPowerUpItemEntity)
ITEM_TYPE(CBrovikJumpItemProperties)
ITEM_TYPE(CBrovikJumpItemEntity)
ITEM_TYPE(CBrovikDamageItemProperties)
ITEM_TYPE(CBrovikDamageItemEntity)
ITEM_TYPE(CBrovikScoreItemProperties)
ITEM_TYPE(CBrovikScoreItemEntity)
ITEM_TYPE(CInvulnerabilityPowerUpItemProperties)
ITEM_TYPE(CInvulnerabilityPowerUpItemEntity)
ITEM_TYPE(CInvisibilityPowerUpItemProperties)
ITEM_TYPE(CInvisibilityPowerUpItemEntity)
#undef ITEM_TYPE

void CPowerUpItemEntity::SetPowerUp(PowerUpIndex pui, const char *strModel) {
  // Runs in the constructor of each kind, after the base's member initializers, and so replaces
  // PUI_NONE. An entity of the general class that nobody sets up keeps PUI_NONE.
  en_puiPowerUp = pui;
  en_strBodyPath = strModel;
}

// The constructor fixes both the power-up and the model, so a kind needs no values from its
// properties for either.
CStrengthItemEntity::CStrengthItemEntity() {
  SetPowerUp(PUI_BROVIK_STRENGTH, POWER_UP_MODELS "BrovikStrength_Item.mdl");
}
CSpeedPowerUpItemEntity::CSpeedPowerUpItemEntity() {
  SetPowerUp(PUI_BROVIK_SPEED, POWER_UP_MODELS "BrovikSpeed_Item.mdl");
}
CBrovikJumpItemEntity::CBrovikJumpItemEntity() { SetPowerUp(PUI_BROVIK_JUMP, POWER_UP_MODELS "BrovikJump_Item.mdl"); }
CBrovikDamageItemEntity::CBrovikDamageItemEntity() {
  SetPowerUp(PUI_BROVIK_DAMAGE, POWER_UP_MODELS "BrovikDamage_Item.mdl");
}
CBrovikScoreItemEntity::CBrovikScoreItemEntity() {
  SetPowerUp(PUI_BROVIK_SCORE, POWER_UP_MODELS "BrovikScore_Item.mdl");
}
CInvulnerabilityPowerUpItemEntity::CInvulnerabilityPowerUpItemEntity() {
  SetPowerUp(PUI_INVULNERABILITY, POWER_UP_MODELS "Invulnerability_Item.mdl");
}
CInvisibilityPowerUpItemEntity::CInvisibilityPowerUpItemEntity() {
  SetPowerUp(PUI_INVISIBILITY, POWER_UP_MODELS "Invisibility_Item.mdl");
}

// ---- The power-up ----

void CPowerUpItemEntity::mdPostRead(void) {
  // The base repairs its own members first; the checks below touch only the two that this class
  // adds.
  CBaseItemEntity::mdPostRead();
  // The type comes from the virtual call, so a repair report names the actual kind, such as
  // CStrengthItemEntity, although the kind inherits this method.
  const char *strClass = mdGetDataType()->dt_idName.GetName();
  // PUI_NONE and PUI_INVISIBILITY are the ends of the accepted range, and a value outside it
  // becomes PUI_NONE. A power-up added after PUI_INVISIBILITY would be reset here unless the upper
  // end moves with it.
  en_puiPowerUp = (PowerUpIndex)gmSafeEnum(en_puiPowerUp, PUI_NONE, PUI_INVISIBILITY, PUI_NONE, strClass,
                                           "en_puiPowerUp");
  // A negative waste would start the power-up in the future.
  if (!std::isfinite(en_fWastedTime) || en_fWastedTime < 0.0f) {
    // The finite test is needed beside the sign test, because a comparison with NaN is false and
    // would let it through. A stored -3 or NaN becomes 0, while 12 stays 12.
    gmReportValueRepair(strClass, "en_fWastedTime", "0");
    en_fWastedTime = 0.0f;
  }
}

BOOL CPowerUpItemEntity::OnlyFirstPlayerPicks(void) {
  // The rule is shared with the weapon items; the member pointer only selects which difficulty
  // option it looks at, here the one for power-ups.
  return itmOnlyFirstPlayerPicks(this, &CDifficultyOptions::do_bPowerupsStay);
}

void CPowerUpItemEntity::OnPicked(CPlayerPuppetEntity *ppup, BOOL bTakenForAll) {
  // The base pick runs even when there is no player; only the power-up itself needs one, hence the
  // null test after this call and not before it.
  CBaseItemEntity::OnPicked(ppup, bTakenForAll);
  if (ppup == nullptr) return;
  // The wasted time goes along unchanged. If the duration were 30 seconds, an item with 12 wasted
  // would leave the player 18, and a fresh item with 0 the full 30.
  ppup->ReceivePowerUp(Handle<CPowerUpItemEntity>(this), en_puiPowerUp, en_fWastedTime);
}

// ---- Jump ----

namespace {
// The jump tuning of a record with its prefix ("ep_" or "en_"), each value
// that is not finite taking its default.
void RepairJumpValues(const char *strClass, BOOL bProperties, FLOAT &fJump, FLOAT &fPeriod, FLOAT &fFactor,
                      FLOAT &fVelocity) {
  // The values are references and are repaired in place. The defaults 5, 5, 0.5 and 1 repeat the
  // member initializers of both jump classes and have to change together with them. Only
  // finiteness is tested, so a zero or negative number passes. bProperties affects nothing but the
  // member name in the report.
  fJump = gmSafeFloat(fJump, 5.0f, strClass, bProperties ? "ep_fJumpMultiplier" : "en_fJumpMultiplier");
  fPeriod = gmSafeFloat(fPeriod, 5.0f, strClass, bProperties ? "ep_fAirControlPeriod" : "en_fAirControlPeriod");
  fFactor = gmSafeFloat(fFactor, 0.5f, strClass, bProperties ? "ep_fAirControlFactor" : "en_fAirControlFactor");
  fVelocity = gmSafeFloat(fVelocity, 1.0f, strClass,
                          bProperties ? "ep_fAirControlVelocityMultiplier" : "en_fAirControlVelocityMultiplier");
}
}  // namespace

void CBrovikJumpItemProperties::mdPostRead(void) {
  CPowerUpItemProperties::mdPostRead();
  // The class name is fixed text here, unlike in CPowerUpItemEntity::mdPostRead, so a class
  // derived from this one would be reported under this name.
  RepairJumpValues("CBrovikJumpItemProperties", TRUE, ep_fJumpMultiplier, ep_fAirControlPeriod, ep_fAirControlFactor,
                   ep_fAirControlVelocityMultiplier);
}

void CBrovikJumpItemEntity::mdPostRead(void) {
  CPowerUpItemEntity::mdPostRead();
  RepairJumpValues("CBrovikJumpItemEntity", FALSE, en_fJumpMultiplier, en_fAirControlPeriod, en_fAirControlFactor,
                   en_fAirControlVelocityMultiplier);
}

void CBrovikJumpItemEntity::OnCreate(CEntityProperties *pep) {
  // Null properties or those of another class leave the four values as they are, which for a new
  // entity means the defaults of the members.
  if (const CBrovikJumpItemProperties *pjp = dynamic_cast<const CBrovikJumpItemProperties *>(pep)) {
    en_fJumpMultiplier = pjp->ep_fJumpMultiplier;
    en_fAirControlPeriod = pjp->ep_fAirControlPeriod;
    en_fAirControlFactor = pjp->ep_fAirControlFactor;
    en_fAirControlVelocityMultiplier = pjp->ep_fAirControlVelocityMultiplier;
  }
  // Called after the copy, so the base creation already finds the final jump values in the entity.
  CPowerUpItemEntity::OnCreate(pep);
}

// ---- Damage ----

void CBrovikDamageItemEntity::OnCreate(CEntityProperties *pep) {
  // The mark is written into the caller's own properties object and stays there after the call.
  // CBrovikDamageItemProperties starts with it set, so this matters when it was cleared since, or
  // when the properties are of another item class.
  if (CBaseItemProperties *pbip = dynamic_cast<CBaseItemProperties *>(pep)) pbip->ep_bOnlyFirstPlayerPicks = TRUE;
  // The entity's own flag is set after this call, so nothing the base does with the properties can
  // leave it cleared.
  CPowerUpItemEntity::OnCreate(pep);
  // Made without properties it goes at the first pick all the same.
  en_bOnlyFirstPlayerPicks = TRUE;
}

namespace {
// Attached to the wasted time, which differs from item to item. The power-up index has no such
// hint; each kind's constructor sets it.
constexpr SDeclHint _adhPowerUpSync[] = {{NET_UPDATE_HINT, ""}};

constexpr SDeclMember _admPowerUpItem[] = {
  MD_MEMBER(CPowerUpItemEntity, en_puiPowerUp, "PowerUpIndex"),
  MD_MEMBER(CPowerUpItemEntity, en_fWastedTime, "FLOAT").Hints(_adhPowerUpSync),
};
// These are the entity's copies of the tuning, filled from the properties table below when the
// item is created.
constexpr SDeclMember _admBrovikJumpItem[] = {
  MD_MEMBER(CBrovikJumpItemEntity, en_fJumpMultiplier, "FLOAT").Display("Jump multiplier"),
  MD_MEMBER(CBrovikJumpItemEntity, en_fAirControlPeriod, "FLOAT").Display("Air control period"),
  MD_MEMBER(CBrovikJumpItemEntity, en_fAirControlFactor, "FLOAT").Display("Air control factor"),
  MD_MEMBER(CBrovikJumpItemEntity, en_fAirControlVelocityMultiplier, "FLOAT").Display("Air control velocity multiplier"),
};
// The factor is displayed here as a force multiplier and on the entity as a factor, but OnCreate
// copies one straight into the other without scaling.
constexpr SDeclMember _admBrovikJumpItemProperties[] = {
  MD_MEMBER(CBrovikJumpItemProperties, ep_fJumpMultiplier, "FLOAT").Display("Jump multiplier"),
  MD_MEMBER(CBrovikJumpItemProperties, ep_fAirControlPeriod, "FLOAT").Display("Air control period"),
  MD_MEMBER(CBrovikJumpItemProperties, ep_fAirControlFactor, "FLOAT").Display("Air control force multiplier"),
  MD_MEMBER(CBrovikJumpItemProperties, ep_fAirControlVelocityMultiplier, "FLOAT")
    .Display("Air control velocity multiplier"),
};

// Base classes are given by name as text, so the compiler does not compare them with the C++
// declarations; a change of base class has to be made in both places. A record without Members
// adds no members of its own to those of its base.
constexpr SDeclRecord _adrPowerUpItems[] = {
  mdStruct<CPowerUpItemProperties>("CPowerUpItemProperties").Base("CBaseItemProperties").Display("Power-up item"),
  mdStruct<CPowerUpItemEntity>("CPowerUpItemEntity").Base("CBaseItemEntity").Display("Power-up item")
    .Members(_admPowerUpItem),
  mdStruct<CStrengthItemProperties>("CStrengthItemProperties").Base("CPowerUpItemProperties").Display("Strength item"),
  mdStruct<CStrengthItemEntity>("CStrengthItemEntity").Base("CPowerUpItemEntity").Display("Strength item"),
  mdStruct<CSpeedPowerUpItemProperties>("CSpeedPowerUpItemProperties").Base("CPowerUpItemProperties")
    .Display("Speed item"),
  mdStruct<CSpeedPowerUpItemEntity>("CSpeedPowerUpItemEntity").Base("CPowerUpItemEntity").Display("Speed item"),
  mdStruct<CBrovikJumpItemProperties>("CBrovikJumpItemProperties").Base("CPowerUpItemProperties")
    .Display("Jump item").Members(_admBrovikJumpItemProperties),
  mdStruct<CBrovikJumpItemEntity>("CBrovikJumpItemEntity").Base("CPowerUpItemEntity").Display("Jump item")
    .Members(_admBrovikJumpItem),
  mdStruct<CBrovikDamageItemProperties>("CBrovikDamageItemProperties").Base("CPowerUpItemProperties")
    .Display("Damage item"),
  mdStruct<CBrovikDamageItemEntity>("CBrovikDamageItemEntity").Base("CPowerUpItemEntity").Display("Damage item"),
  mdStruct<CBrovikScoreItemProperties>("CBrovikScoreItemProperties").Base("CPowerUpItemProperties")
    .Display("Score item"),
  mdStruct<CBrovikScoreItemEntity>("CBrovikScoreItemEntity").Base("CPowerUpItemEntity").Display("Score item"),
  mdStruct<CInvulnerabilityPowerUpItemProperties>("CInvulnerabilityPowerUpItemProperties")
    .Base("CPowerUpItemProperties").Display("Invulnerability item"),
  mdStruct<CInvulnerabilityPowerUpItemEntity>("CInvulnerabilityPowerUpItemEntity").Base("CPowerUpItemEntity")
    .Display("Invulnerability item"),
  mdStruct<CInvisibilityPowerUpItemProperties>("CInvisibilityPowerUpItemProperties").Base("CPowerUpItemProperties")
    .Display("Invisibility item"),
  mdStruct<CInvisibilityPowerUpItemEntity>("CInvisibilityPowerUpItemEntity").Base("CPowerUpItemEntity")
    .Display("Invisibility item"),
};
}  // namespace
// The block is the only user of the table above. A kind with an ITEM_TYPE line but no record there
// is not declared by this block.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Items/Kinds/PowerUpItems", _adrPowerUpItems);
