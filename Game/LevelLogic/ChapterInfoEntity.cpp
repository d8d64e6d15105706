/*
 * Turns the chapter data of a level into a running chapter and passes its progress on to the
 * scripts, the game information and the simulation. OnCreate copies the settings and makes the
 * player starts absolute, while OnUpdateProperties resolves the link to the next chapter. Start,
 * Finish and Activate then report to the outside. Those calls may run code that deletes the
 * chapter, so Start and Activate hold a handle to it and test that before touching members again.
 */
#include "Game/LevelLogic/ChapterInfoEntity.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Profile/PlayerProfile.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/World/Simulation/Simulation.h"
#include "ScriptLua/Interface/ScriptInterface.h"

CDataType *CChapterInfoProperties::mdGetDataType(void) const { return mdTypeOf<CChapterInfoProperties>(); }

CDataType *CChapterInfoEntity::mdGetDataType(void) const { return mdTypeOf<CChapterInfoEntity>(); }

// The properties own their list and the entity owns a separate copy, so the two destructors delete
// different objects.
CChapterInfoProperties::~CChapterInfoProperties() { obDeleteObject(ep_hcaiCustomAmmo.Get()); }

CChapterInfoEntity::~CChapterInfoEntity() { obDeleteObject(en_hcaiCustomAmmo.Get()); }

// The chapter's own copy of the properties' list (none without one).
static CAmmoItemContainer *CopyAmmoItems(const CAmmoItemContainer *pcai) {
  if (pcai == nullptr) return nullptr;
  // A full copy is needed: with one shared list, the destructors of the properties and of the
  // entity would both delete it.
  CAmmoItemContainer *pcaiCopy = new (mdTypeOf<CAmmoItemContainer>()) CAmmoItemContainer;
  for (INDEX i = 0; i < pcai->aic_caiAmmoItems.Count(); i++) pcaiCopy->aic_caiAmmoItems.Push() = pcai->aic_caiAmmoItems[i];
  return pcaiCopy;
}

// Null properties leave the defaults in place. Properties of another class give only the
// placement, since that is read before the cast.
void CChapterInfoEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  if (pep == nullptr) return;
  en_qvPlacement = pep->GetAbsolutePlacement();
  CChapterInfoProperties *pcip = dynamic_cast<CChapterInfoProperties *>(pep);
  if (pcip == nullptr) return;
  en_strName = pcip->ep_strName;
  en_strDescription = pcip->ep_strDescription;
  en_strNextLevel = pcip->ep_strNextLevel;
  en_ctMaxGoodSpawneesAtOnce = pcip->ep_ctMaxGoodSpawneesAtOnce;
  en_bAutoFallDown = pcip->ep_bAutoFallDown;
  en_ulWeaponsAddedToPlayer = pcip->ep_ulWeaponsAddedToPlayer;
  // The old copy has to go before the handle is overwritten, as the handle is what leads to it.
  // This keeps a repeated call from leaking a list.
  obDeleteObject(en_hcaiCustomAmmo.Get());
  en_hcaiCustomAmmo = CopyAmmoItems(pcip->ep_hcaiCustomAmmo.Get());
  en_fAmmoRatio = pcip->ep_fAmmoRatio;
  en_bLoseWeapons = pcip->ep_bLoseWeapons;
  en_slHealth = pcip->ep_slHealth;
  en_slArmor = pcip->ep_slArmor;
  en_wiPreferredWeapon = pcip->ep_wiPreferredWeapon;
  en_ulTakeWeapons = pcip->ep_ulTakeWeapons;
  en_ulTakeAmmo = pcip->ep_ulTakeAmmo;
  // Emptied first, so that a repeated call replaces the starts and doesn't append to them.
  en_aqvPlayerStarts.PopAll();
  for (INDEX i = 0; i < pcip->ep_aqvPlayerStarts.Count(); i++) {
    // Needs en_qvPlacement, which is set above. A chapter at (10, 0, 0) without rotation turns a
    // relative start at (0, 0, 2) into (10, 0, 2).
    en_aqvPlayerStarts.Push() = en_qvPlacement * pcip->ep_aqvPlayerStarts[i];
  }
}

// The properties link to other properties, so the link goes through the entity made from those.
// The target has to exist by the time of this call. A missing link, a missing entity or one that
// is no chapter clears en_henNextChapter; properties of another class leave it as it was.
void CChapterInfoEntity::OnUpdateProperties(CEntityProperties *pep) {
  SBaseEntity::OnUpdateProperties(pep);
  CChapterInfoProperties *pcip = dynamic_cast<CChapterInfoProperties *>(pep);
  if (pcip == nullptr) return;
  CEntityProperties *pepNext = pcip->ep_hepNextChapter.Get();
  CEntity *penNext = pepNext != nullptr ? pepNext->GetEntity() : nullptr;
  en_henNextChapter = Handle<CChapterInfoEntity>(dynamic_cast<CChapterInfoEntity *>(penNext));
}

