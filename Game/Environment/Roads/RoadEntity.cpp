/*
 * Turns a road's properties and the chain of markers linked from them into knots, widths, edge
 * directions and lengths, from which the decal and the editor strip are made. On creation the road
 * first stores its placement, tangent length and width, since the later steps read them from the
 * entity; then come the knots, the editor sphere and the decal, in that order. An update repeats
 * those three steps. Property values are repaired after reading and again when knots are built.
 * The tables at the end describe the properties and entities to the reflection.
 */
#include "Game/Environment/Roads/RoadEntity.h"
#include "Game/Environment/Roads/RoadCentreLine.h"
#include "Game/Environment/Roads/RoadRegions.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Graphics/Decals/DecalBatch.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_set>

CDataType *CRoadProperties::mdGetDataType(void) const { return mdTypeOf<CRoadProperties>(); }
CDataType *CRoadMarkerProperties::mdGetDataType(void) const { return mdTypeOf<CRoadMarkerProperties>(); }
CDataType *CRoadEntity::mdGetDataType(void) const { return mdTypeOf<CRoadEntity>(); }
CDataType *CRoadMarkerEntity::mdGetDataType(void) const { return mdTypeOf<CRoadMarkerEntity>(); }

namespace {

FLOAT ClampTangent(FLOAT f) { return std::clamp(f, ROAD_MIN_TANGENT_LENGTH, ROAD_MAX_TANGENT_LENGTH); }

// The marker properties a handle names, or null (gone, or of another class).
CRoadMarkerProperties *MarkerOf(const Handle<CEntityProperties> &hep) {
  return dynamic_cast<CRoadMarkerProperties *>(hep.Get());
}

void DeleteEditorPrimitive(Handle<CEditorPrimitiveRenderable> &hre) {
  if (CEditorPrimitiveRenderable *pepr = hre.Get()) {
    // What other entities hung below stays where it is.
    pepr->DetachForeignChildren();
    pepr->DeleteSubtree();
  }
  // Cleared even when the primitive had already gone, so the caller's handle ends up null either
  // way.
  hre = nullptr;
}

// The primitive comes back neither placed nor activated: the caller does both and keeps it in a
// handle for DeleteEditorPrimitive.
CEditorPrimitiveRenderable *NewEditorPrimitive(CEntity *penOwner, INDEX iKind, const Vector3f &vSize, COLOR col) {
  CEditorPrimitiveRenderable *pepr = new (mdTypeOf<CEditorPrimitiveRenderable>()) CEditorPrimitiveRenderable;
  pepr->as_penOwner = penOwner;
  pepr->SetShape(iKind, vSize);
  pepr->SetColor(col);
  return pepr;
}

// The black tangent cone from the control point along the placement's -Z.
void DrawTangent(const QuatVect &qvPlacement, FLOAT fTangentLength) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd == nullptr) return;
  // The cone stands along +Y; pitched down it points along -Z.
  const QuatVect qvCone =
    qvPlacement * QuatVect(mthAnglesToQuaternion(Vector3f(0.0f, -std::numbers::pi_v<FLOAT> * 0.5f, 0.0f)),
                           Vector3f(0.0f, 0.0f, -fTangentLength * 0.5f));
  pgd->SetBlendType(GFU_BT_TRANSLUCENT);
  pgd->SetObjectPlacement(qvCone.ToMatrix());
  // The cone is as long as the tangent and its middle lies half that length ahead: a tangent of 10
  // puts the middle 5 along -Z, so the cone reaches from the control point to 10 ahead.
  gfxDrawShape(SGfxShape{GFX_SHAPE_CONE, Vector3f(0.2f, fTangentLength, 0.2f)}, 0xFF000000UL, TRUE);
}

}  // namespace

FLOAT envRoadMarkerWidth(const CRoadMarkerProperties &rmp, FLOAT fRoadWidth) {
  // Zero and negative overrides mean the road's own width: on a road 2 wide, an override of 3
  // gives 3, while -1 gives 2.
  return rmp.ep_fWidthOverride > 0.0f ? rmp.ep_fWidthOverride : fRoadWidth;
}

