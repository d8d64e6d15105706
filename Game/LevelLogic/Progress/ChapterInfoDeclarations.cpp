// The chapter and its placed record as the reflection sees them, the
// repair of values read from world files and saved games, and the binding
// to the chapter class after loading.
#include "Game/LevelLogic/Progress/ChapterInfoEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/World/Properties/EntityClass.h"

CDataType *CChapterInfoProperties::mdGetDataType(void) const { return mdTypeOf<CChapterInfoProperties>(); }
CDataType *CChapterInfoEntity::mdGetDataType(void) const { return mdTypeOf<CChapterInfoEntity>(); }

// Replaces the caller's class pointer by the chapter class found in the same file. It works on the
// reference passed in, and each early return leaves the pointer as it was, so a failed binding
// keeps the class that was read. Both mdPostRead methods below end with it.
void chapBindToChapterClass(Ptr<CEntityClass> &pecClass) {
  CEntityClass *pec = pecClass.Get();
  // A class that already bears the chapter name needs no second lookup, which also makes a
  // repeated call harmless.
  if (pec == nullptr || pec->GetName() == CHAPTER_CLASS_NAME) return;
  // A class of a chapter type is the chapter class, named or not.
  CDataType *pdtChapter = mdTypeOf<CChapterInfoEntity>();
  // Derived types count too, so a class for a specialised chapter is kept and not replaced by the
  // general one.
  if (pec->ec_pdtEntity == pdtChapter || mdIsDerivedFrom(pec->ec_pdtEntity, pdtChapter)) return;
  const CString strFile = pec->GetFileName();
  // A class without a file name gives no place to look for the chapter class, so it stays.
  if (strFile.IsEmpty()) return;
  CExceptionContext ec;
  // Asks for the resource named CHAPTER_CLASS_NAME inside the file of the present class. Errors
  // are collected in the context, so a failure is logged below and loading goes on.
  Ptr<CResource> pres = resObtainTrustedPtr_t(ec, mdTypeOf<CEntityClass>(), strFile, CHAPTER_CLASS_NAME);
  if (ec.HasException()) {
    conError("%1\n", ec.GetText());
    return;
  }
  // The cast yields null when the resource is absent or of another type; the caller's pointer is
  // then left alone and never becomes null here.
  if (CEntityClass *pecChapter = dynamic_cast<CEntityClass *>(pres.Get())) pecClass = pecChapter;
}

namespace {
// Spawn limits, the weapon and the ratio as the game may use them.
template<class T> void RepairChapterValues(T &ctEvil, T &ctGood, T &ctMisc, WeaponIndex &wi, FLOAT &fRatio,
                                           const char *strClass, const char *astrMembers[5]) {
  // The names in astrMembers serve the reports and have to follow the order of the values: evil,
  // good, misc, weapon, ratio. A swapped pair would still repair correctly but name the wrong
  // member in the log.
  ctEvil = gmSafeCount(ctEvil, strClass, astrMembers[0]);
  ctGood = gmSafeCount(ctGood, strClass, astrMembers[1]);
  ctMisc = gmSafeCount(ctMisc, strClass, astrMembers[2]);
  // The accepted range runs from WI_NONE to WI_BROVIK_BOMB, both included; a value outside it
  // becomes WI_NONE, so no weapon is preferred. A weapon index added after WI_BROVIK_BOMB needs
  // this upper end moved.
  wi = (WeaponIndex)gmSafeEnum(wi, WI_NONE, WI_BROVIK_BOMB, WI_NONE, strClass, astrMembers[3]);
  // A ratio that is not a finite number becomes 0.25.
  fRatio = gmSafeFloat(fRatio, 0.25f, strClass, astrMembers[4]);
}
}  // namespace

