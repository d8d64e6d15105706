// What weapon items give, the properties a dropped weapon's item is made
// from, and the dropped items themselves.
#include "Game/Items/Kinds/WeaponItems.h"
#include "Game/Items/Kinds/ItemKindRules.h"
#include "Game/Player/Puppet/PlayerPuppetEntity.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Support/ValueRepairs.h"
#include "Game/Weapons/Params/WeaponParams.h"
#include "Game/Weapons/Params/WeaponParamsFiles.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/World/Scripting/Thinks.h"
#include <cmath>

// Has to stay a string literal ending in a slash, since the constructors below join it to a folder
// and file name at compile time.
#define WEAPON_MODELS "VEDOContent/BrovikVimo/Models/Weapons/"

namespace {
// The resource of the weapon's file as the type; none without the file.
template<class T> Ptr<T> ObtainWeaponParams(const CString &strFile) {
  // An empty path or an absent file ends here with an empty pointer, before any resource is
  // requested.
  if (strFile.IsEmpty() || !filFileExists(strFile.ConstData())) return Ptr<T>();
  Ptr<CResource> pres;
  resObtainResource(pres, mdTypeOf<T>(), 0, TRUE, TRUE, 3, strFile.ConstData(), "");
  // The cast gives null when no resource came back or when it is of another class, so the caller
  // gets either the type it asked for or an empty pointer. The local reference lasts until the
  // typed one has been made.
  return Ptr<T>(dynamic_cast<T *>(pres.Get()));
}
}  // namespace

CWeaponItemEntity::CWeaponItemEntity() = default;
CWeaponItemEntity::~CWeaponItemEntity() {
  // Both references are let go in this order at the start of destruction, while the other members
  // and the base part still exist.
  en_pbwpWeaponParams = nullptr;
  en_pbwpWeaponRenderParams = nullptr;
}

// Called by the constructors of the kinds. After it en_wiWeaponIndex is no longer WI_NONE, which
// is how OnCreate tells a fixed kind from the general class.
void CWeaponItemEntity::SetWeapon(WeaponIndex wi, SLONG slAmmo, const char *strModel) {
  en_wiWeaponIndex = wi;
  en_slAmmoQuantity = slAmmo;
  en_strBodyPath = strModel;
}

void CWeaponItemProperties::mdPostRead(void) {
  CBaseItemProperties::mdPostRead();
  // Values outside WI_NONE to WI_BROVIK_BOMB become WI_NONE. OnCreate tests the index again, so
  // properties that did not go through this method are covered too.
  ep_wiWeaponIndex =
    (WeaponIndex)gmSafeEnum(ep_wiWeaponIndex, WI_NONE, WI_BROVIK_BOMB, WI_NONE, "CWeaponItemProperties", "ep_wiWeaponIndex");
}

void CWeaponItemEntity::OnCreate(CEntityProperties *pep) {
  CBaseItemEntity::OnCreate(pep);
  // The general class takes its weapon from the properties; a weapon the
  // table does not know gives nothing.
  const CWeaponItemProperties *pwip = dynamic_cast<const CWeaponItemProperties *>(pep);
  // Only an entity still without a weapon takes one from the properties. A CColtItemEntity stays
  // WI_COLT whatever index its properties hold. The ammunition quantity is not taken from the
  // properties here.
  if (pwip != nullptr && en_wiWeaponIndex == WI_NONE) {
    const WeaponIndex wi = pwip->ep_wiWeaponIndex;
    // An index from 0 to WEAPON_COUNT - 1 is accepted. The lower test matters as much as the upper
    // one, since the index goes on to the lookups below.
    en_wiWeaponIndex = wi >= 0 && wi < WEAPON_COUNT ? wi : WI_NONE;
  }
  // Both lookups use the index settled above, so they have to come after it. The two files are
  // independent: if one is absent, its pointer is empty and the other is still filled.
  en_pbwpWeaponParams = ObtainWeaponParams<CBaseWeaponParams>(wpnGetWeaponParamsFile(en_wiWeaponIndex));
  en_pbwpWeaponRenderParams = ObtainWeaponParams<CBaseWeaponRenderingParams>(GetWeaponParamsPath(en_wiWeaponIndex));
}

IDENT CWeaponItemEntity::GetIdleAnimation(void) { return IDENT("BigOscilation"); }