// ---- Properties ----

void CRoadProperties::RepairValues(void) {
  ep_fWidth = gmSafeFloat(ep_fWidth, 2.0f, "CRoadProperties", "ep_fWidth");
  ep_fTextureCoverage = gmSafeFloat(ep_fTextureCoverage, 8.0f, "CRoadProperties", "ep_fTextureCoverage");
  ep_fTangentLength = gmSafeFloat(ep_fTangentLength, 10.0f, "CRoadProperties", "ep_fTangentLength");
  ep_fSubdivisionDistance = gmSafeFloat(ep_fSubdivisionDistance, 1.0f, "CRoadProperties", "ep_fSubdivisionDistance");
  // Held as a FLOAT in spite of its prefix, so it goes through the same repair as the others. The
  // fraction is cut off below: 250.7 becomes 250 if the limits allow it.
  ep_iMaxNumberOfKnots = gmSafeFloat(ep_iMaxNumberOfKnots, 10000.0f, "CRoadProperties", "ep_iMaxNumberOfKnots");
  ep_fSubdivisionDistance =
    std::clamp(ep_fSubdivisionDistance, ROAD_MIN_SUBDIVISION_DISTANCE, ROAD_MAX_SUBDIVISION_DISTANCE);
  // Clamped while still a FLOAT, so that no value overflows the conversion.
  const FLOAT fKnots = std::clamp(std::trunc(ep_iMaxNumberOfKnots), (FLOAT)ROAD_MIN_KNOTS, (FLOAT)ROAD_MAX_KNOTS);
  ep_iMaxNumberOfKnots = fKnots;
}

void CRoadProperties::mdPostRead(void) {
  CBaseProperties::mdPostRead();
  RepairValues();
}

// The editor's size box stands for the tangent length. Only x is read, so a stretch along y or z
// alone changes nothing.
BOOL CRoadProperties::SetEditorSize(const Vector3f &vSize) {
  ep_fTangentLength = vSize.x;
  return TRUE;
}

BOOL CRoadProperties::GetEditorSize(Vector3f &vSize) const {
  // The length is reported on all three axes, so handing the result back to SetEditorSize leaves
  // the value as it was.
  vSize = Vector3f(ep_fTangentLength, ep_fTangentLength, ep_fTangentLength);
  return TRUE;
}

void CRoadMarkerProperties::RepairValues(void) {
  ep_fTangentLength = gmSafeFloat(ep_fTangentLength, 10.0f, "CRoadMarkerProperties", "ep_fTangentLength");
  // The fallback is negative on purpose: envRoadMarkerWidth reads it as no override, so a broken
  // value gives the road's width.
  ep_fWidthOverride = gmSafeFloat(ep_fWidthOverride, -1.0f, "CRoadMarkerProperties", "ep_fWidthOverride");
  // The clamp must follow the repair. A NaN compares false with both limits and would pass through
  // it unchanged.
  ep_fTangentLength = ClampTangent(ep_fTangentLength);
}

void CRoadMarkerProperties::mdPostRead(void) {
  CBaseProperties::mdPostRead();
  RepairValues();
}

// The box stands on the marker's origin instead of around it: y runs from 0 to 0.5.
Box3f CRoadMarkerProperties::GetEditorBox(void) { return Box3f(-0.25f, 0.0f, -0.25f, 0.25f, 0.5f, 0.25f); }

BOOL CRoadMarkerProperties::SetEditorSize(const Vector3f &vSize) {
  // Stored as given; the limits are applied when the next knot build repairs the marker.
  ep_fTangentLength = vSize.x;
  return TRUE;
}

BOOL CRoadMarkerProperties::GetEditorSize(Vector3f &vSize) const {
  vSize = Vector3f(ep_fTangentLength, ep_fTangentLength, ep_fTangentLength);
  return TRUE;
}

// ---- Road ----

CRoadEntity::CRoadEntity() {
  // The arrays grow by 16 entries at a time. On long lines PushKnot reserves larger steps for the
  // knots and widths.
  en_avKnots.SetAllocationStep(16);
  en_afWidths.SetAllocationStep(16);
  en_afLength.SetAllocationStep(16);
  en_avEdgeDirs.SetAllocationStep(16);
  en_ahmiTargets.SetAllocationStep(16);
  en_aulDecalIDs.SetAllocationStep(16);
}

