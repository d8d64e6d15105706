/*
 * Gives a progress marker its sound source, reads its placement and deletes both aspects. Nothing
 * is kept here between calls: the entity holds the handles and passes them in.
 */
#include "Game/LevelLogic/Progress/ProgressMarker.h"
#include "Game/AI/GenericBehaviors/Formations/Formation.h"
#include "Game/Puppet/Sounds/PuppetSoundSources.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Rendering/Renderables/EditorPrimitiveRenderable.h"
#include "Engine/Sound/Sources/SoundSource.h"

void llRenewMarkerSoundSource(CEntity *penOwner, Handle<CSoundSource> &hss, CAspect *pasOldMarker) {
  pupDeleteSoundSource(hss);
  CSoundSource *pss = new (sndGetSoundSourceDataType()) CSoundSource;
  CSoundSource::Setup(pss, penOwner, pasOldMarker, QuatVect::Identity(), 1.0f, 2.0f);
  hss = pss;
  // The caller deletes the old marker after this call, and its children with it, so the source has
  // to be free of it by then.
  if (pasOldMarker != nullptr) pss->SetParent(nullptr);
}

QuatVect llMarkerPlacement(const Handle<CEditorPrimitiveRenderable> &hre, const char *strInvalidLine) {
  const CEditorPrimitiveRenderable *pre = hre.Get();
  // The handle is empty before the marker is made and after it is deleted.
  if (pre == nullptr) {
    conInfo(strInvalidLine);
    return QuatVect::Identity();
  }
  return pre->GetAbsolutePlacement();
}

void llDeleteMarkerAspects(Handle<CEditorPrimitiveRenderable> &hre, Handle<CSoundSource> &hss) {
  frmDeleteVisual(hre);
  pupDeleteSoundSource(hss);
}
