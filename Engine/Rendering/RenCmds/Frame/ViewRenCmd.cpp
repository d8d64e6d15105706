/*
 * Keeps track of the current view and gives a view its frame data, its culling planes and the run
 * of its commands. Setup must come first: it stores the matrices and takes the lists and the
 * record that later steps use. Apply, which Collect calls, then makes the view current and loads
 * its planes into one static array shared by every view. Execute sorts the main list and runs it,
 * pausing the parent's scene around a nested view. The view records and the visible sector and
 * mirror arrays are also shared, and live until their free functions are called.
 */
#include "Engine/Rendering/RenCmds/Frame/ViewRenCmd.h"
#include "Engine/Rendering/PostProcessingSwitches.h"
#include "Engine/Rendering/RenCmds/Commands/CallbackRenCmd.h"
#include "Engine/Rendering/RenCmds/Frame/PreparedScene.h"
#include "Engine/Rendering/RenCmds/Frame/ViewFixedCommands.h"
#include "Engine/Base/Memory/ObjectSerial.h"
#include "Engine/Base/Math/Algebra/Inverse.h"
#include "Engine/Base/Math/Algebra/Projection.h"
#include "Engine/Reflection/Declare/Declare.h"
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

BOOL ren_bDepthPrepassDone = FALSE;
SViewCommandMakers ren_vcmViewCommandMakers;

// Null stands for no current view: renGetCurrentView then falls back to its default view, while
// renGetCurrentViewCmd passes the null on.
static CViewRenCmd *_pvrcCurrentView = nullptr;

CViewRenCmd &renGetCurrentView(void) {
  // Built on first use: the frame's lists must exist before any command.
  static CViewRenCmd _vrcDefaultView;
  return _pvrcCurrentView != nullptr ? *_pvrcCurrentView : _vrcDefaultView;
}
CViewRenCmd *renGetCurrentViewCmd(void) { return _pvrcCurrentView; }

// Hands back the previous view, which may be null, so that nested code can put it back when it
// finishes.
CViewRenCmd *renSetCurrentView(CViewRenCmd *pvrc) {
  CViewRenCmd *pvrcOld = _pvrcCurrentView;
  _pvrcCurrentView = pvrc;
  return pvrcOld;
}

// An exposure of zero or less gives a neutral scale of 1, not black. With a factor of 0.5, an
// exposure of 300 is held to 256 and gives 128, while an exposure of 0 gives 1.
FLOAT renMakeHDROutputScale(FLOAT fExposure, FLOAT fFactor) {
  const FLOAT fClamped = std::clamp(fExposure, 0.0f, 256.0f);
  return fClamped > 0.0f ? fClamped * fFactor : 1.0f;
}

CViewRenCmd *renNewViewRenCmd(void) {
  CViewRenCmd *pvrc = renNewRenCmd<CViewRenCmd>();
  if (pvrc != nullptr) pvrc->ActivateGlobal();
  return pvrc;
}

// Folds the parent's identity in after the key, so the same key under another parent makes another
// identity. The parent must have been through Setup first, or its identity is not yet made.
ULONG renMakeViewIdentity(ULONG ulKey, const CViewRenCmd *pvrcParent) {
  ULONG ulCRC = crcFoldULONG(CRC32_INITIAL, ulKey);
  if (pvrcParent != nullptr) ulCRC = crcFoldULONG(ulCRC, pvrcParent->vrc_ulIdentity);
  return crcFinish(ulCRC);
}

// The view-record pool: records at the end (count - free .. count) are free.
// Records stay where they are while the pool grows (views hold them).
static std::vector<std::unique_ptr<SViewRecord>> _apvrViewRecords;
static INDEX _ctFreeViewRecords = 0;

SViewRecord *renTakeViewRecord(void) {
  if (_ctFreeViewRecords == 0) {
    _apvrViewRecords.push_back(std::make_unique<SViewRecord>());
    _ctFreeViewRecords = 1;
  }
  // Free records are handed out from the front of the free tail: with 5 records and 2 free, index
  // 3 goes now and index 4 next.
  SViewRecord *pvr = _apvrViewRecords[_apvrViewRecords.size() - _ctFreeViewRecords].get();
  _ctFreeViewRecords--;
  return pvr;
}

// Makes the whole pool free again without releasing memory. Pointers that views still hold stay
// readable, but their records will be handed out again, so no view may go on using its own. Only
// the item list is emptied here.
void renFreeViewRecords(void) {
  for (auto &pvr : _apvrViewRecords) pvr->vr_aulItems.PopAll();
  _ctFreeViewRecords = (INDEX)_apvrViewRecords.size();
}

// Views append to these arrays one after another, and each remembers its own stretch as a first
// index and a count.
static CStaticStackArray<SVisibleSector> _avsVisibleSectors;
static CStaticStackArray<INDEX> _aiVisibleMirrors;

