#pragma once
// CTacticEntity: a placed tactic that a puppet may be told to follow. It
// holds a moving type with the limits that end it, an optional marker where
// the movement begins and an optional next tactic; the brain's moving step
// takes it up (Game/AI/Movers/BrainMovers.cpp). The tactic does nothing per
// tick: it is a holder of settings with an editor visual, a standing box
// with a cross bar, which also gives the tactic its placement.

#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class SMoveCharacter;
class CPathMarkerEntity;
class CPathMarkerProperties;

// The look of the visual: a box standing on the placement and a bar across
// its top, parented to it.
#define TACTIC_DEFAULT_COLOR 0xFFFFFFFFUL
#define TACTIC_BOX_SIZE_X 0.5f
#define TACTIC_BOX_SIZE_Y 2.0f
#define TACTIC_BOX_SIZE_Z 0.5f
#define TACTIC_BOX_RAISE 1.0f
#define TACTIC_BAR_SIZE_X 2.0f
#define TACTIC_BAR_SIZE_Y 0.5f
#define TACTIC_BAR_SIZE_Z 0.5f
#define TACTIC_BAR_OFFSET_Y 1.25f

class CTacticProperties : public SBaseProperties {
public:
  SMoveCharacter *ep_hmcCharacterMover = nullptr;  // owned template
  Handle<CTacticProperties> ep_hepNextTactic;
  Handle<CPathMarkerProperties> ep_hepTacticMarker;
  FLOAT ep_fAutoOffTime = -1.0f;      // seconds; -1 never
  FLOAT ep_fAutoOffDistance = -1.0f;  // metres; -1 never
  BOOL ep_bStopTacticWhenHasFoe = FALSE;
  COLOR ep_colColor = TACTIC_DEFAULT_COLOR;

  CTacticProperties() = default;
  CTacticProperties(const CTacticProperties &) = delete;
  CTacticProperties &operator=(const CTacticProperties &) = delete;
  ~CTacticProperties() override;
  CDataType *mdGetDataType(void) const override;
};

class CTacticEntity : public SBaseEntity {
public:
  Handle<CEditorPrimitiveRenderable> en_hre;       // owned, not saved; the standing box
  Handle<CEditorPrimitiveRenderable> en_hreChild;  // owned, not saved; the bar below en_hre
  SMoveCharacter *en_hmcCharacterMover = nullptr;  // owned copy of the template, never stepped
  FLOAT en_fAutoOffTime = -1.0f;      // seconds; -1 never
  FLOAT en_fAutoOffDistance = -1.0f;  // metres; -1 never
  BOOL en_bStopTacticWhenHasFoe = FALSE;
  Handle<CTacticEntity> en_henNextTactic;
  Handle<CPathMarkerEntity> en_henTacticMarker;

  CTacticEntity() = default;
  CTacticEntity(const CTacticEntity &) = delete;
  CTacticEntity &operator=(const CTacticEntity &) = delete;
  ~CTacticEntity() override;
  CDataType *mdGetDataType(void) const override;
  // Copies the limits, builds the visual at the properties' placement and
  // keeps a copy of the properties' mover when it is a moving type.
  void OnCreate(CEntityProperties *pep) override;
  // Links the next tactic and the marker; a link to anything else is none.
  void OnUpdateProperties(CEntityProperties *pep) override;
  // The mover copy goes; aspects of other entities hung below the visual
  // are let go before the visual goes.
  void OnDelete(void) override;
  // The visual's absolute placement; without a visual the identity, with
  // an info line.
  void GetPlacement(QuatVect &qvPlacement) const override;
  using SBaseEntity::GetPlacement;

private:
  void DeleteVisual(void);
  void CreateVisual(const QuatVect &qvPlacement, COLOR col);
};