// The effect is shared by the weapon items and comes from the global game parameters. The raw
// pointer is read out of the reference held there, so the caller gets no ownership. Without the
// parameters, or with no effect set in them, it is null.
CEffect *CWeaponItemEntity::GetItemParticles(void) {
  const CGlobalGameJorrParams *pggp = prjGetGlobalGameJorrParams();
  return pggp != nullptr ? pggp->ggp_pfxWeaponItemParticles.Get() : nullptr;
}

BOOL CWeaponItemEntity::OnlyFirstPlayerPicks(void) {
  // Same rule as for power-up items, but governed by the option for weapons.
  return itmOnlyFirstPlayerPicks(this, &CDifficultyOptions::do_bWeaponsStay);
}

// Common to the weapon items; wi is the weapon to hand over and may differ from the item's own
// index. Unlike the pick of a power-up, a pick without a player stops before the base class is
// told.
void CWeaponItemEntity::PickWeapon(CPlayerPuppetEntity *ppup, BOOL bTakenForAll, WeaponIndex wi) {
  if (ppup == nullptr) return;
  CBaseItemEntity::OnPicked(ppup, bTakenForAll);
  // The weapon is wi, but the ammunition below is chosen by en_wiWeaponIndex. A second Colt
  // therefore gives WI_DOUBLE_COLT together with the ammunition type of WI_COLT.
  ppup->ReceiveWeapon(wi);
  // The player ignores the ammunition of a weapon that uses none.
  ppup->ReceiveAmmo((AmmoIndex)GetWeaponAmmoIndex(en_wiWeaponIndex), GetAmmoQuantity());
}

void CWeaponItemEntity::OnPicked(CPlayerPuppetEntity *ppup, BOOL bTakenForAll) {
  PickWeapon(ppup, bTakenForAll, en_wiWeaponIndex);
}

void CColtItemEntity::OnPicked(CPlayerPuppetEntity *ppup, BOOL bTakenForAll) {
  // PickWeapon has its own null test, but the inventory is read before that call, so this one is
  // needed as well.
  if (ppup == nullptr) return;
  // The inventory is asked before anything is handed over. A player without a Colt gets WI_COLT;
  // one who has it gets WI_DOUBLE_COLT, so two picks in a row make the pair. Asking after the pick
  // would find the Colt just given.
  PickWeapon(ppup, bTakenForAll, ppup->en_piPlayerInventory.HasWeapon(WI_COLT) ? WI_DOUBLE_COLT : WI_COLT);
}

void CBrovikBombItemEntity::OnCreate(CEntityProperties *pep) {
  // Sets the mark in the caller's properties before the base creation gets them, so a value
  // cleared since their construction does not count. The object keeps the mark afterwards.
  if (CBaseItemProperties *pbip = dynamic_cast<CBaseItemProperties *>(pep)) pbip->ep_bOnlyFirstPlayerPicks = TRUE;
  CWeaponItemEntity::OnCreate(pep);
}

namespace {
// The object is allocated through its data type, and wpnCreateDroppedWeaponItem releases it with
// obDeleteObject. Do not pair it with a plain delete.
template<class T> CWeaponItemProperties *NewProperties(void) { return new (mdTypeOf<T>()) T; }
}  // namespace

// Returns a new object that the caller owns and has to release, or null for an index without a
// case.
CWeaponItemProperties *itmNewWeaponItemProperties(INDEX iWeapon) {
  switch (iWeapon) {
    case WI_CHAINSAW: return NewProperties<CChainsawItemProperties>();
    case WI_COLT:
    // Both Colt indices lead to the one Colt item. A dropped pair thus lies in the world as a
    // single Colt item, and its pick decides between one and two by what the player holds.
    case WI_DOUBLE_COLT: return NewProperties<CColtItemProperties>();
    case WI_SINGLE_SHOTGUN: return NewProperties<CSingleShotgunItemProperties>();
    case WI_DOUBLE_SHOTGUN: return NewProperties<CDoubleShotgunItemProperties>();
    case WI_TOMMY_GUN: return NewProperties<CTommyGunItemProperties>();
    case WI_MINI_GUN: return NewProperties<CMiniGunItemProperties>();
    case WI_ROCKET_LAUNCHER: return NewProperties<CRocketLauncherItemProperties>();
    case WI_GRENADE_LAUNCHER: return NewProperties<CGrenadeLauncherItemProperties>();
    case WI_FLAMER: return NewProperties<CFlamerItemProperties>();
    case WI_LASER: return NewProperties<CLaserItemProperties>();
    case WI_CANNON: return NewProperties<CCannonItemProperties>();
    case WI_BROVIK_BOMB: return NewProperties<CBrovikBombItemProperties>();
    default: return nullptr;
  }
}

