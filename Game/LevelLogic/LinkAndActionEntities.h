#pragma once
// Entities that move players along: world links (to another world) and
// player action markers (where a player's automatic actions go).

#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/String.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CText;

// What a player does at an action marker.
enum PlayerAutoAction : INDEX {
  PAA_NONE = 0,
};

class CVQ1WorldLinkProperties : public SBaseProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CVQ1WorldLinkEntity : public SBaseEntity {
public:
  CString en_strWorld;  // the world to go to

  CDataType *mdGetDataType(void) const override;
};

class CVQ1PlayerActionMarkerProperties : public SBaseProperties {
public:
  CDataType *mdGetDataType(void) const override;
};

class CVQ1PlayerActionMarkerEntity : public SBaseEntity {
public:
  PlayerAutoAction en_paaAction = PAA_NONE;
  FLOAT en_fWait = 0.0f;  // seconds
  Handle<CEntity> en_henDoorController;
  Handle<CEntity> en_henTrigger;
  FLOAT en_fSpeed = 0.0f;
  Handle<CEntity> en_henItem;
  Handle<CEntity> en_henItemModel;
  Handle<CEntity> en_henTarget;  // the next marker
  Handle<CEntity> en_henWorldLink;
  Ptr<CText> en_ptrScrollText;

  CDataType *mdGetDataType(void) const override;
};
