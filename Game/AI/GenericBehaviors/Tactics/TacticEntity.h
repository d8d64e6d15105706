#pragma once
// CTacticEntity: a placed tactic that a puppet may be told to follow. The
// brain's moving step takes it as the puppet's current tactic, walks the
// puppet onto its marker path and moves it with the tactic's mover, whose
// auto-off limits the tactic sets. Formations and the rest of the tactic's
// behaviour come with the tactics themselves.

#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class SMoveCharacter;
class CPathMarkerEntity;

class CTacticProperties : public SBaseProperties {
public:
  SMoveCharacter *ep_hmcCharacterMover = nullptr;  // owned template

  CTacticProperties() = default;
  CTacticProperties(const CTacticProperties &) = delete;
  CTacticProperties &operator=(const CTacticProperties &) = delete;
  ~CTacticProperties() override;
  CDataType *mdGetDataType(void) const override;
};

class CTacticEntity : public SBaseEntity {
public:
  Handle<CPathMarkerEntity> en_henTacticMarker;
  SMoveCharacter *en_hmcCharacterMover = nullptr;  // owned template, never stepped
  FLOAT en_fAutoOffDistance = -1.0f;  // metres; -1 never
  FLOAT en_fAutoOffTime = -1.0f;      // seconds; -1 never
  BOOL en_bStopTacticWhenHasFoe = FALSE;
  Handle<CTacticEntity> en_henNextTactic;

  CTacticEntity() = default;
  CTacticEntity(const CTacticEntity &) = delete;
  CTacticEntity &operator=(const CTacticEntity &) = delete;
  ~CTacticEntity() override;
  CDataType *mdGetDataType(void) const override;
  // The mover template becomes a copy of the properties' one.
  void OnCreate(CEntityProperties *pep) override;
};
