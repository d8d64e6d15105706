/*
 * Turns a trigger into a change of the level's music. OnCreate copies sound, volume, kind and
 * force start from the placed record; HandleEvent translates the kind into a name and passes the
 * settings to the world information under that name. The marker serves only placement and bounds,
 * and is rebuilt from en_qvPlaced when the world starts without one.
 */
#include "Game/LevelLogic/Logic/Holders/VQ1MusicChangerEntity.h"
#include "Game/LevelLogic/Logic/LogicMarker.h"
#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Rules/WorldInfo/WorldInfoEntity.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include "Engine/World/Events/EntityEvents.h"

const char *vq1MusicKindName(VQ1MusicType mt) {
  // Indexed by the enum value, so the order must follow VQ1MusicType: MT_EVENT is 3 and gives
  // "Event". The array is static, so the returned pointer stays valid.
  static const char *const _astrKinds[] = {"Relaxing", "Fight", "War", "Event", "Continuous"};
  // A number read from a file may lie outside the enum; 5 would read past the end of the array. A
  // new last kind must also move this upper bound.
  if (mt < MT_LIGHT || mt > MT_CONTINUOUS) return nullptr;
  return _astrKinds[mt];
}

CVQ1MusicChangerEntity::~CVQ1MusicChangerEntity() { lgcDeleteMarker(en_pre); }

void CVQ1MusicChangerEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  if (CVQ1MusicChangerProperties *pmcp = dynamic_cast<CVQ1MusicChangerProperties *>(pep)) {
    en_pbsMusic = pmcp->ep_pbsMusic;
    en_fVolume = pmcp->ep_fVolume;
    en_mtType = pmcp->ep_mtType;
    en_bForceStart = pmcp->ep_bForceStart;
  }
  lgcDeleteMarker(en_pre);
  en_qvPlaced = pep != nullptr ? pep->GetAbsolutePlacement() : QuatVect::Identity();
  en_pre = lgcNewGreyBoxMarker(this, en_qvPlaced);
}

void CVQ1MusicChangerEntity::OnWorldStarted(void) {
  SBaseEntity::OnWorldStarted();
  // A changer made through OnCreate already has its marker and keeps it.
  if (en_pre.Get() == nullptr) en_pre = lgcNewGreyBoxMarker(this, en_qvPlaced);
}

void CVQ1MusicChangerEntity::OnDelete(void) {
  lgcDeleteMarker(en_pre);
  SBaseEntity::OnDelete();
}

void CVQ1MusicChangerEntity::SetPlacement(const QuatVect &qvPlacement) {
  en_qvPlaced = qvPlacement;
  lgcSetMarkerPlacement(en_pre, qvPlacement);
}

void CVQ1MusicChangerEntity::GetPlacement(QuatVect &qvPlacement) const {
  lgcGetMarkerPlacement(en_pre, qvPlacement, "VQ1 music changer entity returns invalid placement\n");
}

void CVQ1MusicChangerEntity::GetBoundingBox(Box3f &boxBounds) const { lgcGetMarkerBoundingBox(en_pre, boxBounds); }

INDEX CVQ1MusicChangerEntity::HandleEvent(const CEntityEvent &ee) {
  if (ee.ee_iEventID != EEID_TRIGGER) return 0;
  const char *strKind = vq1MusicKindName(en_mtType);
  CWorldInfoEntity *pwie = wldGetWorldInfo();
  // Without a name or a world information nothing is changed, not even the volume.
  if (strKind == nullptr || pwie == nullptr) return 0;
  const CString strName(strKind);
  // A music that is not loaded leaves the kind's music as it is.
  CBaseSound *pbs = en_pbsMusic.Get();
  const Ptr<CBaseSound> pbsLoaded(pbs != nullptr && pbs->IsLoaded() ? pbs : nullptr);
  pwie->SetMusic(strName, pbsLoaded);
  // Called even when pbsLoaded is null, so a changer without a loaded sound still passes on its
  // volume.
  pwie->SetMusicVolume(strName, en_fVolume);
  // Comes last, when the kind has already been given its sound and volume.
  if (en_bForceStart) pwie->ForceMusic(strName, pbsLoaded);
  return 0;
}
