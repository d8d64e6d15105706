#pragma once
// The ammo pack: an ammunition item carrying the level designer's list of
// types and amounts, each scaled by the game's ammunition multiplier. The
// Brovik pack differs only in model and name.

#include "Game/Items/BaseItemEntity.h"

class CAmmoItemContainer;

class CAmmoPackItemProperties : public CAmmoItemProperties {
public:
  BOOL ep_bBrovikPack = FALSE;
  CAmmoItemContainer *ep_hcaiPackAmmo = nullptr;  // owned

  CAmmoPackItemProperties() = default;
  CAmmoPackItemProperties(const CAmmoPackItemProperties &) = delete;
  CAmmoPackItemProperties &operator=(const CAmmoPackItemProperties &) = delete;
  ~CAmmoPackItemProperties() override;
  CDataType *mdGetDataType(void) const override;
};

class CAmmoPackItemEntity : public CAmmoItemEntity {
public:
  CAmmoItemContainer *en_hcaiPackAmmo = nullptr;  // owned; run time, copied from the properties
  BOOL en_bBrovikPack = FALSE;                    // replicated

  CAmmoPackItemEntity() = default;
  CAmmoPackItemEntity(const CAmmoPackItemEntity &) = delete;
  CAmmoPackItemEntity &operator=(const CAmmoPackItemEntity &) = delete;
  ~CAmmoPackItemEntity() override;
  CDataType *mdGetDataType(void) const override;
  void OnCreate(CEntityProperties *pep) override;
  void OnDelete(void) override;
  // Gives the list's ammunition after the pick itself.
  void OnPicked(CPlayerPuppetEntity *ppup, BOOL bTakenForAll) override;
  CString GetItemName(void) override;

private:
  void DeletePackAmmo(void);
};