void CChapterInfoEntity::GetPlacement(QuatVect &qvPlacement) const { qvPlacement = en_qvPlacement; }

// Moves only the chapter's own place. The starts were made absolute in OnCreate and stay where
// they are.
void CChapterInfoEntity::SetPlacement(const QuatVect &qvPlacement) { en_qvPlacement = qvPlacement; }

void CChapterInfoEntity::SendScriptEvent(const char *strEvent) {
  if (conGetCurrentConsole() != nullptr) scrPostEntityEvent(this, IDENT(strEvent));
}

void CChapterInfoEntity::Start(void) {
  // Taken before the event goes out, because the bare this pointer can't show whether the object
  // still exists afterwards.
  const Handle<CEntity> hen(this);
  SendScriptEvent("Started");
  // A script may have deleted the chapter.
  if (hen.Get() == nullptr) return;
  CGameInfoEntity *pgie = wldGetGameInfo();
  if (pgie == nullptr) return;
  // The game information takes the settings before its state is stored, so the order of these two
  // calls matters. Without a player profile the settings are still taken, but no state is stored.
  pgie->TakeChapterSettings(this);
  // A restart from this chapter needs what the game is now.
  if (prjGetPlayerProfile() != nullptr) pgie->StoreChapterState();
}

void CChapterInfoEntity::Finish(void) {
  // Set before the event, so that a script reacting to it already finds the chapter finished. No
  // member is touched after the event, which is why no handle is needed here.
  en_bFinished = TRUE;
  SendScriptEvent("Finished");
}

void CChapterInfoEntity::Activate(CEntity *penActivator) {
  (void)penActivator;
  // Making the chapter current may end in its deletion. The handle is tested first in the
  // condition below, so en_strNextLevel is read only from a living chapter.
  const Handle<CEntity> hen(this);
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  if (pwie != nullptr) pwie->SetCurrentChapterEntity(this);
  if (hen.Get() == nullptr || en_strNextLevel.IsEmpty()) return;
  // The name comes from the level: only a content path may reach the files.
  if (!filIsContentPath(en_strNextLevel.ConstData())) {
    // Only the change of level is refused; the chapter has already become the current one.
    conError("CChapterInfoEntity::Activate(): Invalid next level \"%1\".\n", en_strNextLevel);
    return;
  }
  CSimulation *psim = simGetCurrentSimulation();
  if (psim != nullptr) psim->RequestWorld(en_strNextLevel, nullptr);
}

QuatVect CChapterInfoEntity::GetPlayerStartPlacement(INDEX iPlayer) const {
  const INDEX ctStarts = en_aqvPlayerStarts.Count();
  if (ctStarts == 0) return en_qvPlacement;
  // The empty list has returned above, so this never divides by zero. With 3 starts, player 4 gets
  // start 1. The remainder keeps the sign of iPlayer, so -1 gives -1 and the next line turns it
  // into 2.
  INDEX i = iPlayer % ctStarts;
  if (i < 0) i += ctStarts;
  return en_aqvPlayerStarts[i];
}

