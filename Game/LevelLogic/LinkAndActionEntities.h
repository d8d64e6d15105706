#pragma once
// Player action markers: where a player's automatic actions go. World
// links live in Game/LevelLogic/Logic/VQ1WorldLink.h.

#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/String.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CText;

// What a player does at an action marker.
enum PlayerAutoAction : INDEX {
  PAA_NONE = 0,
  PAA_RUN = 1,
  PAA_WAIT = 2,
  PAA_USEITEM = 3,
  PAA_STOREWEAPON = 4,
  PAA_DRAWWEAPON = 5,
  PAA_LOOKAROUND = 6,
  PAA_RUNANDSTOP = 7,
  PAA_RECORDSTATS = 8,
  PAA_ENDOFGAME = 9,
  PAA_SHOWSTATS = 10,
  PAA_APPEARING = 11,
  PAA_WAITFOREVER = 12,
  PAA_TELEPORT = 13,
  PAA_PICKITEM = 14,
  PAA_FALLDOWN = 15,
  PAA_FALLTOABYSS = 16,
  PAA_RELEASEPLAYER = 17,
  PAA_STARTCOMPUTER = 18,
  PAA_TRAVELING_IN_BEAM = 19,
  PAA_LOGO_FIRE_MINIGUN = 20,
  PAA_STARTCREDITS = 21,
  PAA_STARTINTROSCROLL = 22,
  PAA_STOPSCROLLER = 23,
  PAA_NOGRAVITY = 24,
  PAA_TURNONGRAVITY = 25,
  PAA_LOGO_FIRE_VARIDER = 26,
  PAA_VARIDER_SELECT_WEAPON = 27,
  PAA_STOPANDWAIT = 28,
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
  QuatVect en_qvPlacement = QuatVect::Identity();

  CDataType *mdGetDataType(void) const override;
  // The marker stands where it was placed.
  void OnCreate(CEntityProperties *pep) override;
  void SetPlacement(const QuatVect &qvPlacement) override { en_qvPlacement = qvPlacement; }
  void GetPlacement(QuatVect &qvPlacement) const override { qvPlacement = en_qvPlacement; }
  using SBaseEntity::GetPlacement;
  // A trigger starts the automatic actions of the causing player (else the
  // closest one) at this marker.
  INDEX HandleEvent(const CEntityEvent &ee) override;
};
