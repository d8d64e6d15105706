#pragma once
// CVQ1PlayerActionMarkerEntity: one step of a scripted sequence of the
// player character (run here, wait, use a key item, draw the weapon, start
// the credits...). Markers chain through their target; triggering one
// makes the player's auto-action handler start the chain from it. Carrying
// the actions out is the handler's (Game/Player/AutoActions/).

#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CTextResource;
class CEditorPrimitiveRenderable;
class CVQ1DoorControllerEntity;
class CVQ1KeyItemEntity;
class CVQ1KeyItemProperties;
class CVQ1WorldLinkEntity;
class CVQ1WorldLinkProperties;

// What the player does at a marker. There is no value 0.
enum PlayerAutoAction : INDEX {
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
  // The engine-logo intro: firing at the logo, drawing the weapon for it.
  PAA_LOGOINTRO_FIRE = 26,
  PAA_LOGOINTRO_DRAWWEAPON = 27,
  PAA_STOPANDWAIT = 28,
};

#define PAM_INTRO_TEXT "VEDOContent/BrovikVimo/Locales/enu/Intro.txt"
#define PAM_CREDITS_TEXT "VEDOContent/BrovikVimo/Locales/enu/Credits.txt"

class CVQ1PlayerActionMarkerProperties : public SBaseProperties {
public:
  PlayerAutoAction ep_paaAction = PAA_RUN;
  FLOAT ep_fWait = 0.0f;
  Handle<SBaseProperties> ep_hepDoorController;
  Handle<SBaseProperties> ep_hepTrigger;
  FLOAT ep_fSpeed = 1.0f;
  Handle<CVQ1KeyItemProperties> ep_hepItem;
  Handle<SBaseProperties> ep_hepItemModel;
  Handle<CVQ1PlayerActionMarkerProperties> ep_hepTarget;
  Handle<CVQ1WorldLinkProperties> ep_hepWorldLink;

  CDataType *mdGetDataType(void) const override;
  // An action outside the actions waits for nothing; broken times and
  // speeds take their defaults.
  void mdPostRead(void) override;
  Box3f GetEditorBox(void) override;
};

class CVQ1PlayerActionMarkerEntity : public SBaseEntity {
public:
  Handle<CEditorPrimitiveRenderable> en_pre;  // holds the placement
  PlayerAutoAction en_paaAction = PAA_RUN;
  FLOAT en_fWait = 0.0f;  // seconds
  Handle<CVQ1DoorControllerEntity> en_henDoorController;  // opened by a used item
  Handle<SBaseEntity> en_henTrigger;                      // triggered by the action
  FLOAT en_fSpeed = 1.0f;                                 // factor of the running speed
  Handle<CVQ1KeyItemEntity> en_henItem;                   // picked or used
  Handle<SBaseEntity> en_henItemModel;                    // shows the item to be used
  Handle<CVQ1PlayerActionMarkerEntity> en_henTarget;      // the next marker
  Handle<CVQ1WorldLinkEntity> en_henWorldLink;
  Ptr<CTextResource> en_ptrScrollText;                    // intro or credits

  ~CVQ1PlayerActionMarkerEntity() override;
  CDataType *mdGetDataType(void) const override;
  void mdPostRead(void) override;
  void OnCreate(CEntityProperties *pep) override;
  void OnUpdateProperties(CEntityProperties *pep) override;
  // The item a used-item action shows is hidden until the action shows it.
  void OnBoot(void) override;
  void OnDelete(void) override;
  void SetPlacement(const QuatVect &qvPlacement) override;
  // The marker's placement; the identity (with an information line)
  // without it.
  void GetPlacement(QuatVect &qvPlacement) const override;
  using SBaseEntity::GetPlacement;
  // A trigger starts the sequence of the causing player, else of the
  // living player closest to the marker.
  INDEX HandleEvent(const CEntityEvent &ee) override;

  // ---- Script-callable ----
  void HideItemToBeUsed(void);
};
