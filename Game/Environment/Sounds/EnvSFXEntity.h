#pragma once
// The environment sound entity: a box of the level in which listeners hear
// one reverberation environment (cave, hangar, underwater ...). It owns a
// sound environment aspect of the box's size, with the editor's box below
// it, and hangs on a part of its parent entity when it has one. Every
// machine makes its own: it is not replicated.
//
// Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Text/Ident.h"
#include "Engine/Sound/System/SoundTypes.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CAspect;
class CEditorPrimitiveRenderable;
class CSoundEnvironment;

// The editor box's colour.
#define ESFX_BOX_COLOR 0x55007F7FUL

class CEnvSFXProperties : public SBaseProperties {
public:
  SfxEnvironment ep_eEnvFX = SFX_ENV_PADDEDCELL;
  FLOAT ep_fSizeX = 100.0f;  // width
  FLOAT ep_fSizeY = 100.0f;  // height
  FLOAT ep_fSizeZ = 100.0f;  // depth
  IDENT ep_idParentPart;

  CDataType *mdGetDataType(void) const override;
  // An environment the sound system does not know takes the padded cell;
  // sizes that are not finite take their defaults.
  void mdPostRead(void) override;
  // The box of the sizes, centred on the placement.
  Box3f GetEditorBox(void) override;
  BOOL SetEditorSize(const Vector3f &vSize) override;
  BOOL GetEditorSize(Vector3f &vSize) const override;
};

class CEnvSFXEntity : public SBaseEntity {
public:
  Handle<CSoundEnvironment> en_hse;           // owned
  Handle<CEditorPrimitiveRenderable> en_hre;  // owned, below the environment
  Handle<CEntity> en_henParent;
  IDENT en_idParentPart;

  CEnvSFXEntity() = default;
  CEnvSFXEntity(const CEnvSFXEntity &) = delete;
  CEnvSFXEntity &operator=(const CEnvSFXEntity &) = delete;
  ~CEnvSFXEntity() override;
  CDataType *mdGetDataType(void) const override;
  // The environment and its box made from the properties (the sizes raised
  // to at least 1 and written back).
  void OnCreate(CEntityProperties *pep) override;
  // Hangs on the parent's part; the base's update is not wanted.
  void OnUpdateProperties(CEntityProperties *pep) override;
  void OnDelete(void) override;
  // Hangs on the part of the parent it hung on before.
  void OnBoot(void) override;
  // The aspects are not saved: they are made again from the placed settings.
  void OnAfterRestore(void) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  void CollectAspects(CDynamicContainer<CAspect> &caAspects) override;

  // The environment and the editor box from the (clamped) settings.
  void SetUpAspects(CEnvSFXProperties *pesp);
  // The box and the environment hang on the aspect.
  void AttachTo(CAspect *pasParent);
};
