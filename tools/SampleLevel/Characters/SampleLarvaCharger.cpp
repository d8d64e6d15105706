/*
 * Sets a battery box on top of a charger box and joins the two by hand. The battery is placed
 * first, so that its entity exists when the charger's first battery slot is filled.
 */
#include "tools/SampleLevel/Characters/SampleLarvaCharger.h"
#include "tools/SampleLevel/Core/SampleMeshModels.h"
#include "tools/SampleLevel/Core/SamplePlacing.h"
#include "Game/WorldObjects/FirstEpisode/LarvaChargerEntity.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Model/Resources/Configurations/ModelConfiguration.h"

namespace {

// In the far corner, clear of the other set pieces and the player's way.
const Vector3f smp_vCharger(25.0f, 0.5f, 25.0f);
// The edge of the charger's cube. Its centre is at y 0.5, which puts its underside at y 0, so a
// new size needs a new height in smp_vCharger too.
constexpr FLOAT smp_fChargerSize = 1.0f;
constexpr FLOAT smp_fBatterySize = 0.4f;

}  // namespace

ULONG smpAddLarvaCharger(CWorld *pwo, ULONG ulFirstID) {
  CVQ1RezorazLarvaBatteryProperties *pbp =
    new (mdTypeOf<CVQ1RezorazLarvaBatteryProperties>()) CVQ1RezorazLarvaBatteryProperties;
  pbp->ep_strName = "LarvaBattery";
  const FLOAT fB = smp_fBatterySize;
  pbp->ep_pmcModel =
    smpNewPrimitiveModel(pwo->GetFile(), "Body", CPrimitiveDesc(PRT_BOX, fB, fB, fB), 0.0f, SMT_BATTERY);
  // Half of both edges, (1.0 + 0.4) * 0.5 = 0.7, lifts the battery's centre to y 1.2; its
  // underside is then at 1.0, exactly the charger's top.
  const Vector3f vBattery = smp_vCharger + Vector3f(0.0f, (smp_fChargerSize + fB) * 0.5f, 0.0f);
  pbp->SetPlacement(QuatVect(Quaternion::Identity(), vBattery));
  CVQ1RezorazLarvaBatteryEntity *penBattery = smpPlaceEntity<CVQ1RezorazLarvaBatteryEntity>(pwo, pbp, ulFirstID);

  CVQ1RezorazLarvaChargerProperties *pcp =
    new (mdTypeOf<CVQ1RezorazLarvaChargerProperties>()) CVQ1RezorazLarvaChargerProperties;
  pcp->ep_strName = "LarvaCharger";
  const FLOAT fC = smp_fChargerSize;
  pcp->ep_pmcModel =
    smpNewPrimitiveModel(pwo->GetFile(), "Body", CPrimitiveDesc(PRT_BOX, fC, fC, fC), 0.0f, SMT_CONCRETE);
  pcp->SetPlacement(QuatVect(Quaternion::Identity(), smp_vCharger));
  CVQ1RezorazLarvaChargerEntity *penCharger = smpPlaceEntity<CVQ1RezorazLarvaChargerEntity>(pwo, pcp, ulFirstID + 1);
  // The file keeps live entities only: the charger holds its battery
  // itself, as its first link would give it.
  penCharger->en_ahenBatteries[0] = penBattery;
  // From 40, the battery gets 40, the charger 41, and 42 is returned.
  return ulFirstID + 2;
}
