/*
 * Raises a threat sound at a marker's position when a script calls EmanateThreatSound, with the
 * heard distance taken from the placed record.
 */
#include "Game/LevelLogic/Logic/Watching/AlarmEntity.h"
#include "Game/LevelLogic/Logic/LogicMarker.h"
#include "Game/AI/Brains/ThreatSounds.h"

namespace {
constexpr COLOR alm_colMarker = 0xFFFF0000UL;
}  // namespace

CAlarmEntity::~CAlarmEntity() { lgcDeleteMarker(en_hre); }

void CAlarmEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  if (CAlarmProperties *pap = dynamic_cast<CAlarmProperties *>(pep)) en_fHeardDistance = pap->ep_fHeardDistance;
  // Removes any earlier marker first, so that a repeated creation does not leave two.
  lgcDeleteMarker(en_hre);
  en_hre = lgcNewMarker(this, PRT_SPHERE, Vector3f(1.0f, 1.0f, 1.0f), alm_colMarker,
                        pep != nullptr ? pep->GetAbsolutePlacement() : QuatVect::Identity());
}

void CAlarmEntity::OnDelete(void) {
  lgcDeleteMarker(en_hre);
  SBaseEntity::OnDelete();
}

void CAlarmEntity::GetPlacement(QuatVect &qvPlacement) const {
  lgcGetMarkerPlacement(en_hre, qvPlacement, "Alarm entity returns invalid placement\n");
}

void CAlarmEntity::EmanateThreatSound(void) {
  // The first handle is left empty and the alarm itself goes in the second.
  aiEmitThreatSound(TST_ALARM, Handle<CEntity>(), Handle<CEntity>(this), en_fHeardDistance);
}
