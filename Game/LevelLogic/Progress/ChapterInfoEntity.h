#pragma once
// CChapterInfoEntity: one chapter of a level, placed where players start
// it. Chapters of a world are chained through their next-chapter links,
// which the world information walks; the last one names the next level.
// Game entities belong to one (SBaseEntity::en_henChapter) and a world
// reset boots them by it. A chapter carries what a player starts it with,
// tells level scripts when it starts and finishes, and closes the level's
// statistics when it ends the level.

#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Files/Resources/Resource.h"
#include "Game/Items/AmmoItems.h"
#include "Game/Player/Brain/ChapterBoot.h"

class CEditorPrimitiveRenderable;
class CVQ1MessageHolderEntity;
class CMetaPointer;

// Weapons as a set: bit n is the weapon of WeaponIndex n.
enum WeaponFlags : ULONG {
  WF_KNIFE = 1UL << WI_KNIFE,
  WF_CHAINSAW = 1UL << WI_CHAINSAW,
  WF_COLT = 1UL << WI_COLT,
  WF_DOUBLE_COLT = 1UL << WI_DOUBLE_COLT,
  WF_SINGLE_SHOTGUN = 1UL << WI_SINGLE_SHOTGUN,
  WF_DOUBLE_SHOTGUN = 1UL << WI_DOUBLE_SHOTGUN,
  WF_TOMMY_GUN = 1UL << WI_TOMMY_GUN,
  WF_MINI_GUN = 1UL << WI_MINI_GUN,
  WF_ROCKET_LAUNCHER = 1UL << WI_ROCKET_LAUNCHER,
  WF_GRENADE_LAUNCHER = 1UL << WI_GRENADE_LAUNCHER,
  WF_FLAMER = 1UL << WI_FLAMER,
  WF_LASER = 1UL << WI_LASER,
  WF_SNIPER = 1UL << WI_SNIPER,
  WF_CANNON = 1UL << WI_CANNON,
  WF_BROVIK_BOMB = 1UL << WI_BROVIK_BOMB,
};

// The name a chapter must have to end the game when it has no next level.
#define CHAPTER_END_GAME_NAME "EndGameChapter"
// The entity class every chapter belongs to.
#define CHAPTER_CLASS_NAME "Chapter info"

class CChapterInfoProperties : public SBaseProperties {
public:
  CString ep_strDescription = "No description";
  Handle<CEntityProperties> ep_hepNextChapter;
  CString ep_strNextLevel;
  BOOL ep_bAutoFallDown = TRUE;
  IDENT ep_idParentPart;
  INDEX ep_ctMaxEvilSpawneesAtOnce = 10000;
  INDEX ep_ctMaxGoodSpawneesAtOnce = 10000;
  INDEX ep_ctMaxMiscSpawneesAtOnce = 10000;
  BOOL ep_bCoopPortalMarker = FALSE;
  ULONG ep_ulWeaponsAddedToPlayer = 0;  // WeaponFlags
  Handle<CAmmoItemContainer> ep_hcaiCustomAmmo;  // owned
  FLOAT ep_fAmmoRatio = 0.25f;
  BOOL ep_bLoseWeapons = FALSE;
  SLONG ep_slHealth = 100;  // percent of the base health
  SLONG ep_slArmor = 0;
  WeaponIndex ep_wiPreferredWeapon = WI_NONE;
  Handle<CEntityProperties> ep_hepTarget;
  // A message holder's placed record.
  Handle<CEntityProperties> ep_hepMessage;
  ULONG ep_ulTakeWeapons = 0;  // WeaponFlags
  ULONG ep_ulTakeAmmo = 0;     // AmmoFlags
  BOOL ep_bNoRespawnInPlace = FALSE;
  // Where players start, relative to the chapter.
  CStaticStackArray<QuatVect> ep_aqvPlayerStarts;

  ~CChapterInfoProperties() override;
  CDataType *mdGetDataType(void) const override;
  // Repairs what the file may hold and binds the record to the chapter
  // class.
  void mdPostRead(void) override;
  Box3f GetEditorBox(void) override;
};