void CRoadEntity::OnCreate(CEntityProperties *pep) {
  CBaseEntity::OnCreate(pep);
  CRoadProperties *prp = dynamic_cast<CRoadProperties *>(pep);
  if (prp == nullptr) return;
  // BuildKnots and the editor sphere read this copy and not the properties, so it must be set
  // before either runs.
  en_qvPlacement = prp->GetAbsolutePlacement();
  // Repaired before the tangent length and width are copied out, so the entity does not store a
  // value that is not finite.
  prp->RepairValues();
  en_fTangentLength = prp->ep_fTangentLength;
  // Only the first marker is linked back to the road here; a handle that is empty or names another
  // class is skipped.
  if (CRoadMarkerProperties *prmp = MarkerOf(prp->ep_hepRoadMarker)) prmp->ep_hepPrevMarker = prp->GetHandle();
  // Must precede BuildKnots, where markers without an override take this width.
  en_fWidth = prp->ep_fWidth;
  BuildKnots(prp);
  CreateEditorRenderable();
  // Comes last because it cuts its regions from the knots just built.
  BuildDecal(prp);
}

void CRoadEntity::OnUpdateProperties(CEntityProperties *pep) {
  CBaseEntity::OnUpdateProperties(pep);
  // Any level above 0 skips all three steps, so the knots, sphere and decal stay as they were.
  if (dcl_iDynamicUpdateLevel > 0) return;
  BuildKnots(pep);
  CreateEditorRenderable();
  BuildDecal(pep);
}

void CRoadEntity::OnDelete(void) {
  // The decal sits on another entity's model and does not go with the road's own sphere. It is
  // taken off while the arrays still name the model and the ID.
  RemoveDecals();
  DeleteEditorRenderable();
  CBaseEntity::OnDelete();
}

void CRoadEntity::OnShutDown(void) {
  // Only lets go of what other entities hung on the sphere; the sphere itself is not deleted here.
  if (CEditorPrimitiveRenderable *pepr = en_hreEditor.Get()) pepr->DetachForeignChildren();
  CBaseEntity::OnShutDown();
}

void CRoadEntity::OnBoot(void) {
  CBaseEntity::OnBoot();
  // The sphere's handle is flagged as neither saved nor copied, so the sphere is made anew from
  // en_qvPlacement, which has no such flag.
  CreateEditorRenderable();
}

void CRoadEntity::DeleteEditorRenderable(void) { DeleteEditorPrimitive(en_hreEditor); }

void CRoadEntity::CreateEditorRenderable(void) {
  // The replaced sphere must no longer be drawn: it goes.
  DeleteEditorRenderable();
  CEditorPrimitiveRenderable *pepr = NewEditorPrimitive(this, PRT_SPHERE, Vector3f(2.0f, 2.0f, 2.0f), 0xFF00007FUL);
  // Placed before the activation, so the sphere does not go live at some other spot first.
  pepr->SetAbsolutePlacement(en_qvPlacement);
  pepr->Activate();
  en_hreEditor = pepr;
}

