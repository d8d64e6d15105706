#pragma once
// CVQ1DamagerEntity: one fixed blow of damage each time it is triggered, to
// a chosen victim or to whoever caused the trigger (a player falling into
// an abyss, a monster walking into a trap). The blame goes to the damager
// itself, or to the causer when it damages from the triggerer.

#include "Game/Puppet/Damage/DamageTypes.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CVQ1DamagerProperties : public SBaseProperties {
public:
  EDamageType ep_dmtType = DMT_ABYSS;
  FLOAT ep_fAmmount = 1000.0f;
  Handle<CEntityProperties> ep_hepToDamage;
  BOOL ep_bDamageFromTriggerer = FALSE;

  CDataType *mdGetDataType(void) const override;
  // Floats that are not finite take their defaults; unknown damage types
  // count as none.
  void mdPostRead(void) override;
  Box3f GetEditorBox(void) override;
};

class CVQ1DamagerEntity : public SBaseEntity {
public:
  Handle<CEditorPrimitiveRenderable> en_pre;  // the editor marker and the placement; not saved
  // Where its marker stands, kept so that the marker can be made again when
  // the entity comes from a world file or a saved game.
  QuatVect en_qvPlaced = QuatVect::Identity();
  EDamageType en_dmtType = DMT_ABYSS;
  FLOAT en_fAmmount = 1000.0f;
  Handle<SBaseEntity> en_henToDamage;  // the fixed victim; none damages the causer
  BOOL en_bDamageFromTriggerer = FALSE;
  // The repeat guard's memory. Nothing records a damage in them, so the
  // guard drops none: a damager hits each time it is triggered.
  Handle<SBaseEntity> en_henLastDamaged;
  Time en_tmLastDamage{-1};

  CVQ1DamagerEntity() = default;
  CVQ1DamagerEntity(const CVQ1DamagerEntity &) = delete;
  CVQ1DamagerEntity &operator=(const CVQ1DamagerEntity &) = delete;
  ~CVQ1DamagerEntity() override;
  CDataType *mdGetDataType(void) const override;
  void mdPostRead(void) override;
  void OnCreate(CEntityProperties *pep) override;
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  // Read from a file, it gets its marker at the kept placement.
  void OnWorldStarted(void) override;
  void SetPlacement(const QuatVect &qvPlacement) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  using SBaseEntity::GetPlacement;
  void GetBoundingBox(Box3f &boxBounds) const override;
  void OnBoot(void) override {}
  // Only a trigger event deals the blow.
  INDEX HandleEvent(const CEntityEvent &ee) override;

private:
  void DamageOnTrigger(CEntity *penCause);
};
