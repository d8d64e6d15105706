#pragma once
// The grid puzzle's game entity: it keeps the session setups of its
// properties and runs one puzzle session per setup, started at boot and
// stepped every simulation step. A setup may ask to convert the content
// project's old binary level file into its level pack first.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Engine/World/Entities/BaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"
#include "Game/Moreland/GameSession.h"

class CMorelandGameProperties : public CBaseProperties {
public:
  CStaticStackArray<CSessionSetup> ep_assSessionSetup;
  FLOAT ep_fElementStretch = 2.0f;

  CMorelandGameProperties() { ep_assSessionSetup.SetAllocationStep(16); }
  CDataType *mdGetDataType(void) const override;
};

class CMorelandGameEntity : public CBaseEntity {
public:
  CStaticStackArray<CGameSession> en_agsGameSessions;
  CStaticStackArray<CSessionSetup> en_assSessionSetup;
  FLOAT en_fElementStretch = 2.0f;

  CMorelandGameEntity();
  ~CMorelandGameEntity() override;
  CDataType *mdGetDataType(void) const override;
  // Converts and limits the properties' setups, copies them and makes a
  // session for each.
  void OnCreate(CEntityProperties *pep) override;
  void OnDelete(void) override;
  void OnStep(void) override;
  // Makes sessions for the setups that have none yet, then starts all.
  void OnBoot(void) override;

  // Appends and initialises a session for each setup beyond the sessions
  // already present.
  void CreateSessions(void);
};