void CRoadEntity::BuildKnots(CEntityProperties *pep) {
  // Emptied before the class check, so properties of another class leave a road without knots
  // instead of one with old ones.
  en_avKnots.PopAll();
  en_afWidths.PopAll();
  en_avEdgeDirs.PopAll();
  en_afLength.PopAll();
  en_boxRelative = Box3f::Empty();
  CRoadProperties *prp = dynamic_cast<CRoadProperties *>(pep);
  if (prp == nullptr) return;
  prp->RepairValues();

  CStaticStackArray<SRoadControlPoint> arcp;
  arcp.SetAllocationStep(16);
  // The road itself is the first control point. Each entry is filled in before the next Push,
  // since growing may move the array and leave the reference dangling.
  SRoadControlPoint &rcpRoad = arcp.Push();
  rcpRoad.rcp_qvPlacement = en_qvPlacement;
  rcpRoad.rcp_fTangentLength = prp->ep_fTangentLength;
  rcpRoad.rcp_fWidth = prp->ep_fWidth;
  // A chain that comes back to one of its markers ends there.
  std::unordered_set<const CRoadMarkerProperties *> setVisited;
  // The insertion fails for a marker already seen: a chain A, B, C and back to B gives the road
  // and three markers, four control points. With no marker at all the road is the only point and
  // the line has a single knot.
  for (CRoadMarkerProperties *prmp = MarkerOf(prp->ep_hepRoadMarker); prmp != nullptr && setVisited.insert(prmp).second;
       prmp = MarkerOf(prmp->ep_hepNextMarker)) {
    // Repaired here as well because a marker edited since it was read may hold a tangent length
    // outside the limits.
    prmp->RepairValues();
    SRoadControlPoint &rcp = arcp.Push();
    rcp.rcp_qvPlacement = prmp->GetAbsolutePlacement();
    rcp.rcp_fTangentLength = prmp->ep_fTangentLength;
    rcp.rcp_fWidth = envRoadMarkerWidth(*prmp, en_fWidth);
  }

  // The conversion is exact, as RepairValues has cut the number to a whole one. It bounds the
  // subdivision and not the total: a maximum of 100 with 3 control points allows up to 103 knots.
  envBuildRoadCentreLine(arcp, prp->ep_fSubdivisionDistance, (INDEX)prp->ep_iMaxNumberOfKnots, en_avKnots,
                         en_afWidths);
  // Needs the finished line and fills one of the arrays the box below is measured with.
  envRoadKnotFrames(en_avKnots, en_avEdgeDirs, en_afLength);

  // The box is kept in the entity's own space and takes in both edges, not just the centre line: a
  // knot 4 wide adds the points 2 edge directions to either side. Without knots it stays empty.
  const Matrix34f mInverse = mthInvertAffineMatrix(GetPlacement().ToMatrix());
  for (INDEX iKnot = 0; iKnot < en_avKnots.Count(); iKnot++) {
    const Vector3f vHalf = en_avEdgeDirs[iKnot] * (en_afWidths[iKnot] * 0.5f);
    en_boxRelative.Include(mInverse.TransformPoint(en_avKnots[iKnot] + vHalf));
    en_boxRelative.Include(mInverse.TransformPoint(en_avKnots[iKnot] - vHalf));
  }
}

void CRoadEntity::RenderDebugTranslucent3D(void) {
  // Both calls set their own object placement and blending, so neither relies on state left by the
  // other.
  DrawEditorStrip();
  DrawTangent(en_qvPlacement, en_fTangentLength);
}

