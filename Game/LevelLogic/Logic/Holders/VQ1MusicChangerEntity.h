#pragma once
// CVQ1MusicChangerEntity: when triggered, gives one kind of the level's
// music a new sound and volume and, with force start, starts that kind at
// once.

#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CBaseSound;

// The kind of the level's music a changer sets.
enum VQ1MusicType : INDEX {
  MT_LIGHT = 0,
  MT_MEDIUM = 1,
  MT_HEAVY = 2,
  MT_EVENT = 3,
  MT_CONTINUOUS = 4,
};

// The world information's name of the kind ("Relaxing", "Fight", "War",
// "Event", "Continuous"); null for a value outside the type.
const char *vq1MusicKindName(VQ1MusicType mt);

class CVQ1MusicChangerProperties : public SBaseProperties {
public:
  Ptr<CBaseSound> ep_pbsMusic;
  FLOAT ep_fVolume = 1.0f;
  VQ1MusicType ep_mtType = MT_EVENT;
  BOOL ep_bForceStart = TRUE;

  CDataType *mdGetDataType(void) const override;
  // Floats that are not finite take their defaults.
  void mdPostRead(void) override;
  Box3f GetEditorBox(void) override;
};

class CVQ1MusicChangerEntity : public SBaseEntity {
public:
  Handle<CEditorPrimitiveRenderable> en_pre;  // the editor marker and the placement; not saved
  // Where its marker stands, kept so that the marker can be made again when
  // the entity comes from a world file or a saved game.
  QuatVect en_qvPlaced = QuatVect::Identity();
  Ptr<CBaseSound> en_pbsMusic;
  FLOAT en_fVolume = 1.0f;
  VQ1MusicType en_mtType = MT_EVENT;  // a value outside the type changes no music
  BOOL en_bForceStart = TRUE;

  CVQ1MusicChangerEntity() = default;
  CVQ1MusicChangerEntity(const CVQ1MusicChangerEntity &) = delete;
  CVQ1MusicChangerEntity &operator=(const CVQ1MusicChangerEntity &) = delete;
  ~CVQ1MusicChangerEntity() override;
  CDataType *mdGetDataType(void) const override;
  void mdPostRead(void) override;
  void OnCreate(CEntityProperties *pep) override;
  void OnDelete(void) override;
  // Read from a file, it gets its marker at the kept placement.
  void OnWorldStarted(void) override;
  void SetPlacement(const QuatVect &qvPlacement) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  using SBaseEntity::GetPlacement;
  void GetBoundingBox(Box3f &boxBounds) const override;
  void OnBoot(void) override {}
  // Only a trigger event changes the music.
  INDEX HandleEvent(const CEntityEvent &ee) override;
};