// Builds temporary properties for the weapon, creates the entity from them, then turns that entity
// into a dropped item with its own ammunition, speed and lifetime. Null comes back when the weapon
// has no properties, when no entity is created, or when the entity is not a weapon item.
CWeaponItemEntity *wpnCreateDroppedWeaponItem(WeaponIndex wi, const QuatVect &qvPlacement, const Vector3f &vLaunchVelocity,
                                              INDEX ctAmmo, FLOAT fStayTime) {
  CWeaponItemProperties *pwip = itmNewWeaponItemProperties(wi);
  if (pwip == nullptr) return nullptr;
  // The placement travels in the properties, so it has to be set before the entity is created from
  // them.
  pwip->SetPlacement(qvPlacement);
  // The qualified name switches off virtual dispatch: the base version runs even if a properties
  // class overrides CreateEntity.
  CEntity *pen = pwip->CBaseProperties::CreateEntity();
  // Released before the result is tested, so that the failure paths below do not leak it. The
  // properties must not be used from here on.
  obDeleteObject(pwip);
  if (pen == nullptr) return nullptr;
  // The kind of entity is known only at run time, and the static cast below is valid only after
  // this test.
  if (!mdIsDerivedFrom(pen->mdGetDataType(), mdTypeOf<CWeaponItemEntity>())) {
    // Another class behind the properties would stay in the world for good.
    pen->Delete();
    return nullptr;
  }
  CWeaponItemEntity *pwie = static_cast<CWeaponItemEntity *>(pen);
  // These values are written once the entity exists, and replace what its constructor set.
  pwie->en_bDynamicallyCreated = TRUE;
  pwie->en_bDropped = TRUE;
  pwie->en_vLaunchVelocity = vLaunchVelocity;
  // Both fields take the dropped amount. A Tommy gun item starts with 100, but one dropped with 37
  // rounds holds 37 in each, so a drop does not refill the weapon.
  pwie->en_ctAmmo = ctAmmo;
  pwie->en_slAmmoQuantity = ctAmmo;
  // A broken stay time would keep the item for ever.
  pwie->en_fStayTime = std::isfinite(fStayTime) && fStayTime > 0.0f ? fStayTime : 0.0f;
  // Uses the repaired field and not the argument. A stay time of 20 deletes the item after 20; -1,
  // NaN or infinity was turned into 0, so the deletion is scheduled without delay.
  pwie->ScheduleThink(pwie->en_fStayTime, &mdMethodThunk<&SBaseEntity::ScriptDelete>);
  // The deletion is already scheduled, so a caller should not rely on this raw pointer beyond the
  // stay time.
  return pwie;
}

// Each class reports its own type. The derivation test in wpnCreateDroppedWeaponItem depends on
// this, as it asks the created entity for its type.
#define ITEM_TYPE(Class) \
  CDataType *Class::mdGetDataType(void) const { return mdTypeOf<Class>(); }
ITEM_TYPE(CWeaponItemProperties)
ITEM_TYPE(CWeaponItemEntity)
ITEM_TYPE(CChainsawItemProperties)
ITEM_TYPE(CChainsawItemEntity)
ITEM_TYPE(CColtItemProperties)
ITEM_TYPE(CColtItemEntity)
ITEM_TYPE(CSingleShotgunItemProperties)
ITEM_TYPE(CSingleShotgunItemEntity)
ITEM_TYPE(CDoubleShotgunItemProperties)
ITEM_TYPE(CDoubleShotgunItemEntity)
ITEM_TYPE(CTommyGunItemProperties)
ITEM_TYPE(CTommyGunItemEntity)
ITEM_TYPE(CMiniGunItemProperties)
ITEM_TYPE(CMiniGunItemEntity)
ITEM_TYPE(CRocketLauncherItemProperties)
ITEM_TYPE(CRocketLauncherItemEntity)
ITEM_TYPE(CGrenadeLauncherItemProperties)
ITEM_TYPE(CGrenadeLauncherItemEntity)
ITEM_TYPE(CFlamerItemProperties)
ITEM_TYPE(CFlamerItemEntity)
ITEM_TYPE(CLaserItemProperties)
ITEM_TYPE(CLaserItemEntity)
ITEM_TYPE(CSniperItemProperties)
ITEM_TYPE(CSniperItemEntity)
ITEM_TYPE(CCannonItemProperties)
ITEM_TYPE(CCannonItemEntity)
ITEM_TYPE(CBrovikBombItemProperties)
ITEM_TYPE(CBrovikBombItemEntity)
#undef ITEM_TYPE

