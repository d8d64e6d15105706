#include "Game/Items/BaseItemEntity.h"

// Main thread only.
INDEX CBaseItemEntity::bie_iRenderedPlayer = -1;

BOOL CBaseItemEntity::IsShownInRenderedView(ULONG ulPlayerMask) {
  const INDEX iPlayer = bie_iRenderedPlayer;
  if (iPlayer == -1) return TRUE;
  if (iPlayer < 0 || iPlayer >= 32) return FALSE;
  return (ulPlayerMask >> iPlayer) & 1;
}

void CBrovikJumpItemEntity::OnCreate(CEntityProperties *pep) {
  if (const CBrovikJumpItemProperties *pjp = dynamic_cast<const CBrovikJumpItemProperties *>(pep)) {
    en_fJumpMultiplier = pjp->ep_fJumpMultiplier;
    en_fAirControlPeriod = pjp->ep_fAirControlPeriod;
    en_fAirControlFactor = pjp->ep_fAirControlFactor;
    en_fAirControlVelocityMultiplier = pjp->ep_fAirControlVelocityMultiplier;
  }
  CPowerUpItemEntity::OnCreate(pep);
}

// ---- Reflection ----
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CBaseItemProperties::mdGetDataType(void) const { return mdTypeOf<CBaseItemProperties>(); }
CDataType *CBaseItemEntity::mdGetDataType(void) const { return mdTypeOf<CBaseItemEntity>(); }
CDataType *CAmmoItemProperties::mdGetDataType(void) const { return mdTypeOf<CAmmoItemProperties>(); }
CDataType *CAmmoItemEntity::mdGetDataType(void) const { return mdTypeOf<CAmmoItemEntity>(); }
CDataType *CPowerUpItemProperties::mdGetDataType(void) const { return mdTypeOf<CPowerUpItemProperties>(); }
CDataType *CPowerUpItemEntity::mdGetDataType(void) const { return mdTypeOf<CPowerUpItemEntity>(); }
CDataType *CBrovikJumpItemProperties::mdGetDataType(void) const { return mdTypeOf<CBrovikJumpItemProperties>(); }
CDataType *CBrovikJumpItemEntity::mdGetDataType(void) const { return mdTypeOf<CBrovikJumpItemEntity>(); }

namespace {
constexpr SDeclMember _admAmmoItem[] = {MD_MEMBER(CAmmoItemEntity, ai_ctAmount, "INDEX").Display("Amount")};
constexpr SDeclMember _admPowerUpItem[] = {
  MD_MEMBER(CPowerUpItemEntity, en_puiPowerUp, "PowerUpIndex"),
  MD_MEMBER(CPowerUpItemEntity, en_fWastedTime, "FLOAT"),
  MD_MEMBER(CPowerUpItemEntity, en_bDynamicallyCreated, "BOOL"),
};
constexpr SDeclMember _admBrovikJumpItem[] = {
  MD_MEMBER(CBrovikJumpItemEntity, en_fJumpMultiplier, "FLOAT").Display("Jump multiplier"),
  MD_MEMBER(CBrovikJumpItemEntity, en_fAirControlPeriod, "FLOAT").Display("Air control period"),
  MD_MEMBER(CBrovikJumpItemEntity, en_fAirControlFactor, "FLOAT").Display("Air control factor"),
  MD_MEMBER(CBrovikJumpItemEntity, en_fAirControlVelocityMultiplier, "FLOAT").Display("Air control velocity multiplier"),
};
constexpr SDeclMember _admBrovikJumpItemProperties[] = {
  MD_MEMBER(CBrovikJumpItemProperties, ep_fJumpMultiplier, "FLOAT").Display("Jump multiplier"),
  MD_MEMBER(CBrovikJumpItemProperties, ep_fAirControlPeriod, "FLOAT").Display("Air control period"),
  MD_MEMBER(CBrovikJumpItemProperties, ep_fAirControlFactor, "FLOAT").Display("Air control force multiplier"),
  MD_MEMBER(CBrovikJumpItemProperties, ep_fAirControlVelocityMultiplier, "FLOAT")
    .Display("Air control velocity multiplier"),
};
constexpr SDeclRecord _adrItems[] = {
  mdStruct<CBaseItemProperties>("CBaseItemProperties").Base("SBaseProperties").Display("Item"),
  mdStruct<CBaseItemEntity>("CBaseItemEntity").Base("SBaseEntity").Display("Item"),
  mdStruct<CAmmoItemProperties>("CAmmoItemProperties").Base("CBaseItemProperties").Display("Ammo item"),
  mdStruct<CAmmoItemEntity>("CAmmoItemEntity").Base("CBaseItemEntity").Display("Ammo item").Members(_admAmmoItem),
  mdStruct<CPowerUpItemProperties>("CPowerUpItemProperties").Base("CBaseItemProperties").Display("Power-up item"),
  mdStruct<CPowerUpItemEntity>("CPowerUpItemEntity").Base("CBaseItemEntity").Display("Power-up item")
    .Members(_admPowerUpItem),
  mdStruct<CBrovikJumpItemProperties>("CBrovikJumpItemProperties").Base("CPowerUpItemProperties")
    .Display("Jump item").Members(_admBrovikJumpItemProperties),
  mdStruct<CBrovikJumpItemEntity>("CBrovikJumpItemEntity").Base("CPowerUpItemEntity").Display("Jump item")
    .Members(_admBrovikJumpItem),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Weapons/BaseItemEntity", _adrItems);
