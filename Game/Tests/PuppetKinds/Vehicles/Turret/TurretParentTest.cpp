// A turret and what carries it: the parent its properties name, mounting on
// a parent's mechanism with the messages when either side has nothing to
// attach, the script that mounts it, and the ordered pass that visits the
// parent first even when parents go round in a loop.
#include "Game/Tests/PuppetKinds/Vehicles/Turret/TurretWorld.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Physics/Bodies/Body.h"
#include "Engine/Physics/Joints/Joint.h"
#include "Engine/Physics/Mechanisms/Mechanism.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Reflection/Variant/VariantImp.h"
#include "Engine/World/Passes/EntityIterator.h"
#include <algorithm>
#include <string>
#include <vector>

namespace {

// Notes the order in which an ordered pass visits the entities.
class CTptVisits : public CEntityIterator {
public:
  // The entities in the order they were visited, repeats included. The list does not own them.
  std::vector<CEntity *> tv_apen;
  void Visit(CEntity *pen) override { tv_apen.push_back(pen); }
  // Gives the first visit's index, or the size of the list for an entity that was not visited.
  ptrdiff_t Position(CEntity *pen) const {
    return std::find(tv_apen.begin(), tv_apen.end(), pen) - tv_apen.begin();
  }
};

class TurretParent : public TurretWorldFixture {
protected:
  // Part 0 is the root part, the one whose joint ties a turret to its parent.
  static CBody *RootBody(CPuppetEntity *pen) { return pen->en_pmch->mch_aptMechanismParts[0].mp_pboBody; }
};

TEST_F(TurretParent, ItMountsOnItsParentsRootPartOnlyWhenBothSidesCan) {
  CPwtWalkerPuppet *penCarrier = NewWalker(NewWalkerProperties(Vector3f(0, 0.5f, 0)));
  CPwtWalkerPuppet *penBare = NewWalker(NewWalkerProperties(Vector3f(4, 0.5f, 0)));
  // The walker stays a live entity, so a handle to it is valid, but it has no mechanism to mount
  // on.
  penBare->DeleteCurrentMechanism(FALSE);
  // Ids of their own, as a level hands them out.
  penCarrier->en_ulEntityID = 41;
  penBare->en_ulEntityID = 42;
  // Counts up by case, so that the messages can be told apart: the second case is turret 51 on
  // parent 42 and must log exactly those two numbers.
  ULONG ulTurretID = 50;
  ASSERT_NE(penCarrier->en_pmch, nullptr);
  const struct {
    const char *strCase;
    const char *strMechanism;
    CBaseEntity *penParent;
    BOOL bMounted;
    const char *strMessage;  // %1 the turret's id, %2 the parent's
  } aCases[] = {
    {"on a mechanism", "Default", penCarrier, TRUE, nullptr},
    {"on a parent without one", "Default", penBare, FALSE,
     "Cannot attach turret (%1) to parent (%2), parent doesn't provide a mechanism.\n"},
    {"without a root joint", "Loose", penCarrier, FALSE,
     "Cannot attach turret (%1), only turrets with valid mechanism and joint in root part can be attached to a "
     "parent entity.\n"},
  };
  FLOAT fX = 10.0f;
  for (const auto &c : aCases) {
    CCountingTurret *pen = NewTurret(NewTurretProperties(Vector3f(fX, 2, 0)), c.strMechanism);
    fX += 5.0f;
    pen->en_ulEntityID = ulTurretID++;
    // Opened after the turret is made, so the list holds only what SetParent and the calls after
    // it log.
    CLogLines ll(LL_ERROR | LL_WARNING);
    pen->SetParent(c.penParent);
    // The parent is remembered even when mounting fails; only the mechanism link below tells
    // whether the turret is attached.
    EXPECT_EQ(pen->tpe_henParent.Get(), c.penParent) << c.strCase;
    std::vector<std::string> astrExpected;
    if (c.strMessage != nullptr) {
      astrExpected.push_back(CString::PrintF(c.strMessage, pen->en_ulEntityID, c.penParent->en_ulEntityID).ConstData());
    }
    // Compares the whole list: a successful mount must log nothing and a failed one exactly one
    // message.
    EXPECT_EQ(ll.Take(), astrExpected) << c.strCase;
    CMechanism *pmchHost = pen->en_pmch->mch_hmchParentMechanism.Get();
    EXPECT_EQ(pmchHost != nullptr, c.bMounted) << c.strCase;
    if (!c.bMounted) continue;
    EXPECT_EQ(pmchHost, penCarrier->en_pmch) << c.strCase;
    CJoint *pjoRoot = pen->en_pmch->mch_aptMechanismParts[0].mp_pjoJoint;
    EXPECT_EQ(pjoRoot->jo_pboSrc, RootBody(pen)) << c.strCase;
    // The turret's root joint runs from its own root body to the parent's. The mechanism link and
    // the joint are checked separately because mounting has to set both.
    EXPECT_EQ(pjoRoot->jo_pboDst, RootBody(penCarrier)) << c.strCase;
    // Mounted once: asking again changes nothing; a rebuilt mechanism is
    // mounted again.
    pen->AttachToParent();
    EXPECT_TRUE(ll.Take().empty()) << c.strCase;
    // SetParent is not called again here. The new mechanism starts without the link, so switching
    // mechanisms must do the mounting itself.
    ASSERT_TRUE(pen->SetCurrentMechanism(IDENT("Hinges"), pen->GetCollisionCategoryName(), 0));
    EXPECT_EQ(pen->en_pmch->mch_hmchParentMechanism.Get(), penCarrier->en_pmch) << c.strCase;
    pen->SetParent(Handle<CEntity>());
    EXPECT_EQ(pen->tpe_henParent.Get(), nullptr);
  }
}

TEST_F(TurretParent, ATurretNeverMountsOnItself) {
  CCountingTurret *pen = NewTurret(NewTurretProperties(Vector3f(0, 2, 0)));
  CLogLines ll(LL_ERROR | LL_WARNING);
  pen->SetParent(pen);
  // With itself as the parent, a walk up the chain would never end; this call has to return.
  pen->OrderForIteration();
  EXPECT_TRUE(ll.Take().empty());
  EXPECT_EQ(pen->en_pmch->mch_hmchParentMechanism.Get(), nullptr);
  // The joint must have no second body, least of all the turret's own root body, which is already
  // its source.
  EXPECT_EQ(pen->en_pmch->mch_aptMechanismParts[0].mp_pjoJoint->jo_pboDst, nullptr);
}

TEST_F(TurretParent, AScriptMountsTheTurretByName) {
  CExceptionContext ecLookUp;
  CDeclaredGlobal *pdg = vmLookUpFunction(ecLookUp, "SetParent", mdTypeOf<CTurretPuppetEntity>(), FALSE);
  ASSERT_NE(pdg, nullptr);
  CDataType_Function *pdtf = vmGetFunctionType(pdg);
  ASSERT_NE(pdtf, nullptr);
  // The flag marks the function as one that works on world data, so the declaration scripts see
  // has to carry it.
  EXPECT_NE(pdtf->dt_ulFlags & DTF_WORLDDATA, 0u);
  CPwtWalkerPuppet *penCarrier = NewWalker(NewWalkerProperties(Vector3f(0, 0.5f, 0)));
  CCountingTurret *pen = NewTurret(NewTurretProperties(Vector3f(0, 2, 0)));
  CExceptionContext ec;
  CStaticStackArray<CVariant> avnt;
  // The argument is a handle tagged with the carrier's real type, not with the type SetParent
  // declares, so the call also has to accept a derived entity.
  avnt.Push() = CVariant::FromHandle(CMetaHandle(penCarrier, penCarrier->mdGetDataType()));
  // The address must fit the type given next to it, so the test's derived turret is cast to the
  // class that declares the function.
  vmGenericFunctionCall(ec, CMetaPointer(mdTypeOf<CTurretPuppetEntity>(), static_cast<CTurretPuppetEntity *>(pen)),
                        "SetParent", &avnt, TRUE);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_EQ(pen->tpe_henParent.Get(), penCarrier);
  EXPECT_EQ(pen->en_pmch->mch_hmchParentMechanism.Get(), penCarrier->en_pmch);
}

TEST_F(TurretParent, ItsPropertiesGiveItsPlacementThroughTheirParentsAndTheParent) {
  CPuppetProperties *pprCarrier = NewWalkerProperties(Vector3f(2, 0.5f, 0));
  pprCarrier->ep_qvPlacement.q = mthAnglesToQuaternion(Vector3f(MTH_PI / 2.0f, 0, 0));
  CPwtWalkerPuppet *penCarrier = NewWalker(pprCarrier);
  CTurretPuppetProperties *ppr = NewTurretProperties(Vector3f(0, 1, -3));
  ppr->ep_pepParent = pprCarrier;
  // The turret's properties name a parent by its properties, and the live entity is found through
  // them. This must be set before NewTurret, or the turret would boot without a parent.
  pprCarrier->ep_penEntity = penCarrier;
  // The carrier stands at x = 2, turned 90 degrees, so its forward -Z points along world -X. The
  // local offset of -3 in z becomes -3 in x: 2 - 3 = -1, with z at 0.
  const QuatVect qvAbsolute = ppr->GetAbsolutePlacement();
  CCountingTurret *pen = NewTurret(ppr);
  EXPECT_EQ(pen->tpe_henParent.Get(), penCarrier);
  // At this point the field holds the absolute placement from the properties, not the local offset
  // (0, 1, -3).
  EXPECT_EQ(pen->tpe_qvRelToParent.v, qvAbsolute.v);
  EXPECT_NEAR(pen->tpe_qvRelToParent.v.x, -1.0f, 1e-4f);
  EXPECT_NEAR(pen->tpe_qvRelToParent.v.z, 0.0f, 1e-4f);
  // A parent whose properties have no live entity is none.
  pprCarrier->ep_penEntity = nullptr;
  pen->tpe_henParent = nullptr;
  pen->OnUpdateProperties(ppr);
  EXPECT_EQ(pen->tpe_henParent.Get(), nullptr);
  // Unlinks the two properties again before the fixture is torn down.
  ppr->ep_pepParent = nullptr;
}

TEST_F(TurretParent, AnOrderedPassVisitsTheParentFirstAndEndsALoopOfParents) {
  // Made in the order A, B, C, the opposite of the order the pass must give. The parents are then
  // set on the field and not through SetParent, so nothing is mounted and only the ordering is
  // tested.
  CCountingTurret *penA = NewTurret(NewTurretProperties(Vector3f(0, 2, 0)));
  CCountingTurret *penB = NewTurret(NewTurretProperties(Vector3f(5, 2, 0)));
  CCountingTurret *penC = NewTurret(NewTurretProperties(Vector3f(10, 2, 0)));
  // A rides B rides C: C comes first whatever the list order.
  penA->tpe_henParent = penB;
  penB->tpe_henParent = penC;
  {
    CTptVisits tv;
    wldIterateEntitiesInOrder(tv);
    EXPECT_LT(tv.Position(penC), tv.Position(penB));
    EXPECT_LT(tv.Position(penB), tv.Position(penA));
    // Position gives the list's size for an entity not visited, so this shows that A was visited;
    // with the two checks above, B and C were too.
    EXPECT_LT(tv.Position(penA), (ptrdiff_t)tv.tv_apen.size());
  }
  // C on A closes a loop: the pass still visits each once.
  penC->tpe_henParent = penA;
  CTptVisits tv;
  wldIterateEntitiesInOrder(tv);
  // Exactly one visit rules out both a skipped turret and a repeated one. The order is not
  // checked, since a loop has no first parent.
  for (CEntity *pen : {penA, penB, penC}) EXPECT_EQ(std::count(tv.tv_apen.begin(), tv.tv_apen.end(), pen), 1);
  // Takes the loop apart before the fixture ends the world.
  for (CCountingTurret *pen : {penA, penB, penC}) pen->tpe_henParent = nullptr;
}

}  // namespace
