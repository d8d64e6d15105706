#pragma once
// The local player in the test world looking along its view at panels: thin
// boxes whose hull belongs to an entity of the test's choice, their front
// face at a distance from the player's eyes. The player has a messages
// element on its HUD and a profile whose bindings know the player's
// commands but bind none of them.

#include "Game/Tests/Player/World/PlayerWorldSupport.h"
#include "Game/Project/GlobalGameJorrParams.h"
#include "Game/Profile/PlayerProfile.h"
#include "Game/WorldObjects/Switches/SwitchEntity.h"
#include "Engine/World/Events/EntityEvents.h"
#include <vector>

class CPrimitiveHull;
class CVQ1MessagesHudElement;

// An entity whose usage flags the test sets.
class CAimTestPanel : public SBaseEntity {
public:
  ULONG atp_ulFlags = 0;
  CDataType *mdGetDataType(void) const override;
  ULONG GetManipulationFlags(void) const override { return atp_ulFlags; }
};

// A switch that notes the entity events it receives.
class CAimTestSwitch : public CVQ1SwitchEntity {
public:
  std::vector<INDEX> ats_aiEvents;
  CDataType *mdGetDataType(void) const override;
  INDEX HandleEvent(const CEntityEvent &ee) override {
    ats_aiEvents.push_back(ee.ee_iEventID);
    return 0;
  }
};

class AimWorldFixture : public PlayerWorldFixture {
protected:
  CGlobalGameJorrParams *awf_pggp = nullptr;  // the world fixture's
  CPlayerProfile awf_pp;
  CPlayerProfile *awf_pppSaved = nullptr;
  std::vector<CPrimitiveHull *> awf_aphuPanels;
  CPlayerPuppetEntity *awf_ppup = nullptr;
  CPlayerBrainEntity *awf_pbr = nullptr;
  CVQ1MessagesHudElement *awf_pvq1he = nullptr;

  void SetUp(void) override;
  void TearDown(void) override;
  // A panel of the entity straight ahead with its front face that far from
  // the eyes (solid, 2 m wide); moved there when it exists.
  CPrimitiveHull *PlacePanel(CEntity *penOwner, FLOAT fDistance);
  // Every panel goes away.
  void RemovePanels(void);
};