CStaticStackArray<SVisibleSector> &renGetVisibleSectors(void) { return _avsVisibleSectors; }
CStaticStackArray<INDEX> &renGetVisibleMirrors(void) { return _aiVisibleMirrors; }

// Stretches remembered by views mean nothing after this.
void renFreeVisibleObjects(void) {
  _avsVisibleSectors.PopAll();
  _aiVisibleMirrors.PopAll();
}

BOOL CViewRenCmd::IsMirrorPolygonVisible(INDEX iPolygon) const {
  if (vrc_iVisible == 0) return FALSE;
  // The end is held to the array's size, because the array may have been emptied since the view
  // recorded its stretch. A first index of 4 and a count of 3 search entries 4 to 6.
  const INDEX iEnd = std::min(vrc_iFirstVisibleB + vrc_ctVisibleB, _aiVisibleMirrors.Count());
  for (INDEX i = std::max<INDEX>(vrc_iFirstVisibleB, 0); i < iEnd; i++) {
    if (_aiVisibleMirrors[i] == iPolygon) return TRUE;
  }
  return FALSE;
}

CViewRenCmd::CViewRenCmd() {
  // Shaders scale their colours as the last post-processed frame decided.
  vrc_fHDROutputScale = renGetHDROutputScale();
  vrc_avClipPlanes.SetAllocationStep(16);
  vrc_afrFogRecords.SetAllocationStep(16);
  vrc_aerEnvironmentRecords.SetAllocationStep(16);
}

CViewRenCmd::~CViewRenCmd() {}

// The viewer in the world: -(R transposed x t) of the world-to-view placement.
static Vector3f ViewerFromPlacement(const Matrix34f &m) { return mthInvertRigidMatrix(m).Translation(); }

void CViewRenCmd::Setup(const Matrix34f &mPlacement, const Matrix44f &mProjection, const CDrawPort &dp,
                        FLOAT fDepthMin, FLOAT fDepthMax, ULONG ulKey) {
  vrc_mPlacement = mPlacement;
  vrc_mProjection = mProjection;
  vrc_dpDrawPort = dp;
  vrc_fDepthMin = fDepthMin;
  vrc_fDepthMax = fDepthMax;
  vrc_bMirrored = FALSE;
  vrc_ulFlags = 0;
  // Half the horizontal field of view from the left clipping plane's normal.
  vrc_fFOVTan = mthGetHorizontalFOVTangent(mProjection);
  // A zero tangent takes a huge cotangent instead of dividing by zero.
  vrc_fFOVCotan = vrc_fFOVTan != 0.0f ? 1.0f / vrc_fFOVTan : 1e9f;
  vrc_ulIdentity = renMakeViewIdentity(ulKey, GetParentView());
  vrc_vViewerPosition = ViewerFromPlacement(mPlacement);
  vrc_afrFogRecords.PopAll();
  vrc_avClipPlanes.PopAll();
  vrc_iMainList = renNewFrameList();
  vrc_iSecondList = renNewFrameList();
  vrc_iThirdList = renNewFrameList();
  vrc_pvrRecord = renTakeViewRecord();
  // Until a visibility pass succeeds in Collect, IsMirrorPolygonVisible answers FALSE for every
  // polygon.
  vrc_iVisible = 0;
}

CRenCmdList &CViewRenCmd::GetMainList(void) { return renGetFrameList(vrc_iMainList); }
CRenCmdList &CViewRenCmd::GetSecondList(void) { return renGetFrameList(vrc_iSecondList); }
CRenCmdList &CViewRenCmd::GetThirdList(void) { return renGetFrameList(vrc_iThirdList); }

static Vector4f _avCullingPlanes[6 + VIEW_MAX_CLIP_PLANES];
static INDEX _ctCullingPlanes = 0;

// The pointer leads to the shared array, so its contents change with the next Apply or
// renSetCullingFrustum.
const Vector4f *CViewRenCmd::GetCullingPlanes(INDEX &ctPlanes) {
  ctPlanes = _ctCullingPlanes;
  return _avCullingPlanes;
}

static Vector4f PlaneToVector(const Plane4f &pl) { return Vector4f(pl.x, pl.y, pl.z, pl.w); }

// The six planes of a combined matrix: left, right, bottom, top, near, far.
static void SetFrustumPlanes(const Matrix44f &mClip) {
  _avCullingPlanes[0] = PlaneToVector(mthGetLeftPlane(mClip));
  _avCullingPlanes[1] = PlaneToVector(mthGetRightPlane(mClip));
  _avCullingPlanes[2] = PlaneToVector(mthGetBottomPlane(mClip));
  _avCullingPlanes[3] = PlaneToVector(mthGetTopPlane(mClip));
  _avCullingPlanes[4] = PlaneToVector(mthGetNearPlane(mClip));
  _avCullingPlanes[5] = PlaneToVector(mthGetFarPlane(mClip));
}

