#pragma once
// Treasure: money for the game's score, in three sizes. A placed treasure
// goes for everybody at its first pick and is recorded among the chapter's
// entities that do not come back.

#include "Game/Items/BaseItemEntity.h"

class CTreasureItemProperties : public CBaseItemProperties {
public:
  CTreasureItemProperties() { ep_bOnlyFirstPlayerPicks = TRUE; }
  CDataType *mdGetDataType(void) const override;
};

class CTreasureItemEntity : public CBaseItemEntity {
public:
  SLONG en_slMoney = 0;  // what a pick is worth

  CDataType *mdGetDataType(void) const override;
  SLONG GetScoreValue(void) override { return en_slMoney; }
  SLONG GetPickedQuantity(void) override { return en_slMoney; }
  BOOL SkipsPickRecord(void) override { return FALSE; }
  CString GetItemName(void) override;

protected:
  void SetSize(SLONG slMoney, const char *strModel);
};

class CTreasureItemSProperties : public CTreasureItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
class CTreasureItemSEntity : public CTreasureItemEntity {
public:
  CTreasureItemSEntity();
  CDataType *mdGetDataType(void) const override;
};

class CTreasureItemMProperties : public CTreasureItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
class CTreasureItemMEntity : public CTreasureItemEntity {
public:
  CTreasureItemMEntity();
  CDataType *mdGetDataType(void) const override;
};

class CTreasureItemLProperties : public CTreasureItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
class CTreasureItemLEntity : public CTreasureItemEntity {
public:
  CTreasureItemLEntity();
  CDataType *mdGetDataType(void) const override;
};
