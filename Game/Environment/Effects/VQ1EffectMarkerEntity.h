#pragma once
// The first episode's effect marker: on ETrigger it performs a scripted
// effect on its target. Of its effect types only "Hide entity" and "Show
// entity" act, on a static model (Disappear / Appear) or a first-episode
// moving brush (its hide and show); the settings of the others are kept,
// saved and copied, and do nothing. Not replicated.
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CEditorPrimitiveRenderable;

// The editor marker's colour.
#define VQ1EM_MARKER_COLOR 0xFFFF3FFFUL

enum VQ1EffectMarkerType : SLONG {
  EMT_NONE = 0,
  EMT_PLAYER_APPEAR = 1,
  EMT_APPEARING_BIG_BLUE_FLARE = 2,
  EMT_BLEND_MODELS = 3,
  EMT_DISAPPEAR_MODEL = 4,
  EMT_APPEAR_MODEL = 5,
  EMT_HIDE_ENTITY = 6,
  EMT_SHOW_ENTITY = 7,
  EMT_SHAKE_IT_BABY = 8,
  EMT_APPEAR_DISAPPEAR = 9,
  EMT_SET_PLACEMENT = 10,
  EMT_SET_PARENT = 11,
  EMT_CLEAR_PARENT = 12,
  EMT_BASIC_EFFECT = 13,
  EMT_GLARE = 14,
};

enum VQ1BasicEffectType : SLONG {
  BET_NONE = 0,
  BET_ROCKET = 1,
  BET_ROCKET_PLANE = 2,
  BET_GRENADE = 3,
  BET_GRENADE_PLANE = 4,
  BET_EXPLOSIONSTAIN = 5,
  BET_SHOCKWAVE = 6,
  BET_LASERWAVE = 7,
  BET_BLOODSPILL = 10,
  BET_BLOODSTAIN = 11,
  BET_BLOODEXPLODE = 12,
  BET_CANNON = 13,
  BET_CANNON_PLANE = 14,
  BET_CANNONEXPLOSIONSTAIN = 15,
  BET_CANNONSHOCKWAVE = 16,
  BET_TELEPORT = 17,
  BET_BOMB = 18,
  BET_BLOODSTAINGROW = 19,
  BET_BULLETTRAIL = 20,
  BET_GIZMO_SPLASH_FX = 21,
  BET_GIZMOSTAIN = 22,
  BET_BULLETSTAINSTONE = 30,
  BET_BULLETSTAINSAND = 31,
  BET_BULLETSTAINWATER = 32,
  BET_BULLETSTAINUNDERWATER = 33,
  BET_BULLETSTAINSTONENOSOUND = 34,
  BET_BULLETSTAINSANDNOSOUND = 35,
  BET_BULLETSTAINWATERNOSOUND = 36,
  BET_BULLETSTAINUNDERWATERNOSOUND = 37,
  BET_BULLETSTAINREDSAND = 38,
  BET_BULLETSTAINREDSANDNOSOUND = 39,
  BET_LIGHT_CANNON = 40,
  BET_CANNON_NOLIGHT = 41,
  BET_BULLETSTAINGRASS = 42,
  BET_BULLETSTAINWOOD = 43,
  BET_BULLETSTAINGRASSNOSOUND = 44,
  BET_BULLETSTAINWOODNOSOUND = 45,
  BET_EXPLOSION_DEBRIS = 46,
  BET_EXPLOSION_SMOKE = 47,
  BET_SUMMONERSTAREXPLOSION = 48,
  BET_COLLECT_ENERGY = 49,
  BET_GROWING_SWIRL = 50,
  BET_DISAPPEAR_DUST = 52,
  BET_DUST_FALL = 53,
  BET_BULLETSTAINSNOW = 54,
  BET_BULLETSTAINSNOWNOSOUND = 55,
};

// Whether the value names a basic effect type (the values have gaps).
BOOL fxIsBasicEffectType(SLONG sl);

class CVQ1EffectMarkerProperties : public SBaseProperties {
public:
  Handle<SBaseProperties> ep_hepTarget;
  VQ1EffectMarkerType ep_emtType = EMT_NONE;
  Handle<SBaseProperties> ep_hepModel;
  FLOAT ep_fEffectLife = 10.0f;
  Handle<SBaseProperties> ep_hepModel2;
  FLOAT ep_fShakeFalloff = 250.0f;
  FLOAT ep_fShakeFade = 3.0f;
  FLOAT ep_fShakeIntensityY = 0.1f;
  FLOAT ep_fShakeFrequencyY = 5.0f;
  FLOAT ep_fShakeIntensityB = 2.5f;
  FLOAT ep_fShakeFrequencyB = 7.2f;
  FLOAT ep_fShakeIntensityZ = 0.0f;
  FLOAT ep_fShakeFrequencyZ = 5.0f;
  VQ1BasicEffectType ep_betType = BET_ROCKET;
  FLOAT ep_fStretch = 1.0f;
  COLOR ep_colColor = 0x00FFFFFFUL;

  CDataType *mdGetDataType(void) const override;
  // Types outside their tables and values that are not finite take the
  // defaults.
  void mdPostRead(void) override;
  // (-0.25, -0.25, -0.25) to (0.25, 0.25, 0.25).
  Box3f GetEditorBox(void) override;
};

class CVQ1EffectMarkerEntity : public SBaseEntity {
public:
  CEditorPrimitiveRenderable *en_pre = nullptr;  // owned
  Handle<SBaseEntity> en_henTarget;
  VQ1EffectMarkerType en_emtType = EMT_NONE;
  Handle<SBaseEntity> en_henModel;
  FLOAT en_fEffectLife = 10.0f;
  Handle<SBaseEntity> en_henModel2;
  FLOAT en_fShakeFalloff = 250.0f;
  FLOAT en_fShakeFade = 3.0f;
  FLOAT en_fShakeIntensityY = 0.1f;
  FLOAT en_fShakeFrequencyY = 5.0f;
  FLOAT en_fShakeIntensityB = 2.5f;
  FLOAT en_fShakeFrequencyB = 7.2f;
  FLOAT en_fShakeIntensityZ = 0.0f;
  FLOAT en_fShakeFrequencyZ = 5.0f;
  VQ1BasicEffectType en_betType = BET_ROCKET;
  FLOAT en_fStretch = 1.0f;
  COLOR en_colColor = 0x00FFFFFFUL;

  CVQ1EffectMarkerEntity() = default;
  CVQ1EffectMarkerEntity(const CVQ1EffectMarkerEntity &) = delete;
  CVQ1EffectMarkerEntity &operator=(const CVQ1EffectMarkerEntity &) = delete;
  ~CVQ1EffectMarkerEntity() override;
  CDataType *mdGetDataType(void) const override;
  // Saved values as the properties' are repaired.
  void mdPostRead(void) override;
  // The settings copied and the editor marker made.
  void OnCreate(CEntityProperties *pep) override;
  // The three links become handles of the entities made from them.
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  void SetPlacement(const QuatVect &qvPlacement) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  void GetBoundingBox(Box3f &boxBounds) const override;
  // ETrigger hides or shows the target for the two types that act.
  INDEX HandleEvent(const CEntityEvent &ee) override;
};
