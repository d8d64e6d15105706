#pragma once
// The ammunition items: each gives a fixed amount of one type, scaled by
// the game's ammunition multiplier. The icon of each type is named here.

#include "Game/Items/BaseItemEntity.h"

// The icon texture of the ammunition type; null outside the types.
const char *itmGetAmmoIconTexture(INDEX iAmmo);
// The amount times the multiplier, truncated toward zero, within the SLONG
// range; a multiplier that is not finite gives nothing.
SLONG itmScaledAmmo(SLONG slAmount, FLOAT fMultiplier);
// The running game's ammunition multiplier; FALSE (reported once) without
// the game's information.
BOOL itmGetAmmoMultiplier(FLOAT &fMultiplier);

class CShellsItemProperties : public CAmmoItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
class CShellsItemEntity : public CAmmoItemEntity {
public:
  CShellsItemEntity();
  CDataType *mdGetDataType(void) const override;
  CString GetItemName(void) override;
};

class CBulletsItemProperties : public CAmmoItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
class CBulletsItemEntity : public CAmmoItemEntity {
public:
  CBulletsItemEntity();
  CDataType *mdGetDataType(void) const override;
  CString GetItemName(void) override;
};

class CClipItemProperties : public CAmmoItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
class CClipItemEntity : public CAmmoItemEntity {
public:
  CClipItemEntity();
  CDataType *mdGetDataType(void) const override;
  CString GetItemName(void) override;
};

class CRocketsItemProperties : public CAmmoItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
class CRocketsItemEntity : public CAmmoItemEntity {
public:
  CRocketsItemEntity();
  CDataType *mdGetDataType(void) const override;
  CString GetItemName(void) override;
};

class CGrenadesItemProperties : public CAmmoItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
class CGrenadesItemEntity : public CAmmoItemEntity {
public:
  CGrenadesItemEntity();
  CDataType *mdGetDataType(void) const override;
  CString GetItemName(void) override;
};

class CNapalmItemProperties : public CAmmoItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
class CNapalmItemEntity : public CAmmoItemEntity {
public:
  CNapalmItemEntity();
  CDataType *mdGetDataType(void) const override;
  CString GetItemName(void) override;
};

class CElectricityItemProperties : public CAmmoItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
class CElectricityItemEntity : public CAmmoItemEntity {
public:
  CElectricityItemEntity();
  CDataType *mdGetDataType(void) const override;
  CString GetItemName(void) override;
};

class CCannonBallsItemProperties : public CAmmoItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
class CCannonBallsItemEntity : public CAmmoItemEntity {
public:
  CCannonBallsItemEntity();
  CDataType *mdGetDataType(void) const override;
  CString GetItemName(void) override;
};

class CSniperBulletsItemProperties : public CAmmoItemProperties {
public:
  CDataType *mdGetDataType(void) const override;
};
class CSniperBulletsItemEntity : public CAmmoItemEntity {
public:
  CSniperBulletsItemEntity();
  CDataType *mdGetDataType(void) const override;
  CString GetItemName(void) override;
};
