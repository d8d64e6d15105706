/*
 * Makes the test bot's markers and the things it meets on its way. Markers are filled in field by
 * field and put straight into the world's entity container, while the switch and the puppets go
 * through a properties object given to smpCreateFromProperties. A route takes two steps: the
 * markers are created first, then chained, because each link needs both of its ends.
 */
#include "tools/SampleLevel/Characters/SampleTestBot.h"
#include "tools/SampleLevel/Core/SampleMeshModels.h"
#include "tools/SampleLevel/Core/SamplePlacing.h"
#include "Debug/TestBot/AutoTestBotMarker.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetEntity.h"
#include "Game/PuppetKinds/Legged/LeggedPuppetProperties.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Game/AI/Behaviors/CharacterBehavior.h"
#include "Game/WorldObjects/Switches/SwitchEntity.h"
#include "Engine/Base/Math/Algebra/Quaternion.h"

CAutoTestBotMarkerEntity *smpAddTestBotMarker(CWorld *pwo, ULONG ulID, const char *strName, const Vector3f &vAt,
                                              FLOAT fWaitTime, CEntity *penUse, ULONG ulFlags) {
  CAutoTestBotMarkerEntity *pen = new (mdTypeOf<CAutoTestBotMarkerEntity>()) CAutoTestBotMarkerEntity;
  pen->en_ulEntityID = ulID;
  pen->en_strName = strName;
  pen->en_fWaitTime = fWaitTime;
  // A null entity stays null through the cast, which is how a marker without anything to use is
  // made.
  pen->en_henUse = static_cast<SBaseEntity *>(penUse);
  pen->en_ulMarkerFlags = ulFlags;
  pen->SetPlacement(QuatVect(Quaternion::Identity(), vAt));
  pwo->wo_ulEntityID = ulID;
  // The marker goes into the container of the world passed in, with its ID, name and placement
  // already set.
  pwo->wo_cenEntities.Add(pen);
  return pen;
}

// For markers A, B, C this links A with B and B with C; A's previous and C's next marker are left
// as they were. An empty list or a single marker links nothing. The pointers must not be null,
// since both ends of a link are written through them.
void smpChainTestBotMarkers(std::initializer_list<CAutoTestBotMarkerEntity *> apen) {
  CAutoTestBotMarkerEntity *penPrev = nullptr;
  for (CAutoTestBotMarkerEntity *pen : apen) {
    if (penPrev != nullptr) {
      penPrev->en_henNextMarker = pen;
      pen->en_henPrevMarker = penPrev;
    }
    penPrev = pen;
  }
}

CModelConfiguration *smpNewUseSwitchModel(CResourceFile *prf) {
  CMeshBuildLevel mbl;
  // The post spans y -0.8 to 1.0 and the foot below it -1.0 to -0.8, together the 2 m of the
  // primitive box. The button starts at the post's front, z 0.05, and ends at 0.07, so it stands 2
  // cm out of that box.
  mbl.AddBlock(Vector3f(0, 0.1f, 0), Vector3f(0.28f, 1.8f, 0.1f), 1.0f);
  mbl.UseSurface(1);
  mbl.AddBlock(Vector3f(0, -0.9f, 0), Vector3f(0.3f, 0.2f, 0.1f), 1.0f);
  mbl.UseSurface(2);
  mbl.AddBlock(Vector3f(0, 0.45f, 0.06f), Vector3f(0.14f, 0.14f, 0.02f), 1.0f);
  CMesh *pmesh = smpNewMesh(prf, mbl, {SMT_YELLOW_METAL, SMT_DARK_METAL, SMT_RED_PAINT});
  return smpNewPrimitiveModel(prf, "Box", CPrimitiveDesc(PRT_BOX, 0.3f, 2.0f, 0.1f), 0.0f, pmesh);
}

