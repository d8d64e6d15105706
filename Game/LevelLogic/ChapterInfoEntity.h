#pragma once
// CChapterInfoEntity: one chapter of a level. Chapters form chains through
// their next-chapter links, which the world-info entity walks; game
// entities belong to one (SBaseEntity::en_henChapter) and a world reset
// boots them by it. A chapter tells the level scripts when it starts and
// when it is finished, and gives the places where players start in it.

#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/Base/Math/Quaternion.h"
#include "Engine/Base/Text/String.h"
#include "Game/Items/AmmoItems.h"

class CChapterInfoProperties : public CBaseProperties {
public:
  Handle<CEntityProperties> ep_hepNextChapter;
  CString ep_strName;
  CString ep_strDescription;
  // The level the game moves on to when this chapter is activated as the
  // last one; empty: none.
  CString ep_strNextLevel;
  INDEX ep_ctMaxGoodSpawneesAtOnce = -1;
  // Where players start, relative to the chapter.
  CStaticStackArray<QuatVect> ep_aqvPlayerStarts;
  // ---- What a player starting in the chapter gets ----
  BOOL ep_bAutoFallDown = TRUE;
  ULONG ep_ulWeaponsAddedToPlayer = 0;  // bit i: weapon index i
  Handle<CAmmoItemContainer> ep_hcaiCustomAmmo;  // owned
  FLOAT ep_fAmmoRatio = 0.0f;
  BOOL ep_bLoseWeapons = FALSE;
  SLONG ep_slHealth = 0;  // percent of the base health
  SLONG ep_slArmor = 0;
  WeaponIndex ep_wiPreferredWeapon = WI_NONE;
  ULONG ep_ulTakeWeapons = 0;
  ULONG ep_ulTakeAmmo = 0;  // AmmoFlags

  ~CChapterInfoProperties() override;
  CDataType *mdGetDataType(void) const override;
};

class CChapterInfoEntity : public SBaseEntity {
public:
  Handle<CChapterInfoEntity> en_henNextChapter;
  CString en_strName;
  CString en_strDescription;
  CString en_strNextLevel;
  INDEX en_ctMaxGoodSpawneesAtOnce = -1;
  CStaticStackArray<QuatVect> en_aqvPlayerStarts;  // absolute
  QuatVect en_qvPlacement = QuatVect::Identity();
  BOOL en_bFinished = FALSE;
  // ---- What a player starting in the chapter gets ----
  // Players start on the floor below their place (not in deep water).
  BOOL en_bAutoFallDown = TRUE;
  ULONG en_ulWeaponsAddedToPlayer = 0;  // bit i: weapon index i
  // Owned: the chapter's own copy; each item sets its kind's amount.
  Handle<CAmmoItemContainer> en_hcaiCustomAmmo;
  // Share of each owned weapon's ammunition maximum given at the start.
  FLOAT en_fAmmoRatio = 0.0f;
  BOOL en_bLoseWeapons = FALSE;
  SLONG en_slHealth = 0;  // percent of the base health
  SLONG en_slArmor = 0;
  WeaponIndex en_wiPreferredWeapon = WI_NONE;
  ULONG en_ulTakeWeapons = 0;
  ULONG en_ulTakeAmmo = 0;  // AmmoFlags

  ~CChapterInfoEntity() override;
  CDataType *mdGetDataType(void) const override;
  // Takes the name, description, limits and the player starts.
  void OnCreate(CEntityProperties *pep) override;
  // Also the next chapter (none when its entity is no chapter).
  void OnUpdateProperties(CEntityProperties *pep) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  void SetPlacement(const QuatVect &qvPlacement) override;

  // Sends "Started" to the scripts that wait for it and lets the game
  // information take up the chapter.
  virtual void Start(void);
  // Sends "Finished" to the scripts that wait for it; marks it finished.
  virtual void Finish(void);
  // The chapter becomes the current one; with a next level the game moves
  // on to that level.
  virtual void Activate(CEntity *penActivator);
  // The i-th player start (counted round the list); the chapter's own
  // placement when it has none.
  QuatVect GetPlayerStartPlacement(INDEX iPlayer) const;
  // Sends the named event to the scripts that wait for it on the chapter
  // (nothing while no scripts run).
  void SendScriptEvent(const char *strEvent);
  // The next chapter when its link resolves.
  CChapterInfoEntity *GetNextChapter(void) const { return en_henNextChapter.Get(); }
};