// The base class reads its part first; the chapter's own values follow, and the class pointer is
// bound last. The record and the entity share RepairChapterValues, so a limit changed there holds
// for both.
void CChapterInfoProperties::mdPostRead(void) {
  SBaseProperties::mdPostRead();
  const char *astrMembers[5] = {"ep_ctMaxEvilSpawneesAtOnce", "ep_ctMaxGoodSpawneesAtOnce",
                                "ep_ctMaxMiscSpawneesAtOnce", "ep_wiPreferredWeapon", "ep_fAmmoRatio"};
  RepairChapterValues(ep_ctMaxEvilSpawneesAtOnce, ep_ctMaxGoodSpawneesAtOnce, ep_ctMaxMiscSpawneesAtOnce,
                      ep_wiPreferredWeapon, ep_fAmmoRatio, "CChapterInfoProperties", astrMembers);
  chapBindToChapterClass(ep_pecClass);
}

// The entity holds its own copies of the record's values and is read separately from it, so it
// needs the same repair, reported under its en_ names.
void CChapterInfoEntity::mdPostRead(void) {
  SBaseEntity::mdPostRead();
  // Evil comes before good here, as RepairChapterValues expects, although the entity's member
  // table below lists good first.
  const char *astrMembers[5] = {"en_ctMaxEvilSpawneesAtOnce", "en_ctMaxGoodSpawneesAtOnce",
                                "en_ctMaxMiscSpawneesAtOnce", "en_wiPreferredWeapon", "en_fAmmoRatio"};
  RepairChapterValues(en_ctMaxEvilSpawneesAtOnce, en_ctMaxGoodSpawneesAtOnce, en_ctMaxMiscSpawneesAtOnce,
                      en_wiPreferredWeapon, en_fAmmoRatio, "CChapterInfoEntity", astrMembers);
  chapBindToChapterClass(en_pecClass);
}

