/*
 * Turns the addon's parameters into a hiding spot registered with the world for one placed model.
 * CreateData scales a copy of the parameters by the model's stretch, fills in the spot and
 * registers it; the data then owns the spot until Remove or the destructor unregisters and deletes
 * it. The editor marker and pick test scale the sizes by the same rule in ScaledShape, so a change
 * to the scaling has to be made in both places.
 */
#include "Engine/Model/Addons/HidingSpotModelAddon.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Graphics/GfxEnums.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include <cmath>

CDataType *CHidingSpotModelAddonData::mdGetDataType(void) const { return mdTypeOf<CHidingSpotModelAddonData>(); }
CDataType *CHidingSpotModelAddon::mdGetDataType(void) const { return mdTypeOf<CHidingSpotModelAddon>(); }

// Each type leaves one size unused: a column has no length, a ledge no height, and any other type
// no length. For the boxes HS_FIXED_SIZE fills the gap, so a default spot 2 wide and 3 high is a
// box of 2 by 3 by HS_FIXED_SIZE.
CPrimitiveDesc mdlHidingSpotShape(HidingSpotType hst, FLOAT fWidth, FLOAT fHeight, FLOAT fLength) {
  switch (hst) {
    case HST_COLUMN: return CPrimitiveDesc(PRT_CYLINDER, fWidth, fHeight, fWidth);
    case HST_LEDGE: return CPrimitiveDesc(PRT_BOX, fWidth, HS_FIXED_SIZE, fLength);
    default: return CPrimitiveDesc(PRT_BOX, fWidth, fHeight, HS_FIXED_SIZE);
  }
}

// After an explicit Remove the pointer is null, so the spot is not deleted twice.
CHidingSpotModelAddonData::~CHidingSpotModelAddonData() { Remove(); }

void CHidingSpotModelAddonData::Remove(void) {
  if (m_phsHidingSpot == nullptr) return;
  CHidingSpot *phs = m_phsHidingSpot;
  // Cleared before the spot is taken down, so a call that comes back here meanwhile returns at
  // once.
  m_phsHidingSpot = nullptr;
  // Must come before the deletion, so that the world lets go of the spot while it still exists.
  phs->UnregisterFromWorld();
  obDeleteObject(phs);
}

// The spot's shape for a model of that stretch (sizes are kept positive:
// a mirrored model is cover all the same).
static CPrimitiveDesc ScaledShape(const CHidingSpotParams &hsp, const Vector3f &vStretch) {
  const FLOAT fX = std::fabs(vStretch.x);
  const FLOAT fY = std::fabs(vStretch.y);
  // Length follows the x stretch, as width does; z is not used. Sizes of 1 wide, 2 high and 4 long
  // under a stretch of (-2, 1.5, 3) become 2, 3 and 8.
  return mdlHidingSpotShape(hsp.hsp_hstHidingSpotType, hsp.hsp_fWidth * fX, hsp.hsp_fHeight * fY,
                            hsp.hsp_fLength * fX);
}

void CHidingSpotModelAddon::RenderInEditor(const Matrix34f &mModel, const Vector3f &vModelStretch) {
  const COLOR colSpot = 0xFFFF7FFFUL;
  const CPrimitiveDesc pd = ScaledShape(m_hspHidingSpotParams, vModelStretch);
  // The upper corner serves as the half size, which relies on the box being centred on the origin.
  const Vector3f vHalf = pd.GetBoundingBox().Max();
  SAddonMarkerShape ams[4];
  ams[0].ams_pd = pd;
  ams[0].ams_col = colSpot;
  // Where the spot faces: a bar out of its front (-z), and one up its top.
  const FLOAT fBar = 0.05f;
  ams[1].ams_pd = CPrimitiveDesc(PRT_BOX, fBar, fBar, 0.5f);
  ams[1].ams_col = colSpot;
  // Half the bar's length of 0.5 is added to the half depth, so the bar starts at the front face.
  // With a half depth of 0.5 its centre lies at -0.75 and it reaches from -0.5 to -1.
  ams[1].ams_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(0, 0, -vHalf.z - 0.25f));
  ams[2].ams_pd = CPrimitiveDesc(PRT_BOX, fBar, 0.5f, fBar);
  ams[2].ams_col = colSpot;
  ams[2].ams_qvPlacement = QuatVect(Quaternion::Identity(), Vector3f(0, vHalf.y + 0.25f, 0));
  // The cone stays at the addon's origin; like the bars, it has a fixed size that ignores the
  // stretch.
  ams[3].ams_pd = CPrimitiveDesc(PRT_CONE, 0.5f, 0.25f, 0.5f);
  ams[3].ams_col = 0xFF7FFFFFUL;
  RenderMarkerShapes(mModel, vModelStretch, GFU_BT_OPAQUE, ams, 4);
}

