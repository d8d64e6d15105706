// The test buggy: its car and wheels made from the properties and held
// together by wheel joints. Reflected with the test body.

#include "Game/WorldObjects/TestBodies/TestBuggyEntity.h"
#include "Game/WorldObjects/TestBodies/TestBodyEntity.h"
#include "Game/Support/ValueRepairs.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Bodies/BodyKinds.h"
#include "Engine/Physics/Hulls/PrimitiveDesc.h"
#include "Engine/Physics/Hulls/PrimitiveHull.h"
#include "Engine/Physics/Joints/Kinds/WheelJoint.h"
#include "Engine/Reflection/Types/TypeRegistry.h"

CDataType *CTestBuggyProperties::mdGetDataType(void) const { return mdTypeOf<CTestBuggyProperties>(); }
CDataType *CTestBuggyEntity::mdGetDataType(void) const { return mdTypeOf<CTestBuggyEntity>(); }

namespace {

// Goes to gmSafeFloat with the field's name for each value checked in mdPostRead.
const char *const tbg_strProperties = "CTestBuggyProperties";
// The box drawn below the wheels' centres, for the wheels' drop and more.
constexpr FLOAT tbg_fBoxDrop = 0.3f;
// The car's box is a little smaller than the sizes given.
constexpr FLOAT tbg_fCarShrink = 0.8f;

// A body of the shape and density with its hull and coloured shape, owned
// by the entity and activated, at the placement.
CBody *TbgNewPart(CEntity *penOwner, const CPrimitiveDesc &pd, COLOR col, FLOAT fDensity, const QuatVect &qvPlacement,
                  const QuatVect &qvHullInBody) {
  // The hull is made first and carries its coloured shape as a child, so the steps below only have
  // to tie the hull to a body.
  CPrimitiveHull *phu = tbdNewShapeHull(penOwner, pd, col);
  CDynamicBody *pbo = new (mdTypeOf<CDynamicBody>()) CDynamicBody;
  pbo->as_penOwner = penOwner;
  // The mass follows from the size: the default car box is 2.4 x 0.4 x 2.4, a volume of 2.304,
  // which at density 1000 gives 2304.
  pbo->SetMass(pd, fDensity * pd.GetVolume());
  pbo->Activate();
  pbo->SetAbsolutePlacement(qvPlacement);
  // The hull is given to the body as its collision shape and also made its child. The relative
  // placement comes last because it is measured from the parent set just before.
  phu->SetBody(pbo);
  phu->SetParent(pbo);
  phu->SetRelativePlacement(qvHullInBody);
  return pbo;
}

// Children of other entities have to be detached before DeleteSubtree, which would otherwise take
// them along. The handle is cleared in the end, so a second call on it does nothing.
void TbgDeleteBody(Handle<CBody> &hbo) {
  if (CBody *pbo = hbo.Get()) {
    pbo->DetachForeignChildren();
    pbo->DeleteSubtree();
  }
  hbo = nullptr;
}

// Deleting a joint unlinks it from the bodies it still holds.
void TbgDeleteJoint(CWheelJoint *&pjo) {
  // The caller's pointer is cleared before the joint is deleted, so the entity never holds the
  // address of a deleted joint. A null pointer is left as it is.
  CWheelJoint *pjoOld = pjo;
  pjo = nullptr;
  if (pjoOld != nullptr) memDeleteTypedObject(pjoOld, pjoOld->mdGetDataType());
}

}  // namespace

// ---- properties

void CTestBuggyProperties::mdPostRead(void) {
  // The fallbacks repeat the initial values in the class declaration; a default changed there has
  // to be changed here too.
  CBaseProperties::mdPostRead();
  const char *strClass = tbg_strProperties;
  ep_fDensityWheel = gmSafeFloat(ep_fDensityWheel, 1000.0f, strClass, "ep_fDensityWheel");
  ep_fWheelRadius = gmSafeFloat(ep_fWheelRadius, 0.5f, strClass, "ep_fWheelRadius");
  ep_fWheelThickness = gmSafeFloat(ep_fWheelThickness, 0.1f, strClass, "ep_fWheelThickness");
  ep_fWheelFrontOffset = gmSafeFloat(ep_fWheelFrontOffset, 2.0f, strClass, "ep_fWheelFrontOffset");
  ep_fWheelSideOffset = gmSafeFloat(ep_fWheelSideOffset, 1.5f, strClass, "ep_fWheelSideOffset");
  ep_fDensityCar = gmSafeFloat(ep_fDensityCar, 1000.0f, strClass, "ep_fDensityCar");
  ep_fCarXSize = gmSafeFloat(ep_fCarXSize, 3.0f, strClass, "ep_fCarXSize");
  ep_fCarYSize = gmSafeFloat(ep_fCarYSize, 0.5f, strClass, "ep_fCarYSize");
  ep_fCarZSize = gmSafeFloat(ep_fCarZSize, 3.0f, strClass, "ep_fCarZSize");
}

