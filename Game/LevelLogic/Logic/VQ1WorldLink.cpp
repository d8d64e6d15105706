/*
 * Changes the running game over to another world when a trigger event arrives. OnCreate takes the
 * world name from the placed record and makes the box marker, which is the only holder of the
 * entity's placement. HandleEvent passes the name to the static RequestWorldChange, which checks
 * it before it reaches the simulation and can also be called without a link entity.
 */
#include "Game/LevelLogic/Logic/VQ1WorldLink.h"
#include "Game/LevelLogic/Logic/LogicMarker.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"

namespace {
constexpr COLOR vwl_colMarker = 0xFFBFBFFFUL;
const Vector3f vwl_vMarkerSize(0.5f, 0.5f, 0.5f);
}  // namespace

CDataType *CVQ1WorldLinkProperties::mdGetDataType(void) const { return mdTypeOf<CVQ1WorldLinkProperties>(); }
CDataType *CVQ1WorldLinkEntity::mdGetDataType(void) const { return mdTypeOf<CVQ1WorldLinkEntity>(); }

Box3f CVQ1WorldLinkProperties::GetEditorBox(void) { return Box3f(-0.25f, -0.25f, -0.25f, 0.25f, 0.25f, 0.25f); }

CVQ1WorldLinkEntity::~CVQ1WorldLinkEntity() { lgcDeleteMarker(en_pre); }

void CVQ1WorldLinkEntity::OnCreate(CEntityProperties *pep) {
  SBaseEntity::OnCreate(pep);
  // A record of another class, or none, leaves the name empty, and a trigger event then does
  // nothing.
  if (CVQ1WorldLinkProperties *pwlp = dynamic_cast<CVQ1WorldLinkProperties *>(pep)) en_strWorld = pwlp->ep_strWorld;
  lgcDeleteMarker(en_pre);
  CEditorPrimitiveRenderable *pre = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  pre->as_penOwner = this;
  pre->SetShape(PRT_BOX, vwl_vMarkerSize);
  pre->SetColor(vwl_colMarker);
  pre->Activate();
  // Used as it is, without a raise: the marker is centred on the placement, as is the editor box,
  // which reaches 0.25 to each side.
  pre->SetAbsolutePlacement(pep != nullptr ? pep->GetAbsolutePlacement() : QuatVect::Identity());
  en_pre = Handle<CEditorPrimitiveRenderable>(pre);
}

void CVQ1WorldLinkEntity::OnDelete(void) {
  lgcDeleteMarker(en_pre);
  SBaseEntity::OnDelete();
}

void CVQ1WorldLinkEntity::SetPlacement(const QuatVect &qvPlacement) { lgcSetMarkerPlacement(en_pre, qvPlacement); }

void CVQ1WorldLinkEntity::GetPlacement(QuatVect &qvPlacement) const {
  lgcGetMarkerPlacement(en_pre, qvPlacement, "VQ1 world link entity returns invalid placement\n");
}

void CVQ1WorldLinkEntity::GetBoundingBox(Box3f &boxBounds) const { lgcGetMarkerBoundingBox(en_pre, boxBounds); }

INDEX CVQ1WorldLinkEntity::HandleEvent(const CEntityEvent &ee) {
  // The link keeps no state of its use, so each trigger event makes a new request.
  if (ee.ee_iEventID == EEID_TRIGGER) RequestWorldChange(en_strWorld);
  return 0;
}

void CVQ1WorldLinkEntity::RequestWorldChange(const CString &strWorld) {
  if (strWorld.IsEmpty()) return;
  // Checked before the simulation is looked up, so a refused name is reported even when no game is
  // running.
  if (!filIsContentPath(strWorld.ConstData())) {
    conError("Refusing to change over to \"%1\": not a content path.\n", strWorld);
    return;
  }
  CSimulation *psim = prjGetRunningSimulation();
  if (psim == nullptr) {
    // Static in the function, so all links and other callers share the one report.
    static BOOL _bReported = FALSE;
    if (!_bReported) {
      _bReported = TRUE;
      dbgReportCodeGuard();
    }
    return;
  }
  psim->ChangeWorld(strWorld, 1);
}

namespace {
constexpr SDeclMember _admWorldLinkProperties[] = {
  MD_MEMBER(CVQ1WorldLinkProperties, ep_strWorld, "CString").Display("World"),
};
// The handle is left out of saves and copies; the world name carries no such flag.
constexpr SDeclMember _admWorldLink[] = {
  MD_MEMBER(CVQ1WorldLinkEntity, en_pre, mdByIndex(0)).Flags(MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CVQ1WorldLinkEntity, en_strWorld, "CString").Display("World"),
};
// The number given to mdHandleType is what mdByIndex(0) in the member table refers to, so the two
// must change together.
constexpr SDeclRecord _adrWorldLink[] = {
  mdHandleType(0, "Handle<CEditorPrimitiveRenderable>", "CEditorPrimitiveRenderable"),
  mdStruct<CVQ1WorldLinkProperties>("CVQ1WorldLinkProperties").Base("SBaseProperties").Display("VQ1 World link")
    .Members(_admWorldLinkProperties),
  mdStruct<CVQ1WorldLinkEntity>("CVQ1WorldLinkEntity").Base("SBaseEntity").Display("VQ1 World link")
    .Members(_admWorldLink),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/LevelLogic/Logic/VQ1WorldLink", _adrWorldLink);
