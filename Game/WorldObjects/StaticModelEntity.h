#pragma once
// The static model: a placed model of a level with no body of its own. It
// shows its model through a model component, collides through a mechanism
// of its model (or one made from its mesh) and can hang on a part of a
// parent entity through its parenting component.
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Math/Vector.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Graphics/Shader/Args/ShaderModifier.h"
#include "Engine/Model/ModelComponent.h"
#include "Engine/Model/Addons/ModelAddonDataList.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CAnimationComponent;
class CBaseSound;
class CJorrSoundAnimEvent;
class CSoundSource;
class CWeightedSound;
class CModelConfiguration;
class CParentingComponent;
class CStaticModelAnimEventsData;

class CStaticModelProperties : public SBaseProperties {
public:
  Ptr<CModelConfiguration> ep_pmcModel;
  Vector3f ep_vStretch = Vector3f(1, 1, 1);
  CShaderModifierList ep_smlModifiers;
  CollisionType ep_cltCollisionType = CT_NORMAL_COLLISION;
  BOOL ep_bOcclusionCulling = TRUE;
  IDENT ep_idMechanism = IDENT("Default");
  FLOAT ep_fCullDistance = -1.0f;
  FLOAT ep_fFadeLength = -1.0f;
  IDENT ep_idParentPart;
  CString ep_strCustomVisSectors;
  BOOL ep_bControlByMacro = FALSE;  // its macro commands are synced to clients

  CStaticModelProperties() = default;
  ~CStaticModelProperties() override;
  CDataType *mdGetDataType(void) const override;
};

// The last animation command of a static model, for its clients.
enum StaticModelAnimAction : SLONG {
  SMAA_NONE = 0,
  SMAA_PLAY_ANIM = 1,
  SMAA_STOP_ANIM = 2,
  SMAA_STOP_ALL_ANIMS = 3,
  SMAA_NEW_CLEAR_STATE = 4,
  SMAA_NEW_CLONED_STATE = 5,
  SMAA_REMOVE_ANIM = 6,
};

class CStaticModelEntity : public SBaseEntity {
public:
  // Components, made at creation in this order and deleted in the reverse
  // one.
  CParentingComponent *en_pecoParenting = nullptr;  // owned
  CModelComponent *en_pecoModel = nullptr;          // owned
  CAnimationComponent *en_pecoAnimation = nullptr;  // owned; plays on the model component's model
  CollisionType en_cltCollisionType = CT_NO_COLLISION;  // copy of the property
  IDENT en_idMechanism;                                // copy of the property
  // What the model's addons made for its renderable; made at creation,
  // removed at deletion.
  CModelAddonDataList en_cbmadAddonData;

  CStaticModelEntity() = default;
  CStaticModelEntity(const CStaticModelEntity &) = delete;
  CStaticModelEntity &operator=(const CStaticModelEntity &) = delete;
  ~CStaticModelEntity() override;
  CDataType *mdGetDataType(void) const override;

  // Makes the components from the properties, hangs the model on the
  // parent's part and sets up the collision.
  void OnCreate(CEntityProperties *pep) override;
  void OnDelete(void) override;
  void SetPlacement(const QuatVect &qvPlacement) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  void GetBoundingBox(Box3f &boxBounds) const override;
  CAspect *GetAspect(const IDENT &idName) override;
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;
  CModelRenderable *GetModelRenderable(void) override;
  CMechanism *GetMechanism(void) override;

  // The layer name of a collision type ("solid" for CT_NORMAL_COLLISION ...);
  // empty for CT_NO_COLLISION and unknown values.
  static IDENT GetCollisionLayerName(CollisionType clt);

  // The collision set-up of a model component: a new mechanism of the
  // component's model (or made from its mesh), hung on the owner's parent,
  // given the layer idCollisionType (stored to restore) and placed at the
  // component's placement. Nothing for CT_NO_COLLISION or without a model.
  static void SetupCollision(CModelComponent *pmc, const IDENT &idCollisionType);
  // Detaches the component's mechanism from the owner's parent, then clears
  // and deletes it.
  static void RemoveMechanism(CModelComponent *pmc);

  // ---- macro animation commands (StaticModelEntityCommands.cpp)
  BOOL en_bControlByMacro = FALSE;     // copy of the property
  BOOL en_bAnimPlayedByMacro = FALSE;  // a command has acted on the model
  StaticModelAnimAction en_smaaAnimAction = SMAA_NONE;  // the last command
  IDENT en_idAnimName;                                  // the animation it named

  // Each logs a warning first when the entity is not controlled by macro
  // (its clients would not see it), and acts all the same.
  // Every group-0 animation fades out over 0.2 s.
  void StopAllAnims(void);
  // The animation goes out of the newest state at once; nothing once the
  // entity is shut down.
  void RemoveAnim(const IDENT &idAnimation);
  // The animation fades out over 0.2 s.
  void StopAnim(const IDENT &idAnimName);

  // ---- animation events (StaticModelEntityAnimEvents.cpp)
  // While the model plays animations with events: their handler and the
  // ring of sound sources; owned.
  Handle<CStaticModelAnimEventsData> en_hsmaedAnimEventsData;
  FLOAT en_fSoundHotSpot = 0.0f;  // range of the event sounds
  FLOAT en_fSoundFallOff = 0.0f;

  // When the model plays an animation with events and the entity has no
  // event data yet: makes it, sets it up (this entity, the model renderable,
  // the sound range) and starts stepping.
  void CreateAnimEventsData(void);
  // The handler evaluates the events the model's queue passed; the data
  // goes once the model plays nothing.
  void StepAnimEvents(void);
  void DeleteAnimEventsData(void);
  CStaticModelAnimEventsData *GetAnimEventsData(void) const;
  void OnStep(void) override;
  // Plays the event's sound on a source of the ring; a looping one is kept
  // under the serial until its event ends, and answers TRUE.
  BOOL StartSoundEvent(CJorrSoundAnimEvent *pjsae, ULONG ulEventSerial);
  // Stops the looping event sound of that serial.
  void TerminateSoundEvent(ULONG ulEventSerial);
  // Plays the event's term from the sound scheme of the entity's model on
  // the source; gives the variation played, or null.
  virtual CWeightedSound *PlayEventSound(CSoundSource *pss, CJorrSoundAnimEvent *pjsae);
};