namespace {
// Each entry ties a flag's value to its identifier and to its display name. WeaponFlags is the one
// enumeration this block declares; WeaponIndex and AmmoFlags are referred to by name in the member
// tables.
constexpr SDeclEnumEntry _adeeWeaponFlags[] = {
  {WF_KNIFE, "WF_KNIFE", "Knife"},
  {WF_CHAINSAW, "WF_CHAINSAW", "Chainsaw"},
  {WF_COLT, "WF_COLT", "Colt"},
  {WF_DOUBLE_COLT, "WF_DOUBLE_COLT", "Double colt"},
  {WF_SINGLE_SHOTGUN, "WF_SINGLE_SHOTGUN", "Single shotgun"},
  {WF_DOUBLE_SHOTGUN, "WF_DOUBLE_SHOTGUN", "Double shotgun"},
  {WF_TOMMY_GUN, "WF_TOMMY_GUN", "Tommy gun"},
  {WF_MINI_GUN, "WF_MINI_GUN", "Mini gun"},
  {WF_ROCKET_LAUNCHER, "WF_ROCKET_LAUNCHER", "Rocket launcher"},
  {WF_GRENADE_LAUNCHER, "WF_GRENADE_LAUNCHER", "Grenade launcher"},
  {WF_FLAMER, "WF_FLAMER", "Flamer"},
  {WF_LASER, "WF_LASER", "Laser"},
  {WF_SNIPER, "WF_SNIPER", "Sniper"},
  {WF_CANNON, "WF_CANNON", "Cannon"},
  {WF_BROVIK_BOMB, "WF_BROVIK_BOMB", "Brovik bomb"},
};
// Next chapter, target and message are all handles to general property records (type 0), since a
// placed record refers to other records. The entity's table gives the matching members specific
// entity types: 2, 6 and 7. The custom ammo container is marked as owned in both tables.
constexpr SDeclMember _admChapterInfoProperties[] = {
  MD_MEMBER(CChapterInfoProperties, ep_strDescription, "CString").Display("Chapter description"),
  MD_MEMBER(CChapterInfoProperties, ep_hepNextChapter, mdByIndex(0)).Display("Next chapter"),
  MD_MEMBER(CChapterInfoProperties, ep_strNextLevel, "CString").Display("Next level"),
  MD_MEMBER(CChapterInfoProperties, ep_bAutoFallDown, "BOOL").Display("Auto fall down"),
  MD_MEMBER(CChapterInfoProperties, ep_idParentPart, "IDENT").Display("Parent part"),
  MD_MEMBER(CChapterInfoProperties, ep_ctMaxEvilSpawneesAtOnce, "INDEX").Display("Max evil spawnees at once"),
  MD_MEMBER(CChapterInfoProperties, ep_ctMaxGoodSpawneesAtOnce, "INDEX").Display("Max good spawnees at once"),
  MD_MEMBER(CChapterInfoProperties, ep_ctMaxMiscSpawneesAtOnce, "INDEX").Display("Max misc spawnees at once"),
  MD_MEMBER(CChapterInfoProperties, ep_bCoopPortalMarker, "BOOL").Display("Cooperative portal marker"),
  MD_MEMBER(CChapterInfoProperties, ep_ulWeaponsAddedToPlayer, "WeaponFlags").Display("Added weapons"),
  MD_MEMBER(CChapterInfoProperties, ep_hcaiCustomAmmo, mdByIndex(3)).Display("Custom ammo").Flags(MDF_OWNS),
  MD_MEMBER(CChapterInfoProperties, ep_fAmmoRatio, "FLOAT").Display("Ammo ratio"),
  MD_MEMBER(CChapterInfoProperties, ep_bLoseWeapons, "BOOL").Display("Lose weapons"),
  MD_MEMBER(CChapterInfoProperties, ep_slHealth, "SLONG").Display("Health"),
  MD_MEMBER(CChapterInfoProperties, ep_slArmor, "SLONG").Display("Armor"),
  MD_MEMBER(CChapterInfoProperties, ep_wiPreferredWeapon, "WeaponIndex").Display("Preferred weapon"),
  MD_MEMBER(CChapterInfoProperties, ep_hepTarget, mdByIndex(0)).Display("Target"),
  MD_MEMBER(CChapterInfoProperties, ep_hepMessage, mdByIndex(0)).Display("Message"),
  MD_MEMBER(CChapterInfoProperties, ep_ulTakeWeapons, "WeaponFlags").Display("Take Weapons"),
  MD_MEMBER(CChapterInfoProperties, ep_ulTakeAmmo, "AmmoFlags").Display("Take Ammo"),
  MD_MEMBER(CChapterInfoProperties, ep_bNoRespawnInPlace, "BOOL").Display("No respawn in place"),
  MD_MEMBER(CChapterInfoProperties, ep_aqvPlayerStarts, mdByIndex(1)).Display("Player starts"),
};
// These members carry no display names, unlike those of the record. en_bFinished has no
// counterpart in the record: it is the chapter's state during play, and being saved it lets a
// restored game know which chapters are done. The marker en_hre is left out of saves and copies.
constexpr SDeclMember _admChapterInfoEntity[] = {
  MD_MEMBER(CChapterInfoEntity, en_hre, mdByIndex(4)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CChapterInfoEntity, en_henNextChapter, mdByIndex(2)),
  MD_MEMBER(CChapterInfoEntity, en_henParent, mdByIndex(5)),
  MD_MEMBER(CChapterInfoEntity, en_idParentPart, "IDENT"),
  MD_MEMBER(CChapterInfoEntity, en_strNextLevel, "CString"),
  MD_MEMBER(CChapterInfoEntity, en_bFinished, "BOOL"),
  MD_MEMBER(CChapterInfoEntity, en_ctMaxGoodSpawneesAtOnce, "INDEX"),
  MD_MEMBER(CChapterInfoEntity, en_ctMaxEvilSpawneesAtOnce, "INDEX"),
  MD_MEMBER(CChapterInfoEntity, en_ctMaxMiscSpawneesAtOnce, "INDEX"),
  MD_MEMBER(CChapterInfoEntity, en_strName, "CString"),
  MD_MEMBER(CChapterInfoEntity, en_strDescription, "CString"),
  MD_MEMBER(CChapterInfoEntity, en_bAutoFallDown, "BOOL"),
  MD_MEMBER(CChapterInfoEntity, en_ulWeaponsAddedToPlayer, "WeaponFlags"),
  MD_MEMBER(CChapterInfoEntity, en_hcaiCustomAmmo, mdByIndex(3)).Flags(MDF_OWNS),
  MD_MEMBER(CChapterInfoEntity, en_fAmmoRatio, "FLOAT"),
  MD_MEMBER(CChapterInfoEntity, en_bLoseWeapons, "BOOL"),
  MD_MEMBER(CChapterInfoEntity, en_slHealth, "SLONG"),
  MD_MEMBER(CChapterInfoEntity, en_slArmor, "SLONG"),
  MD_MEMBER(CChapterInfoEntity, en_wiPreferredWeapon, "WeaponIndex"),
  MD_MEMBER(CChapterInfoEntity, en_henTarget, mdByIndex(6)),
  MD_MEMBER(CChapterInfoEntity, en_henMessage, mdByIndex(7)),
  MD_MEMBER(CChapterInfoEntity, en_ulTakeWeapons, "WeaponFlags"),
  MD_MEMBER(CChapterInfoEntity, en_ulTakeAmmo, "AmmoFlags"),
  MD_MEMBER(CChapterInfoEntity, en_bNoRespawnInPlace, "BOOL"),
  // en_arodhWeaponParams: loaded again at each set-up, never saved.
  MD_MEMBER(CChapterInfoEntity, en_aqvPlayerStarts, mdByIndex(1)),
};
// What level scripts wait for on a chapter.
constexpr SDeclHint _adhChapterInfoEntity[] = {{"Event", "Started"}, {"Event", "Finished"}, {"Event", "Booted"}};
// The 10 is the number given to the Start method in the records below; the two have to agree, or
// the entity's method list would not lead to Start.
constexpr SDeclTypeLink _adtlChapterMethods[] = {mdByIndex(10)};
// mdByIndex finds a record by the number written in it: Start stands ninth in the list but is
// number 10. The numbers have to stay unique within this block, and a changed one has to be
// changed in the member tables as well. The structures and the enumeration have no number and are
// referred to by name.
constexpr SDeclRecord _adrChapterInfo[] = {
  mdHandleType(0, "Handle<CEntityProperties>", "CEntityProperties"),
  mdStaticStackArrayType(1, "CStaticStackArray<QuatVect>", "QuatVect"),
  mdHandleType(2, "Handle<CChapterInfoEntity>", "CChapterInfoEntity"),
  mdHandleType(3, "Handle<CAmmoItemContainer>", "CAmmoItemContainer"),
  mdHandleType(4, "Handle<CEditorPrimitiveRenderable>", "CEditorPrimitiveRenderable"),
  mdHandleType(5, "Handle<CBaseEntity>", "CBaseEntity"),
  mdHandleType(6, "Handle<SBaseEntity>", "SBaseEntity"),
  mdHandleType(7, "Handle<CVQ1MessageHolderEntity>", "CVQ1MessageHolderEntity"),
  MD_METHOD_FLAGGED(DTF_WORLDDATA, 10, CChapterInfoEntity, Start, "void"),
  mdEnum<WeaponFlags>("WeaponFlags", _adeeWeaponFlags),
  mdStruct<CChapterInfoProperties>("CChapterInfoProperties").Base("SBaseProperties").Display("Chapter info")
    .Members(_admChapterInfoProperties),
  mdStruct<CChapterInfoEntity>("CChapterInfoEntity").Base("SBaseEntity").Display("Chapter info")
    .Members(_admChapterInfoEntity).Hints(_adhChapterInfoEntity).Methods(_adtlChapterMethods),
};
}  // namespace
// Hands the whole record list to the reflection under this block's name; a type added above takes
// part once it is in _adrChapterInfo.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/Progress/ChapterInfoEntity", _adrChapterInfo);