namespace {
constexpr SDeclMember _admRoadProperties[] = {
  MD_MEMBER(CRoadProperties, ep_hepRoadMarker, mdByIndex(0)).Display("Road marker"),
  MD_MEMBER(CRoadProperties, ep_fWidth, "FLOAT").Display("Width"),
  MD_MEMBER(CRoadProperties, ep_fTextureCoverage, "FLOAT").Display("Texture coverage (m)"),
  MD_MEMBER(CRoadProperties, ep_fTangentLength, "FLOAT").Display("Tangent length"),
  MD_MEMBER(CRoadProperties, ep_fSubdivisionDistance, "FLOAT").Display("Subdivision distance"),
  MD_MEMBER(CRoadProperties, ep_iMaxNumberOfKnots, "FLOAT").Display("Max number of knots"),
  MD_MEMBER(CRoadProperties, ep_pepGlueTarget, mdByIndex(1)).Display("Target model"),
  MD_MEMBER(CRoadProperties, ep_pdcDecal, mdByIndex(2)).Display("Decal"),
};
// The links to the previous marker and the road are declared without a display name, unlike the
// three members above them.
constexpr SDeclMember _admRoadMarkerProperties[] = {
  MD_MEMBER(CRoadMarkerProperties, ep_hepNextMarker, mdByIndex(0)).Display("Next marker"),
  MD_MEMBER(CRoadMarkerProperties, ep_fTangentLength, "FLOAT").Display("Tangent length"),
  MD_MEMBER(CRoadMarkerProperties, ep_fWidthOverride, "FLOAT").Display("Width override"),
  MD_MEMBER(CRoadMarkerProperties, ep_hepPrevMarker, mdByIndex(0)),
  MD_MEMBER(CRoadMarkerProperties, ep_hepRoad, mdByIndex(0)),
};
// Only the sphere's handle is left out of saving and copying. The decal targets and IDs are both
// declared without that flag and must stay a pair.
constexpr SDeclMember _admRoadEntity[] = {
  MD_MEMBER(CRoadEntity, en_hreEditor, mdByIndex(3)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CRoadEntity, en_qvPlacement, "QuatVect"),
  MD_MEMBER(CRoadEntity, en_boxRelative, "Box3f"),
  MD_MEMBER(CRoadEntity, en_fWidth, "FLOAT"),
  MD_MEMBER(CRoadEntity, en_avKnots, mdByIndex(4)),
  MD_MEMBER(CRoadEntity, en_afWidths, mdByIndex(5)),
  MD_MEMBER(CRoadEntity, en_afLength, mdByIndex(5)),
  MD_MEMBER(CRoadEntity, en_avEdgeDirs, mdByIndex(4)),
  MD_MEMBER(CRoadEntity, en_fTangentLength, "FLOAT"),
  MD_MEMBER(CRoadEntity, en_ahmiTargets, mdByIndex(7)),
  MD_MEMBER(CRoadEntity, en_aulDecalIDs, mdByIndex(8)),
};
constexpr SDeclMember _admRoadMarkerEntity[] = {
  MD_MEMBER(CRoadMarkerEntity, en_hre, mdByIndex(3)).Flags(MDF_OWNS | MDF_NOTSAVEDORCOPIED),
  MD_MEMBER(CRoadMarkerEntity, en_henNextMarker, mdByIndex(9)),
  MD_MEMBER(CRoadMarkerEntity, en_fTangentLength, "FLOAT"),
  MD_MEMBER(CRoadMarkerEntity, en_penRoad, mdByIndex(9)),
};
// The first number of each type is what mdByIndex names in the member tables: index 1 there means
// the CEntityProperties pointer. Type 7 refers to type 6 for its elements, so renumbering one
// entry means changing its uses too.
constexpr SDeclRecord _adrRoads[] = {
  mdHandleType(0, "Handle<CEntityProperties>", "CEntityProperties"),
  mdPointerType(1, "CEntityProperties*", "CEntityProperties"),
  mdSmartPointerType(2, "Ptr<CDecalConfig>", "CDecalConfig"),
  mdHandleType(3, "Handle<CEditorPrimitiveRenderable>", "CEditorPrimitiveRenderable"),
  mdStaticStackArrayType(4, "CStaticStackArray<Vector3f>", "Vector3f"),
  mdStaticStackArrayType(5, "CStaticStackArray<FLOAT>", "FLOAT"),
  mdHandleType(6, "Handle<CModelInstance>", "CModelInstance"),
  mdStaticStackArrayType(7, "CStaticStackArray<Handle<CModelInstance>>", mdByIndex(6)),
  mdStaticStackArrayType(8, "CStaticStackArray<ULONG>", "ULONG"),
  mdHandleType(9, "Handle<CEntity>", "CEntity"),
  mdStruct<CRoadProperties>("CRoadProperties").Base("CBaseProperties").Display("Road").Members(_admRoadProperties),
  mdStruct<CRoadMarkerProperties>("CRoadMarkerProperties").Base("CBaseProperties").Display("Road marker")
    .Members(_admRoadMarkerProperties),
  mdStruct<CRoadEntity>("CRoadEntity").Base("CBaseEntity").Display("Road").Members(_admRoadEntity),
  mdStruct<CRoadMarkerEntity>("CRoadMarkerEntity").Base("CBaseEntity").Display("Road marker")
    .Members(_admRoadMarkerEntity),
};
}  // namespace
// One block declares all four classes, because their member tables share the numbered types.
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Environment/Roads/RoadEntity", _adrRoads);