Box3f CTestBuggyProperties::GetEditorBox(void) {
  // The offsets reach the wheels' centres, so half the thickness and a whole radius are added to
  // get to their outer faces. With the defaults that is 1.55 to each side and 2.5 to front and
  // back.
  const FLOAT fX = ep_fWheelThickness * 0.5f + ep_fWheelSideOffset;
  const FLOAT fZ = ep_fWheelRadius + ep_fWheelFrontOffset;
  return Box3f(-fX, -(ep_fWheelRadius + tbg_fBoxDrop), -fZ, fX, ep_fCarYSize * 0.5f, fZ);
}

// ---- life cycle

CTestBuggyEntity::~CTestBuggyEntity() { DeleteParts(); }

// Does nothing beyond the base call when the properties are of another class or a car body already
// exists, so a repeated call makes no second set of parts.
void CTestBuggyEntity::OnCreate(CEntityProperties *pep) {
  CBaseEntity::OnCreate(pep);
  CTestBuggyProperties *ptbp = dynamic_cast<CTestBuggyProperties *>(pep);
  if (ptbp == nullptr || en_pboCarBody.Get() != nullptr) return;
  SetUp(ptbp);
}

// Builds the wheels, then the car, and joins them last, because JoinWheels needs the bodies on
// both ends of a joint to exist and to stand at their final placements.
void CTestBuggyEntity::SetUp(CTestBuggyProperties *ptbp) {
  const QuatVect qvAbsolute = ptbp->GetAbsolutePlacement();
  const FLOAT fRadius = ptbp->ep_fWheelRadius;
  // The cylinder takes diameters across and its height along Y: a radius of 0.5 and a thickness of
  // 0.1 give 1.0 x 0.1 x 1.0.
  const CPrimitiveDesc pdWheel(PRT_CYLINDER, 2.0f * fRadius, ptbp->ep_fWheelThickness, 2.0f * fRadius);
  const CPrimitiveDesc pdCar(PRT_BOX, tbg_fCarShrink * ptbp->ep_fCarXSize, tbg_fCarShrink * ptbp->ep_fCarYSize,
                             tbg_fCarShrink * ptbp->ep_fCarZSize);
  const FLOAT fSide = ptbp->ep_fWheelSideOffset, fFront = ptbp->ep_fWheelFrontOffset;
  // Centres in the car's own frame; with the defaults wheel 0 sits at (-1.5, -0.6, 2.0). The order
  // must match the handles, the colours and the joints, which are all picked by the same index.
  const Vector3f avWheels[4] = {
    Vector3f(-fSide, -TBG_WHEEL_DROP, fFront), Vector3f(fSide, -TBG_WHEEL_DROP, fFront),
    Vector3f(-fSide, -TBG_WHEEL_DROP, -fFront), Vector3f(fSide, -TBG_WHEEL_DROP, -fFront)};
  // The cylinder's axis (its Y) across the car.
  const QuatVect qvAcross(mthAnglesToQuaternion(Vector3f(0, 0, MTH_PI * 0.5f)), Vector3f(0, 0, 0));
  Handle<CBody> *aphboWheels[4] = {&en_pboWheel0, &en_pboWheel1, &en_pboWheel2, &en_pboWheel3};
  for (INDEX i = 0; i < 4; i++) {
    // The offset is applied inside the buggy's placement, so a turned buggy gets its wheels turned
    // with it. The wheel's body keeps the car's orientation; only its hull gets the quarter turn
    // of qvAcross.
    const QuatVect qvWheel = qvAbsolute * QuatVect(Quaternion::Identity(), avWheels[i]);
    *aphboWheels[i] =
      TbgNewPart(this, pdWheel, tbg_acolWheelColors[i], ptbp->ep_fDensityWheel, qvWheel, qvAcross);
  }
  en_pboCarBody = TbgNewPart(this, pdCar, ptbp->ep_colCarColor, ptbp->ep_fDensityCar, qvAbsolute, QuatVect::Identity());
  JoinWheels();
}

