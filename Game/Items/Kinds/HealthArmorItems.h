/*
 * Offers health and armour through two families built alike, with one small class for each size. A
 * size's constructor passes its numbers and model to SetSize, and the family's entity class does
 * the rest from those stored values. CanBePickedBy screens a player first; OnPicked then asks the
 * player again, gives the amount, and only after that runs the base's pick. The properties classes
 * add no fields, so the amounts are fixed in code and not set through them.
 */
#pragma once
// Health and armour items in their fixed sizes. An ordinary item refills
// only up to the normal maximum; one that fills above half may reach the
// player's higher limit.

#include "Game/Items/BaseItemEntity.h"

// Holds nothing beyond the base's properties; it gives the health family a type of its own, which
// the size types derive from.
class CHealthItemProperties : public CBaseItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

// Carries the whole behaviour of health items. A new size needs only a constructor that calls
// SetSize, its type query and its reflection record.
class CHealthItemEntity : public CBaseItemEntity {
public:
  // Stays 0 unless a size's constructor sets it, so an entity of this plain class would heal
  // nothing and score nothing.
  SLONG en_slHealAmmount = 0;
  // Goes to the player twice, once in the question whether the item may be taken and once with the
  // amount, so both steps follow the same limit.
  BOOL en_bFillsAboveHalf = FALSE;

  CDataType *mdGetDataType(void) const override;
  CEffect *GetItemParticles(void) override;
  BOOL OnlyFirstPlayerPicks(void) override;
  // Counts what the item offers, not what the player gained: a medium item returns 25 even for a
  // player who lacked 5.
  SLONG GetScoreValue(void) override { return en_slHealAmmount; }
  SLONG GetPickedQuantity(void) override { return en_slHealAmmount; }
  // A coarse filter; the pick itself decides.
  BOOL CanBePickedBy(CPlayerPuppetEntity *ppup) override;
  // A player who may take no health leaves the item where it is.
  void OnPicked(CPlayerPuppetEntity *ppup, BOOL bTakenForAll) override;
  CString GetItemName(void) override;

protected:
  // Meant for the constructors of the sizes. It changes stored values only and does not touch a
  // model that is already shown.
  void SetSize(SLONG slAmount, BOOL bFillsAboveHalf, const char *strModel);
};

class CArmorItemProperties : public CBaseItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

// The armour twin of the health entity, with its own copies of the fields and rules; neither
// family shares code with the other beyond the base item.
class CArmorItemEntity : public CBaseItemEntity {
public:
  // Like the heal amount, this is 0 until SetSize runs and doubles as score and picked quantity.
  SLONG en_slShieldAmmount = 0;
  BOOL en_bFillsAboveHalf = FALSE;

  CDataType *mdGetDataType(void) const override;
  CEffect *GetItemParticles(void) override;
  BOOL OnlyFirstPlayerPicks(void) override;
  SLONG GetScoreValue(void) override { return en_slShieldAmmount; }
  SLONG GetPickedQuantity(void) override { return en_slShieldAmmount; }
  // Stops at the player's health limit, a lower bound than the one for health items.
  BOOL CanBePickedBy(CPlayerPuppetEntity *ppup) override;
  // A player who may take no armour leaves the item in place, since the base's pick is then
  // skipped.
  void OnPicked(CPlayerPuppetEntity *ppup, BOOL bTakenForAll) override;
  CString GetItemName(void) override;

protected:
  void SetSize(SLONG slAmount, BOOL bFillsAboveHalf, const char *strModel);
};

// The sizes: each sets its amount, whether it fills above half and its
// model.
class CHealthItemXSProperties : public CHealthItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
class CHealthItemXSEntity : public CHealthItemEntity {
public:
  CHealthItemXSEntity();
  CDataType *mdGetDataType(void) const override;
};

class CHealthItemSProperties : public CHealthItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
class CHealthItemSEntity : public CHealthItemEntity {
public:
  CHealthItemSEntity();
  CDataType *mdGetDataType(void) const override;
};

class CHealthItemMProperties : public CHealthItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
class CHealthItemMEntity : public CHealthItemEntity {
public:
  CHealthItemMEntity();
  CDataType *mdGetDataType(void) const override;
};

class CHealthItemLProperties : public CHealthItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
class CHealthItemLEntity : public CHealthItemEntity {
public:
  CHealthItemLEntity();
  CDataType *mdGetDataType(void) const override;
};

class CHealthItemXLProperties : public CHealthItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
class CHealthItemXLEntity : public CHealthItemEntity {
public:
  CHealthItemXLEntity();
  CDataType *mdGetDataType(void) const override;
  CString GetItemName(void) override;
};

class CArmorItemXSProperties : public CArmorItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
class CArmorItemXSEntity : public CArmorItemEntity {
public:
  CArmorItemXSEntity();
  CDataType *mdGetDataType(void) const override;
};

class CArmorItemSProperties : public CArmorItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
class CArmorItemSEntity : public CArmorItemEntity {
public:
  CArmorItemSEntity();
  CDataType *mdGetDataType(void) const override;
};

class CArmorItemMProperties : public CArmorItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
class CArmorItemMEntity : public CArmorItemEntity {
public:
  CArmorItemMEntity();
  CDataType *mdGetDataType(void) const override;
};

class CArmorItemLProperties : public CArmorItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
class CArmorItemLEntity : public CArmorItemEntity {
public:
  CArmorItemLEntity();
  CDataType *mdGetDataType(void) const override;
};

class CArmorItemXLProperties : public CArmorItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
class CArmorItemXLEntity : public CArmorItemEntity {
public:
  CArmorItemXLEntity();
  CDataType *mdGetDataType(void) const override;
};

class CArmorItemXXLProperties : public CArmorItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
// The largest armour amount, 200, and with the extra small size one of the two that fill above
// half.
class CArmorItemXXLEntity : public CArmorItemEntity {
public:
  CArmorItemXXLEntity();
  CDataType *mdGetDataType(void) const override;
};
