#pragma once
// CVQ1VoiceHolderEntity: a voice message placed in a level. While active,
// a trigger plays it to the player who caused the trigger (or the closest
// one) for the sound's length and a second more. It counts its uses down
// and, used up, ignores every event.

#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/World/Properties/EntityProperties.h"

class CBaseSound;

class CVQ1VoiceHolderProperties : public SBaseProperties {
public:
  Ptr<CBaseSound> ep_pbsSound;
  BOOL ep_bActive = TRUE;
  INDEX ep_ctMaxTrigs = 1;

  CDataType *mdGetDataType(void) const override;
  Box3f GetEditorBox(void) override;
};

class CVQ1VoiceHolderEntity : public SBaseEntity {
public:
  Handle<CEditorPrimitiveRenderable> en_pre;  // the editor marker and the placement; not saved
  // Where its marker stands, kept so that the marker can be made again when
  // the entity comes from a world file or a saved game.
  QuatVect en_qvPlaced = QuatVect::Identity();
  Ptr<CBaseSound> en_pbsSound;
  BOOL en_bActive = TRUE;
  INDEX en_ctMaxTrigs = 1;  // plays left; -1 unlimited, 0 used up

  CVQ1VoiceHolderEntity() = default;
  CVQ1VoiceHolderEntity(const CVQ1VoiceHolderEntity &) = delete;
  CVQ1VoiceHolderEntity &operator=(const CVQ1VoiceHolderEntity &) = delete;
  ~CVQ1VoiceHolderEntity() override;
  CDataType *mdGetDataType(void) const override;
  void OnCreate(CEntityProperties *pep) override;
  void OnDelete(void) override;
  // Read from a file, it gets its marker at the kept placement.
  void OnWorldStarted(void) override;
  void SetPlacement(const QuatVect &qvPlacement) override;
  void GetPlacement(QuatVect &qvPlacement) const override;
  using SBaseEntity::GetPlacement;
  void GetBoundingBox(Box3f &boxBounds) const override;
  INDEX HandleEvent(const CEntityEvent &ee) override;

private:
  void PlayToPlayer(CEntity *penCause);
};