BOOL CHidingSpotModelAddon::HitTest(const Vector3f &vOrigin, const Vector3f &vDirection,
                                    const Vector3f &vModelStretch) {
  // Only the spot's own shape can be picked; the bars and the cone are drawn but not tested.
  SAddonMarkerShape ams;
  ams.ams_pd = ScaledShape(m_hspHidingSpotParams, vModelStretch);
  return HitTestMarkerShapes(vOrigin, vDirection, vModelStretch, &ams, 1);
}

Box3f CHidingSpotModelAddon::GetLocalBox(void) const {
  const CHidingSpotParams &hsp = m_hspHidingSpotParams;
  // Uses the sizes as configured, without the model's stretch.
  return mdlHidingSpotShape(hsp.hsp_hstHidingSpotType, hsp.hsp_fWidth, hsp.hsp_fHeight, hsp.hsp_fLength)
    .GetBoundingBox();
}

void CHidingSpotModelAddon::mdPostRead(void) {
  HidingSpotType &hst = m_hspHidingSpotParams.hsp_hstHidingSpotType;
  // The reference writes the checked type back into the parameters, so later code works with the
  // checked value.
  hst = aiCheckHidingSpotType(hst);
}

CBaseModelAddonData *CHidingSpotModelAddon::CreateData(CModelRenderable *pmr) {
  if (CODEGUARD_CHECK(pmr == nullptr)) return nullptr;
  const QuatVect qvAbs = GetAbsolutePlacement(pmr);
  const Vector3f vStretch = pmr->GetStretch();
  const FLOAT fX = std::fabs(vStretch.x);
  const FLOAT fY = std::fabs(vStretch.y);
  const FLOAT fZ = std::fabs(vStretch.z);

  CHidingSpotModelAddonData *phsmad = new (mdTypeOf<CHidingSpotModelAddonData>()) CHidingSpotModelAddonData;
  CHidingSpot *phs = new (mdTypeOf<CHidingSpot>()) CHidingSpot;
  // Scaling a copy leaves the addon's own parameters as configured for the next model.
  CHidingSpotParams hspScaled = m_hspHidingSpotParams;
  hspScaled.hsp_fWidth *= fX;
  hspScaled.hsp_fHeight *= fY;
  hspScaled.hsp_fLength *= fX;
  phs->SetFromParams(qvAbs, hspScaled);
  phsmad->m_phsHidingSpot = phs;
  // Registered only once its placement and sizes are set.
  phs->RegisterWithWorld();

  // Width and length both took the x stretch, so a different z stretch is ignored. This check and
  // the next only warn; the spot is already in place.
  if (fX != fZ) {
    conWarning("Hiding spot model addon %1 is added to a model which has different stretch for x and z axes! "
               "Using only x stretch component.\n",
               CString::FromObjectAddress(phsmad, "CHidingSpotModelAddonData"));
  }
  const Vector3f vUp = qvAbs.q.Rotate(Vector3f(0, 1, 0));
  // Rotation about the vertical axis leaves this difference at zero, so only pitch and banking
  // count. The limit on its squared length equals a length of 0.001, a tilt of roughly 0.06
  // degrees.
  const Vector3f vOff = vUp - Vector3f(0, 1, 0);
  if (fX != fY && Dot(vOff, vOff) > 0.000001f) {
    conWarning("Hiding spot model addon %1 uses different stretch values for x (and z) and y axes so no pitch and "
               "banking may be applied to it.\n",
               CString::FromObjectAddress(phsmad, "CHidingSpotModelAddonData"));
  }
  return phsmad;
}

static constexpr SDeclMember _admHidingSpotModelAddon[] = {
  MD_MEMBER(CHidingSpotModelAddon, m_hspHidingSpotParams, "CHidingSpotParams").Alias("1")
    .Display("Hiding spot params"),
};
// The ownership flag agrees with Remove, which deletes the spot.
static constexpr SDeclMember _admHidingSpotModelAddonData[] = {
  MD_MEMBER(CHidingSpotModelAddonData, m_phsHidingSpot, mdByIndex(0)).Alias("1").Flags(MDF_OWNS),
};
// Index 1 is the method record for mdPostRead in the table below; this link attaches it to the
// addon's type.
static constexpr SDeclTypeLink _adtlHidingSpotModelAddonMethods[] = {mdByIndex(1)};
static constexpr SDeclRecord _adrHidingSpotModelAddon[] = {
  mdPointerType(0, "CHidingSpot*", "CHidingSpot"),
  MD_METHOD(1, CHidingSpotModelAddon, mdPostRead, "void"),
  mdStruct<CHidingSpotModelAddon>("CHidingSpotModelAddon").Base("CBaseModelAddon").Format(3).Members(_admHidingSpotModelAddon)
    .Methods(_adtlHidingSpotModelAddonMethods),
  mdStruct<CHidingSpotModelAddonData>("CHidingSpotModelAddonData").Base("CBaseModelAddonData").Format(1)
    .Members(_admHidingSpotModelAddonData),
};
MD_DECLARE_BLOCK("Engine", "Model/Addons/HidingSpotModelAddon", _adrHidingSpotModelAddon);