CChainsawItemEntity::CChainsawItemEntity() { SetWeapon(WI_CHAINSAW, 100, WEAPON_MODELS "Chainsaw/Chainsaw_Item.mdl"); }
CString CChainsawItemEntity::GetItemName(void) { return itmTranslated("RORUChainsawItem.Name=Chainsaw"); }
// The number is the ammunition a placed item starts with; for a dropped one it is replaced by the
// amount at the drop. The pair has no item of its own, so WI_DOUBLE_COLT does not appear among
// these constructors.
CColtItemEntity::CColtItemEntity() { SetWeapon(WI_COLT, 20, WEAPON_MODELS "Colt/Colt_Item.mdl"); }
CString CColtItemEntity::GetItemName(void) { return itmTranslated("RORUColtItem.Name=Colt"); }
CSingleShotgunItemEntity::CSingleShotgunItemEntity() { SetWeapon(WI_SINGLE_SHOTGUN, 10, WEAPON_MODELS "SingleShotgun/SingleShotgun_Item.mdl"); }
CString CSingleShotgunItemEntity::GetItemName(void) { return itmTranslated("RORUSingleShotgunItem.Name=Single shotgun"); }
// Starts with 20, twice the 10 of the single shotgun.
CDoubleShotgunItemEntity::CDoubleShotgunItemEntity() { SetWeapon(WI_DOUBLE_SHOTGUN, 20, WEAPON_MODELS "DoubleShotgun/DoubleShotgun_Item.mdl"); }
CString CDoubleShotgunItemEntity::GetItemName(void) { return itmTranslated("RORUDoubleShotgunItem.Name=Double shotgun"); }
CTommyGunItemEntity::CTommyGunItemEntity() { SetWeapon(WI_TOMMY_GUN, 100, WEAPON_MODELS "TommyGun/TommyGun_Item.mdl"); }
CString CTommyGunItemEntity::GetItemName(void) { return itmTranslated("RORUTommyGunItem.Name=Tommy gun"); }
// The path spells Minigun with a small g, unlike the class and the index. It has to match the file
// on disk where names are case-sensitive.
CMiniGunItemEntity::CMiniGunItemEntity() { SetWeapon(WI_MINI_GUN, 200, WEAPON_MODELS "Minigun/Minigun_Item.mdl"); }
CString CMiniGunItemEntity::GetItemName(void) { return itmTranslated("RORUMiniGunItem.Name=Minigun"); }
CRocketLauncherItemEntity::CRocketLauncherItemEntity() { SetWeapon(WI_ROCKET_LAUNCHER, 8, WEAPON_MODELS "RocketLauncher/RocketLauncher_Item.mdl"); }
CString CRocketLauncherItemEntity::GetItemName(void) { return itmTranslated("RORURocketLauncherItem.Name=Rocket launcher"); }
CGrenadeLauncherItemEntity::CGrenadeLauncherItemEntity() { SetWeapon(WI_GRENADE_LAUNCHER, 10, WEAPON_MODELS "GrenadeLauncher/GrenadeLauncher_Item.mdl"); }
CString CGrenadeLauncherItemEntity::GetItemName(void) { return itmTranslated("RORUGrenadeLauncherItem.Name=Grenade launcher"); }
CFlamerItemEntity::CFlamerItemEntity() { SetWeapon(WI_FLAMER, 50, WEAPON_MODELS "Flamer/Flamer_Item.mdl"); }
CString CFlamerItemEntity::GetItemName(void) { return itmTranslated("RORUFlamerItem.Name=Flamer"); }
CLaserItemEntity::CLaserItemEntity() { SetWeapon(WI_LASER, 50, WEAPON_MODELS "Laser/Laser_Item.mdl"); }
CString CLaserItemEntity::GetItemName(void) { return itmTranslated("RORULaserItem.Name=Laser"); }
CSniperItemEntity::CSniperItemEntity() { SetWeapon(WI_SNIPER, 5, WEAPON_MODELS "Sniper/Sniper_Item.mdl"); }
CString CSniperItemEntity::GetItemName(void) { return itmTranslated("RORUSniperItem.Name=Sniper"); }
CCannonItemEntity::CCannonItemEntity() { SetWeapon(WI_CANNON, 4, WEAPON_MODELS "Cannon/Cannon_Item.mdl"); }
CString CCannonItemEntity::GetItemName(void) { return itmTranslated("RORUCannonItem.Name=Cannon"); }
CBrovikBombItemEntity::CBrovikBombItemEntity() { SetWeapon(WI_BROVIK_BOMB, 1, WEAPON_MODELS "BrovikBomb/BrovikBomb_Item.mdl"); }
CString CBrovikBombItemEntity::GetItemName(void) { return itmTranslated("RORUBrovikBombItem.Name=Brovik bomb"); }