class CChapterInfoEntity : public SBaseEntity {
public:
  Handle<CEditorPrimitiveRenderable> en_hre;  // run time only
  Handle<CChapterInfoEntity> en_henNextChapter;
  Handle<CBaseEntity> en_henParent;  // whose part carries the marker
  IDENT en_idParentPart;
  CString en_strNextLevel;
  BOOL en_bFinished = FALSE;
  INDEX en_ctMaxGoodSpawneesAtOnce = 0;
  INDEX en_ctMaxEvilSpawneesAtOnce = 0;
  INDEX en_ctMaxMiscSpawneesAtOnce = 0;
  CString en_strName;
  CString en_strDescription;
  // Players start on the floor below their place (not in deep water).
  BOOL en_bAutoFallDown = TRUE;
  ULONG en_ulWeaponsAddedToPlayer = 0;  // WeaponFlags
  // Owned: the chapter's own copy; each item sets its kind's amount.
  Handle<CAmmoItemContainer> en_hcaiCustomAmmo;
  // Share of each owned weapon's ammunition maximum given at the start.
  FLOAT en_fAmmoRatio = 0.0f;
  BOOL en_bLoseWeapons = FALSE;
  SLONG en_slHealth = 0;  // percent of the base health
  SLONG en_slArmor = 0;
  WeaponIndex en_wiPreferredWeapon = WI_NONE;
  Handle<SBaseEntity> en_henTarget;
  Handle<CVQ1MessageHolderEntity> en_henMessage;
  ULONG en_ulTakeWeapons = 0;  // WeaponFlags
  ULONG en_ulTakeAmmo = 0;     // AmmoFlags
  BOOL en_bNoRespawnInPlace = FALSE;
  // The added weapons' parameters, held so that giving them loads nothing.
  CStaticStackArray<Ptr<CResource>> en_arodhWeaponParams;
  // Where players start, absolute.
  CStaticStackArray<QuatVect> en_aqvPlayerStarts;

  ~CChapterInfoEntity() override;
  CDataType *mdGetDataType(void) const override;
  // Repairs what the file may hold and binds the object to the chapter
  // class.
  void mdPostRead(void) override;
  void OnCreate(CEntityProperties *pep) override;
  // The links to the next chapter, the parent part, the target and the
  // message holder.
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  // The marker's placement; the identity without it.
  void GetPlacement(QuatVect &qvPlacement) const override;
  using CEntity::GetPlacement;
  // Moves the marker (made when the chapter has none yet).
  void SetPlacement(const QuatVect &qvPlacement) override;
  ENetBehavior GetNetBehavior(void) const override { return NEB_STATIC; }
  FLOAT GetRelevantDistance(void) const override { return 3e38f; }
  // Playable again; the marker back on its parent's part.
  void OnBoot(void) override;
  // The start proper: the chapter becomes current, and the authority moves
  // on to the next level or ends the game. The activator is not used.
  void ActivateBy(CEntity *penActivator) override;
  // ETrigger: triggers the target with the causer, then starts.
  INDEX HandleEvent(const CEntityEvent &ee) override;
  // ---- For the world information ----
  virtual void MarkFinished(void);
  // The chapter became current: "Started" to scripts, the level's
  // statistics closed when it ends the level, the chapter save stored.
  virtual void OnStarted(void);
  // A later chapter became current: "Finished" to scripts; finished.
  virtual void OnFinished(void);

  // Script-callable: starts the chapter (with the debug configuration's
  // reset on each chapter, through a world reset to it).
  void Start(void);

  // Whether the chapter closes the level: no next chapter and a next level,
  // or the game's end chapter.
  BOOL EndsLevel(void) const;
  // The i-th player start (counted round the list); the chapter's own
  // placement when it has none.
  QuatVect GetPlayerStartPlacement(INDEX iPlayer) const;
  // Sends the named event to the scripts that wait for it on the chapter
  // (nothing while no scripts run).
  void SendScriptEvent(const char *strEvent);
  // The next chapter when its link resolves.
  CChapterInfoEntity *GetNextChapter(void) const { return en_henNextChapter.Get(); }

private:
  // The box marker and its cone, at the absolute placement.
  void CreateEditorMarkers(const QuatVect &qvAbsolute, BOOL bCoopPortal);
  void AttachToParentPart(void);
};

// The next-chapter link of the properties would lead back to them.
BOOL chapIsLinkCircular(CChapterInfoProperties *pcip);
// Binds the object to the class named "Chapter info" of the class file of
// its present class, when it is another; failures are logged.
void chapBindToChapterClass(Ptr<CEntityClass> &pecClass);