// Replaces the culling planes alone; the current view and the prepared viewer position stay as
// they were.
void renSetCullingFrustum(const Matrix44f &mProjection, const Matrix34f &mView, const Vector4f *avExtraPlanes,
                          INDEX ctExtraPlanes) {
  // Frustum planes of projection x view: they come out in world space.
  const Matrix44f mClip = mProjection * Matrix44f(mView);
  SetFrustumPlanes(mClip);
  const INDEX ctExtra = avExtraPlanes != nullptr ? std::clamp<INDEX>(ctExtraPlanes, 0, VIEW_MAX_CLIP_PLANES) : 0;
  // A view-space plane p becomes p x view in world space.
  const Matrix44f mView44(mView);
  for (INDEX i = 0; i < ctExtra; i++) {
    const Vector4f &v = avExtraPlanes[i];
    // The transposed matrix carries a plane the opposite way to points. If the view moves points
    // by -5 along z, the view plane (0, 0, 1, 0) becomes (0, 0, 1, -5), which is zero at world z =
    // 5.
    _avCullingPlanes[6 + i] = mView44.Transposed() * v;
  }
  _ctCullingPlanes = 6 + ctExtra;
}

void CViewRenCmd::Apply(void) {
  renSetCurrentView(this);
  vrc_vViewerPosition = ViewerFromPlacement(vrc_mPlacement);
  renSetPreparedViewerPosition(vrc_vViewerPosition);
  // Frustum planes of projection x placement: they come out in world space.
  const Matrix44f mClip = vrc_mProjection * Matrix44f(vrc_mPlacement);
  SetFrustumPlanes(mClip);
  const INDEX ctExtra = std::min<INDEX>(vrc_avClipPlanes.Count(), VIEW_MAX_CLIP_PLANES);
  // Copied as they are, so a view's own clip planes must already be in world space, unlike those
  // given to renSetCullingFrustum. Planes past the limit are left out.
  for (INDEX i = 0; i < ctExtra; i++) _avCullingPlanes[6 + i] = vrc_avClipPlanes[i];
  _ctCullingPlanes = 6 + ctExtra;
}

void CViewRenCmd::Execute(void) {
  CViewRenCmd *pvrcParent = GetParentView();
  // A nested view runs from within its parent's list, so the parent's scene state is closed here
  // and set up again once this view is done.
  if (pvrcParent != nullptr) pvrcParent->EndScene();
  CRenCmdList &lrc = GetMainList();
  renSortRenCmds(lrc);
  // Shaders read the view being drawn.
  CViewRenCmd *pvrcOld = renSetCurrentView(this);
  for (INDEX i = 0; i < lrc.Count(); i++) {
    // Fetched anew for each command, since the command just run may have set or changed the
    // callback.
    IRenCmdCallback *prcc = renGetFlushingCallback();
    if (prcc != nullptr) prcc->BeforeCommand(lrc[i]);
    lrc[i]->Execute();
  }
  // A flushing callback never outlives the commands of its view.
  IRenCmdCallback *prcc = renGetFlushingCallback();
  if (prcc != nullptr) prcc->AfterCommands();
  renSetFlushingCallback(nullptr);
  // The former view is current again before the parent's scene is set up.
  renSetCurrentView(pvrcOld);
  if (pvrcParent != nullptr) pvrcParent->SetupScene();
}

// The values are written out by hand, so a change to the enumeration has to be repeated here.
static constexpr SDeclEnumEntry _adeeRenderingModes[] = {
  {0, "RSM_NORMAL", "Normal"}, {1, "RSM_FLAT", "Flat"}, {2, "RSM_SHADED", "Shaded"},
  {3, "RSM_WIREFRAME", "Wireframe"}, {4, "RSM_OVERDRAW", "Overdraw"}, {5, "RSM_SURFSIZE", "Surface size"},
  {6, "RSM_SUBSURFACES", "Sub-surfaces"}, {7, "RSM_SHADERSRF", "Shaders per surface"},
  {8, "RSM_SHADERMDL", "Shaders per model"}, {9, "RSM_FULLBRIGHT", "Full bright"},
  {10, "RSM_LIGHTMAPS", "Light maps"}, {11, "RSM_LMAPSIZE", "Light-map size"}, {12, "RSM_NONE", "None"},
};
static constexpr SDeclRecord _adrViewRenCmd[] = {
  mdEnum<RenderingSettingsModes>("RenderingSettingsModes", _adeeRenderingModes),
};
MD_DECLARE_BLOCK("Engine", "Rendering/ViewRenCmd", _adrViewRenCmd);