namespace {
// Display names for the WIT_ values. The item members below are declared with WeaponIndex instead,
// so WI_ and WIT_ values are not interchangeable. WIT_GHOSTBUSTER is labelled obsolete but still
// has its entry.
constexpr SDeclEnumEntry _adeeVQ1WeaponItemType[] = {
  {WIT_COLT, "WIT_COLT", "Colt"},
  {WIT_SINGLESHOTGUN, "WIT_SINGLESHOTGUN", "Single shotgun"},
  {WIT_DOUBLESHOTGUN, "WIT_DOUBLESHOTGUN", "Double shotgun"},
  {WIT_TOMMYGUN, "WIT_TOMMYGUN", "Tommygun"},
  {WIT_MINIGUN, "WIT_MINIGUN", "Minigun"},
  {WIT_ROCKETLAUNCHER, "WIT_ROCKETLAUNCHER", "Rocket launcher"},
  {WIT_GRENADELAUNCHER, "WIT_GRENADELAUNCHER", "Grenade launcher"},
  {WIT_SNIPER, "WIT_SNIPER", "Sniper"},
  {WIT_FLAMER, "WIT_FLAMER", "Flamer"},
  {WIT_LASER, "WIT_LASER", "Laser"},
  {WIT_CHAINSAW, "WIT_CHAINSAW", "Chainsaw"},
  {WIT_CANNON, "WIT_CANNON", "Cannon"},
  {WIT_GHOSTBUSTER, "WIT_GHOSTBUSTER", "obsolete"},
};
// The one value a designer can set for the general weapon item; OnCreate uses it when the entity
// has no weapon yet.
constexpr SDeclMember _admWeaponItemProperties[] = {
  MD_MEMBER(CWeaponItemProperties, ep_wiWeaponIndex, "WeaponIndex").Display("Weapon"),
};
// The numbers in mdByIndex select the smart pointer types declared at the head of the record
// table: 0 for the weapon parameters, 1 for the rendering ones. Swapping either side alone would
// give the members the wrong type.
constexpr SDeclMember _admWeaponItemEntity[] = {
  MD_MEMBER(CWeaponItemEntity, en_wiWeaponIndex, "WeaponIndex"),
  MD_MEMBER(CWeaponItemEntity, en_pbwpWeaponParams, mdByIndex(0)),
  MD_MEMBER(CWeaponItemEntity, en_pbwpWeaponRenderParams, mdByIndex(1)),
  MD_MEMBER(CWeaponItemEntity, en_slAmmoQuantity, "SLONG"),
  MD_MEMBER(CWeaponItemEntity, en_bDropped, "BOOL"),
  MD_MEMBER(CWeaponItemEntity, en_vLaunchVelocity, "Vector3f"),
  MD_MEMBER(CWeaponItemEntity, en_ctAmmo, "INDEX"),
  MD_MEMBER(CWeaponItemEntity, en_fStayTime, "FLOAT"),
};
// The class and base names are plain text, so a renamed class or a changed base has to be carried
// over here by hand. The kinds add no members to the tables of the two general classes.
constexpr SDeclRecord _adrWeaponItems[] = {
  mdSmartPointerType(0, "Ptr<CBaseWeaponParams>", "CBaseWeaponParams"),
  mdSmartPointerType(1, "Ptr<CBaseWeaponRenderingParams>", "CBaseWeaponRenderingParams"),
  mdEnum<VQ1WeaponItemType>("VQ1WeaponItemType", _adeeVQ1WeaponItemType),
  mdStruct<CWeaponItemProperties>("CWeaponItemProperties").Base("CBaseItemProperties").Display("Weapon item")
    .Members(_admWeaponItemProperties),
  mdStruct<CWeaponItemEntity>("CWeaponItemEntity").Base("CBaseItemEntity").Display("Weapon item")
    .Members(_admWeaponItemEntity),
  mdStruct<CChainsawItemProperties>("CChainsawItemProperties").Base("CWeaponItemProperties").Display("Chainsaw item"),
  mdStruct<CChainsawItemEntity>("CChainsawItemEntity").Base("CWeaponItemEntity").Display("Chainsaw item"),
  mdStruct<CColtItemProperties>("CColtItemProperties").Base("CWeaponItemProperties").Display("Colt item"),
  mdStruct<CColtItemEntity>("CColtItemEntity").Base("CWeaponItemEntity").Display("Colt item"),
  mdStruct<CSingleShotgunItemProperties>("CSingleShotgunItemProperties").Base("CWeaponItemProperties").Display("Single shotgun item"),
  mdStruct<CSingleShotgunItemEntity>("CSingleShotgunItemEntity").Base("CWeaponItemEntity").Display("Single shotgun item"),
  mdStruct<CDoubleShotgunItemProperties>("CDoubleShotgunItemProperties").Base("CWeaponItemProperties").Display("Double shotgun item"),
  mdStruct<CDoubleShotgunItemEntity>("CDoubleShotgunItemEntity").Base("CWeaponItemEntity").Display("Double shotgun item"),
  mdStruct<CTommyGunItemProperties>("CTommyGunItemProperties").Base("CWeaponItemProperties").Display("Tommy gun item"),
  mdStruct<CTommyGunItemEntity>("CTommyGunItemEntity").Base("CWeaponItemEntity").Display("Tommy gun item"),
  mdStruct<CMiniGunItemProperties>("CMiniGunItemProperties").Base("CWeaponItemProperties").Display("Minigun item"),
  mdStruct<CMiniGunItemEntity>("CMiniGunItemEntity").Base("CWeaponItemEntity").Display("Minigun item"),
  mdStruct<CRocketLauncherItemProperties>("CRocketLauncherItemProperties").Base("CWeaponItemProperties").Display("Rocket launcher item"),
  mdStruct<CRocketLauncherItemEntity>("CRocketLauncherItemEntity").Base("CWeaponItemEntity").Display("Rocket launcher item"),
  mdStruct<CGrenadeLauncherItemProperties>("CGrenadeLauncherItemProperties").Base("CWeaponItemProperties").Display("Grenade launcher item"),
  mdStruct<CGrenadeLauncherItemEntity>("CGrenadeLauncherItemEntity").Base("CWeaponItemEntity").Display("Grenade launcher item"),
  mdStruct<CFlamerItemProperties>("CFlamerItemProperties").Base("CWeaponItemProperties").Display("Flamer item"),
  mdStruct<CFlamerItemEntity>("CFlamerItemEntity").Base("CWeaponItemEntity").Display("Flamer item"),
  mdStruct<CLaserItemProperties>("CLaserItemProperties").Base("CWeaponItemProperties").Display("Laser item"),
  mdStruct<CLaserItemEntity>("CLaserItemEntity").Base("CWeaponItemEntity").Display("Laser item"),
  mdStruct<CSniperItemProperties>("CSniperItemProperties").Base("CWeaponItemProperties").Display("Sniper item"),
  mdStruct<CSniperItemEntity>("CSniperItemEntity").Base("CWeaponItemEntity").Display("Sniper item"),
  mdStruct<CCannonItemProperties>("CCannonItemProperties").Base("CWeaponItemProperties").Display("Cannon item"),
  mdStruct<CCannonItemEntity>("CCannonItemEntity").Base("CWeaponItemEntity").Display("Cannon item"),
  mdStruct<CBrovikBombItemProperties>("CBrovikBombItemProperties").Base("CWeaponItemProperties").Display("Brovik bomb item"),
  mdStruct<CBrovikBombItemEntity>("CBrovikBombItemEntity").Base("CWeaponItemEntity").Display("Brovik bomb item"),
};
}  // namespace
// Declares the records above as one block; a new weapon item needs its pair of records there
// besides its ITEM_TYPE lines.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Items/Kinds/WeaponItems", _adrWeaponItems);
