#pragma once
// CVQ1CounterEntity: a visible countdown of the first-episode levels.
// Triggered, it counts down from its start value, slowly at first and at
// one unit a tick once its countdown speed has passed, shows the value in
// binary on ten placed static models (animation "1" or "0", bit 0 first),
// ticks with a sound whose pitch rises as the value falls, and triggers its
// target when it reaches zero. Counting runs where the game has authority;
// clients get the value by replication and drive only sound and display.

#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Time/Time.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CBaseSound;
class CSoundSource;

#define VQ1COUNTER_BITS 10
// The counter works at most once per this many seconds.
#define VQ1COUNTER_TICK 0.05f

class CVQ1CounterProperties : public SBaseProperties {
public:
  FLOAT ep_fCountdownSpeed = 12.0f;
  Handle<CEntityProperties> ep_pepTarget;
  INDEX ep_iCountFrom = 1023;
  Handle<CEntityProperties> ep_pep0;
  Handle<CEntityProperties> ep_pep1;
  Handle<CEntityProperties> ep_pep2;
  Handle<CEntityProperties> ep_pep3;
  Handle<CEntityProperties> ep_pep4;
  Handle<CEntityProperties> ep_pep5;
  Handle<CEntityProperties> ep_pep6;
  Handle<CEntityProperties> ep_pep7;
  Handle<CEntityProperties> ep_pep8;
  Handle<CEntityProperties> ep_pep9;
  Ptr<CBaseSound> ep_pbsCounter;
  Ptr<CBaseSound> ep_pbsCounterEnd;

  // The bit members, bit 0 first.
  static Handle<CEntityProperties> CVQ1CounterProperties::*const ep_apmBits[VQ1COUNTER_BITS];

  CDataType *mdGetDataType(void) const override;
  // Floats that are not finite take their defaults.
  void mdPostRead(void) override;
};

class CVQ1CounterEntity : public SBaseEntity {
public:
  FLOAT en_fCountdownSpeed = 12.0f;  // seconds until the countdown runs at full speed
  Handle<SBaseEntity> en_penTarget;  // gets the zero event
  INDEX en_iCountFrom = 1023;
  Handle<SBaseEntity> en_pen0;  // the bit displays, bit 0 first
  Handle<SBaseEntity> en_pen1;
  Handle<SBaseEntity> en_pen2;
  Handle<SBaseEntity> en_pen3;
  Handle<SBaseEntity> en_pen4;
  Handle<SBaseEntity> en_pen5;
  Handle<SBaseEntity> en_pen6;
  Handle<SBaseEntity> en_pen7;
  Handle<SBaseEntity> en_pen8;
  Handle<SBaseEntity> en_pen9;
  Time en_tmLastTick{0};
  Time en_tmStart{0};
  BOOL en_bCounting = FALSE;  // replicated
  Handle<CSoundSource> en_pss0;  // the ticking sound's source; not saved
  Ptr<CBaseSound> en_pbsCounter;
  Ptr<CBaseSound> en_pbsCounterEnd;
  FLOAT en_fNumber = -1.0f;  // replicated
  FLOAT en_fLastNumber = -1.0f;  // of the previous tick
  Handle<CEditorPrimitiveRenderable> en_pre;  // the editor marker and the placement; not saved
  // Where it was placed, kept so that the marker and its source can be made
  // again when the entity comes from a world file or a saved game.
  QuatVect en_qvPlaced = QuatVect::Identity();

  static Handle<SBaseEntity> CVQ1CounterEntity::*const en_apmBits[VQ1COUNTER_BITS];

  CVQ1CounterEntity() = default;
  CVQ1CounterEntity(const CVQ1CounterEntity &) = delete;
  CVQ1CounterEntity &operator=(const CVQ1CounterEntity &) = delete;
  ~CVQ1CounterEntity() override;
  CDataType *mdGetDataType(void) const override;
  // Values read from a world or a saved game that it cannot count with take
  // safe ones.
  void mdPostRead(void) override;
  void OnCreate(CEntityProperties *pep) override;
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  // A counter read from a file has no marker yet: it is made at the kept
  // placement, with the ticking sound's source below it.
  void OnWorldStarted(void) override;
  void OnStep(void) override;
  void SetPlacement(const QuatVect &qvPlacement) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  using SBaseEntity::GetPlacement;
  ENetBehavior GetNetBehavior(void) const override { return NEB_STATIC; }
  FLOAT GetRelevantDistance(void) const override { return 10000.0f; }
  void GetBoundingBox(Box3f &boxBounds) const override;
  // A trigger starts the countdown from the top, also while it runs.
  INDEX HandleEvent(const CEntityEvent &ee) override;

  // The value the displays show: the current one within 0 and the start
  // value, 0 when it is no number.
  FLOAT GetShownNumber(void) const;
  // The marker at the placement with the ticking sound's source below it, in
  // place of any before.
  void MakeMarker(const QuatVect &qvPlacement);
  // The ticking sound's pitch at the shown value: 1 at the start value,
  // 1.5 at zero.
  FLOAT GetTickPitch(void) const;

private:
  // The lines of the counter's tick grid that this step crossed: one per
  // VQ1COUNTER_TICK of game time, so a long step crosses several.
  INDEX CountGridLines(void) const;
  // Counts the tick of the grid line at the time: its decrement follows the
  // time since the start at that line, whatever the steps were.
  void CountTick(const Time &tmLine);
  void ShowBits(void);
};