// Fills only the empty joint slots, so it can be called any number of times: from SetUp, at boot
// and after a restore. Without a car body it makes no joints.
void CTestBuggyEntity::JoinWheels(void) {
  CBody *pboCar = en_pboCarBody.Get();
  if (pboCar == nullptr) return;
  CWheelJoint **appjoJoints[4] = {&en_pjoWJoint0, &en_pjoWJoint1, &en_pjoWJoint2, &en_pjoWJoint3};
  for (INDEX i = 0; i < 4; i++) {
    CBody *pboWheel = GetWheel(i);
    // A wheel that is gone is passed over, and a joint already there is kept, as replacing the
    // pointer would lose the owned joint.
    if (pboWheel == nullptr || *appjoJoints[i] != nullptr) continue;
    CWheelJoint *pjo = new (mdTypeOf<CWheelJoint>()) CWheelJoint;
    // The wheel is the joint's source: it steers about the car's vertical
    // and rolls about its own axle.
    pjo->Attach(this, pboWheel, pboCar, pboWheel->GetAbsolutePlacement());
    *appjoJoints[i] = pjo;
  }
}

// For a buggy built by SetUp the slots are already filled and this adds nothing; one that was read
// has its bodies but null joint pointers.
void CTestBuggyEntity::OnBoot(void) {
  CBaseEntity::OnBoot();
  JoinWheels();
}

// Boot and restore may come in either order, since whichever runs first fills the slots and the
// other finds them taken.
void CTestBuggyEntity::OnAfterRestore(void) {
  CBaseEntity::OnAfterRestore();
  JoinWheels();
}

// Runs from OnDelete and again from the destructor. The first run leaves the handles empty and the
// joint pointers null, so the second finds nothing to delete.
void CTestBuggyEntity::DeleteParts(void) {
  for (Handle<CBody> *phbo : {&en_pboWheel0, &en_pboWheel1, &en_pboWheel2, &en_pboWheel3, &en_pboCarBody}) {
    TbgDeleteBody(*phbo);
  }
  for (CWheelJoint **ppjo : {&en_pjoWJoint0, &en_pjoWJoint1, &en_pjoWJoint2, &en_pjoWJoint3}) TbgDeleteJoint(*ppjo);
}

// The parts go before the base class does its own clean-up, the reverse of the order in OnCreate.
void CTestBuggyEntity::OnDelete(void) {
  DeleteParts();
  CBaseEntity::OnDelete();
}

// Null when the car body is gone.
CAspect *CTestBuggyEntity::GetAspect(const IDENT &) { return en_pboCarBody.Get(); }

// The car comes before the wheels, and empty handles are skipped, so a position in the container
// does not tell the wheel's number.
void CTestBuggyEntity::CollectAspects(CDynamicContainer<CAspect> &caAspects) {
  CBaseEntity::CollectAspects(caAspects);
  for (const Handle<CBody> *phbo : {&en_pboCarBody, &en_pboWheel0, &en_pboWheel1, &en_pboWheel2, &en_pboWheel3}) {
    if (CBody *pbo = phbo->Get()) caAspects.Add(pbo);
  }
}

// Null means either an index outside 0 to 3 or a wheel that is gone; callers have to check for it,
// as JoinWheels does.
CBody *CTestBuggyEntity::GetWheel(INDEX iWheel) const {
  const Handle<CBody> *const aphbo[4] = {&en_pboWheel0, &en_pboWheel1, &en_pboWheel2, &en_pboWheel3};
  return iWheel >= 0 && iWheel < 4 ? aphbo[iWheel]->Get() : nullptr;
}

// Also null for a valid index while the wheel has not been joined.
CWheelJoint *CTestBuggyEntity::GetWheelJoint(INDEX iWheel) const {
  CWheelJoint *const apjo[4] = {en_pjoWJoint0, en_pjoWJoint1, en_pjoWJoint2, en_pjoWJoint3};
  return iWheel >= 0 && iWheel < 4 ? apjo[iWheel] : nullptr;
}