namespace {
// The numbers in mdByIndex refer to the handle and array types that open _adrChapterInfo. MDF_OWNS
// on the ammunition list matches the destructor that deletes it; the next chapter is only linked,
// so it has no such flag.
constexpr SDeclMember _admChapterInfoProperties[] = {
  MD_MEMBER(CChapterInfoProperties, ep_hepNextChapter, mdByIndex(0)).Display("Next chapter"),
  MD_MEMBER(CChapterInfoProperties, ep_strName, "CString").Display("Name"),
  MD_MEMBER(CChapterInfoProperties, ep_strDescription, "CString").Display("Description"),
  MD_MEMBER(CChapterInfoProperties, ep_strNextLevel, "CString").Display("Next level"),
  MD_MEMBER(CChapterInfoProperties, ep_ctMaxGoodSpawneesAtOnce, "INDEX").Display("Max good spawnees at once"),
  MD_MEMBER(CChapterInfoProperties, ep_aqvPlayerStarts, mdByIndex(1)).Display("Player starts"),
  MD_MEMBER(CChapterInfoProperties, ep_bAutoFallDown, "BOOL").Display("Auto fall down"),
  MD_MEMBER(CChapterInfoProperties, ep_ulWeaponsAddedToPlayer, "ULONG").Display("Weapons added to player"),
  MD_MEMBER(CChapterInfoProperties, ep_hcaiCustomAmmo, mdByIndex(3)).Display("Custom ammo").Flags(MDF_OWNS),
  MD_MEMBER(CChapterInfoProperties, ep_fAmmoRatio, "FLOAT").Display("Ammo ratio"),
  MD_MEMBER(CChapterInfoProperties, ep_bLoseWeapons, "BOOL").Display("Lose weapons"),
  MD_MEMBER(CChapterInfoProperties, ep_slHealth, "SLONG").Display("Health"),
  MD_MEMBER(CChapterInfoProperties, ep_slArmor, "SLONG").Display("Armor"),
  MD_MEMBER(CChapterInfoProperties, ep_wiPreferredWeapon, "WeaponIndex").Display("Preferred weapon"),
  MD_MEMBER(CChapterInfoProperties, ep_ulTakeWeapons, "ULONG").Display("Take weapons"),
  MD_MEMBER(CChapterInfoProperties, ep_ulTakeAmmo, "ULONG").Display("Take ammo"),
};
// Mirrors the settings of the properties and adds the placement and the finished flag. The next
// chapter uses type 2 here and type 0 above, since an entity links to an entity and properties
// link to properties.
constexpr SDeclMember _admChapterInfoEntity[] = {
  MD_MEMBER(CChapterInfoEntity, en_henNextChapter, mdByIndex(2)),
  MD_MEMBER(CChapterInfoEntity, en_strName, "CString"),
  MD_MEMBER(CChapterInfoEntity, en_strDescription, "CString"),
  MD_MEMBER(CChapterInfoEntity, en_strNextLevel, "CString"),
  MD_MEMBER(CChapterInfoEntity, en_ctMaxGoodSpawneesAtOnce, "INDEX"),
  MD_MEMBER(CChapterInfoEntity, en_aqvPlayerStarts, mdByIndex(1)),
  MD_MEMBER(CChapterInfoEntity, en_qvPlacement, "QuatVect"),
  MD_MEMBER(CChapterInfoEntity, en_bFinished, "BOOL"),
  MD_MEMBER(CChapterInfoEntity, en_bAutoFallDown, "BOOL"),
  MD_MEMBER(CChapterInfoEntity, en_ulWeaponsAddedToPlayer, "ULONG"),
  MD_MEMBER(CChapterInfoEntity, en_hcaiCustomAmmo, mdByIndex(3)).Flags(MDF_OWNS),
  MD_MEMBER(CChapterInfoEntity, en_fAmmoRatio, "FLOAT"),
  MD_MEMBER(CChapterInfoEntity, en_bLoseWeapons, "BOOL"),
  MD_MEMBER(CChapterInfoEntity, en_slHealth, "SLONG"),
  MD_MEMBER(CChapterInfoEntity, en_slArmor, "SLONG"),
  MD_MEMBER(CChapterInfoEntity, en_wiPreferredWeapon, "WeaponIndex"),
  MD_MEMBER(CChapterInfoEntity, en_ulTakeWeapons, "ULONG"),
  MD_MEMBER(CChapterInfoEntity, en_ulTakeAmmo, "ULONG"),
};
// What level scripts wait for on a chapter.
constexpr SDeclHint _adhChapterInfoEntity[] = {{"Event", "Started"}, {"Event", "Finished"}, {"Event", "Booted"}};
// The first four records carry the numbers 0 to 3 that the member tables use, which are also their
// positions in the array. A type put in between shifts the positions, so the numbers and each
// mdByIndex have to stay in step.
constexpr SDeclRecord _adrChapterInfo[] = {
  mdHandleType(0, "Handle<CEntityProperties>", "CEntityProperties"),
  mdStaticStackArrayType(1, "CStaticStackArray<QuatVect>", "QuatVect"),
  mdHandleType(2, "Handle<CChapterInfoEntity>", "CChapterInfoEntity"),
  mdHandleType(3, "Handle<CAmmoItemContainer>", "CAmmoItemContainer"),
  mdStruct<CChapterInfoProperties>("CChapterInfoProperties").Base("CBaseProperties").Display("Chapter info")
    .Members(_admChapterInfoProperties),
  mdStruct<CChapterInfoEntity>("CChapterInfoEntity").Base("SBaseEntity").Display("Chapter info")
    .Members(_admChapterInfoEntity).Hints(_adhChapterInfoEntity),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/ChapterInfoEntity", _adrChapterInfo);
