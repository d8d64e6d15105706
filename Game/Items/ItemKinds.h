#pragma once
// The item kinds the shared item rules name: the health and armour items,
// the shells, and the Brovik bomb. What each gives comes with the kind;
// here they are what the rules test against.

#include "Game/Items/BaseItemEntity.h"

class CHealthItemProperties : public CBaseItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
class CHealthItemEntity : public CBaseItemEntity {
public:
  CDataType *mdGetDataType(void) const override;
};

// The large health item.
class CHealthItemLProperties : public CHealthItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
class CHealthItemLEntity : public CHealthItemEntity {
public:
  CDataType *mdGetDataType(void) const override;
};

class CArmorItemProperties : public CBaseItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
class CArmorItemEntity : public CBaseItemEntity {
public:
  CDataType *mdGetDataType(void) const override;
};

class CShellsItemProperties : public CAmmoItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
class CShellsItemEntity : public CAmmoItemEntity {
public:
  CDataType *mdGetDataType(void) const override;
};

class CBrovikBombItemProperties : public CBaseItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
class CBrovikBombItemEntity : public CBaseItemEntity {
public:
  CDataType *mdGetDataType(void) const override;
};