// The model's origin is at its middle, so the position must be 1 m above the floor for the foot to
// touch it. Each call makes a new model in the world's file, even for a second switch.
CVQ1SwitchEntity *smpAddUseSwitch(CWorld *pwo, ULONG ulID, const char *strName, const Vector3f &vAt) {
  CVQ1SwitchProperties *psp = new (mdTypeOf<CVQ1SwitchProperties>()) CVQ1SwitchProperties;
  psp->ep_pmcModel = smpNewUseSwitchModel(pwo->GetFile());
  psp->ep_strName = strName;
  psp->SetPlacement(QuatVect(Quaternion::Identity(), vAt));
  CVQ1SwitchEntity *pen = smpCreateFromProperties<CVQ1SwitchEntity>(pwo, ulID, strName, psp);
  pen->SetPlacement(QuatVect(Quaternion::Identity(), vAt));
  return pen;
}

CLeggedPuppetEntity *smpAddLeggedPuppet(CWorld *pwo, ULONG ulID, CResourceFile *prfParams, const char *strName,
                                        const Vector3f &vAt) {
  CLeggedPuppetProperties *ppp = new (mdTypeOf<CLeggedPuppetProperties>()) CLeggedPuppetProperties;
  // The cast is unchecked: the file's default resource must be puppet parameters.
  ppp->ep_pppPuppetParams = static_cast<CPuppetParams *>(prfParams->GetDefaultResource().Get());
  ppp->ep_strName = strName;
  ppp->SetPlacement(QuatVect(Quaternion::Identity(), vAt));
  return smpCreateFromProperties<CLeggedPuppetEntity>(pwo, ulID, strName, ppp);
}

CPuppetEntity *smpAddGenericLeggedPuppet(CWorld *pwo, ULONG ulID, CLeggedPuppetParams *plpp, CResourceFile *prfBehavior,
                                         const char *strName, const QuatVect &qvPlacement) {
  CGenericLeggedPuppetProperties *ppp = new (mdTypeOf<CGenericLeggedPuppetProperties>()) CGenericLeggedPuppetProperties;
  ppp->ep_pppPuppetParams = plpp;
  // The body's model is copied from the parameters to the properties as well, so the parameters
  // must not be null.
  ppp->ep_pmcModel = plpp->pp_pbpBody.pbp_pmcModel;
  // Without a behaviour file the field keeps what the properties' constructor gave it.
  if (prfBehavior != nullptr) {
    ppp->ep_pcbCharacterBehavior = static_cast<CCharacterBehavior *>(prfBehavior->GetDefaultResource().Get());
  }
  ppp->ep_strName = strName;
  ppp->SetPlacement(qvPlacement);
  return smpCreateFromProperties<CGenericLeggedPuppetEntity>(pwo, ulID, strName, ppp);
}

// Uses four consecutive IDs, the first to the first plus 3. Only the first marker is returned, so
// the caller has to move its own ID count on by four.
CAutoTestBotMarkerEntity *smpAddSampleTestBotRoute(CWorld *pwo, ULONG ulFirstEntityID, CEntity *penSwitch) {
  ULONG ulID = ulFirstEntityID;
  // Just ahead of the start, then before the switch (1.5 m ahead), where
  // the bot's view meets it within the use distance.
  CAutoTestBotMarkerEntity *penFirst = smpAddTestBotMarker(pwo, ulID++, "BotStart", Vector3f(0.0f, 0.0f, -0.3f));
  CAutoTestBotMarkerEntity *penAtSwitch =
    smpAddTestBotMarker(pwo, ulID++, "BotSwitch", Vector3f(0.0f, 0.0f, -0.6f), 1.0f, penSwitch);
  // Then behind the start, clear of what stands around it.
  CAutoTestBotMarkerEntity *penBehind = smpAddTestBotMarker(pwo, ulID++, "BotBehind", Vector3f(1.5f, 0.0f, 1.5f));
  CAutoTestBotMarkerEntity *penLast = smpAddTestBotMarker(pwo, ulID++, "BotLast", Vector3f(0.0f, 0.0f, 2.5f));
  // The bot's way follows the order of this list, not the IDs; a new marker must be added here
  // too, or no link leads to it.
  smpChainTestBotMarkers({penFirst, penAtSwitch, penBehind, penLast});
  return penFirst;
}
