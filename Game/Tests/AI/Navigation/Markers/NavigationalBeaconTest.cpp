// Navigational beacons: the box that places them, the world info's list of
// them, and the two script methods that switch them on.

#include "Game/Tests/AI/Navigation/Markers/MarkerTestSupport.h"
#include "Game/Tests/Rules/WorldInfoSupport.h"
#include "Game/AI/Navigation/Markers/NavigationalBeaconEntity.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Reflection/Declare/DeclareThunk.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include <vector>

namespace {

// Exercises beacons together with the world info that lists them. SetUp creates the world info,
// and tests call CollectNavigationalBeacons after making their beacons, because SetCurrentBeacon
// switches off only the beacons in that list. AddBeacon switches one beacon on and leaves the rest
// alone. The active flag on each beacon is the state these calls share, and CountActive sums it.
// Placement lives in the beacon's box, so it is lost when the box is deleted.
class NavigationalBeacon : public WorldInfoFixture {
protected:
  CMarkerPropertiesList nb_mpl;
  CWitWorldInfo *nb_pwie = nullptr;

  void SetUp(void) override {
    WorldInfoFixture::SetUp();
    nb_pwie = NewWorldInfo();
  }
  void TearDown(void) override {
    nb_mpl.DeleteWithEntitiesOf(ecf_pwo);
    WorldInfoFixture::TearDown();
  }
  CNavigationalBeaconEntity *NewBeacon(BOOL bDirectionOnly = FALSE, const QuatVect &qv = QuatVect::Identity()) {
    CNavigationalBeaconProperties *pnbp = nb_mpl.New<CNavigationalBeaconProperties>(qv);
    // Set before the entity is made, since the entity copies the flag from the record while it is
    // being created.
    pnbp->ep_bDirectionOnly = bDirectionOnly;
    return mtsMake<CNavigationalBeaconEntity>(pnbp);
  }
  // Counts over the test's own vector and not the world info's list, so a beacon missing from the
  // list is still counted.
  static INDEX CountActive(const std::vector<CNavigationalBeaconEntity *> &apen) {
    INDEX ct = 0;
    for (const CNavigationalBeaconEntity *pen : apen) ct += pen->en_bActive ? 1 : 0;
    return ct;
  }
};

}  // namespace

TEST_F(NavigationalBeacon, TheClassesShowTheirNamesAndTheirScriptSideNames) {
  mtsExpectNames("CNavigationalBeaconProperties", "Navigational beacon", "SNavigationalBeaconProperties",
                 {{"ep_bDirectionOnly", "Direction only"}});
  mtsExpectNames("CNavigationalBeaconEntity", "Navigation beacon", "SNavigationalBeaconEntity",
                 {{"en_hre", ""}, {"en_bDirectionOnly", ""}, {"en_bActive", ""}});
}

TEST_F(NavigationalBeacon, ABeaconStandsAsAYellowBoxStartsOffAndIsSeenFromAnywhere) {
  const QuatVect qv(Quaternion::Identity(), Vector3f(5, 2, -9));
  CNavigationalBeaconEntity *pen = NewBeacon(TRUE, qv);
  CEditorPrimitiveRenderable *pepr = pen->en_hre.Get();
  ASSERT_NE(pepr, nullptr);
  EXPECT_EQ(pepr->re_pdPrimitive.pd_prtType, 1);
  EXPECT_EQ(pepr->re_pdPrimitive.GetSize(), Vector3f(1, 1, 1));
  // Full red and green without blue, at full alpha, gives yellow.
  EXPECT_EQ(pepr->re_colColor, 0xFFFFFF00UL);
  EXPECT_EQ(pepr->as_penOwner, pen);
  EXPECT_EQ(pen->GetPlacement().v, qv.v);
  EXPECT_TRUE(pen->en_bDirectionOnly);
  EXPECT_FALSE(pen->en_bActive);
  EXPECT_EQ(pen->GetNetBehavior(), NEB_STATIC);
  // Close to the largest finite FLOAT, about 3.4e38, so no ordinary distance exceeds it.
  EXPECT_EQ(pen->GetRelevantDistance(), 3e38f);
  // A beacon created again starts off again.
  pen->AddBeacon();
  // Creation without properties resets both flags. Direction only was TRUE from the record and
  // active was TRUE from AddBeacon, so neither check below passes by chance.
  pen->OnCreate(nullptr);
  EXPECT_FALSE(pen->en_bActive);
  EXPECT_FALSE(pen->en_bDirectionOnly);

  // Its box goes with it; then it says its placement is invalid.
  const Handle<CEditorPrimitiveRenderable> hre = pen->en_hre;
  // The handle outlives the box and then reads as null, which a raw pointer could not show.
  pen->OnDelete();
  EXPECT_EQ(hre.Get(), nullptr);
  // Capture has to start before GetPlacement is called, as the message is logged during that call.
  CLogLines ll(LL_INFO);
  const QuatVect qvAfter = pen->GetPlacement();
  EXPECT_TRUE(ll.Has("Navigational beacon entity returns invalid placement\n"));
  EXPECT_EQ(qvAfter.v, Vector3f(0, 0, 0));
  EXPECT_EQ(qvAfter.q, Quaternion::Identity());
}

TEST_F(NavigationalBeacon, SetCurrentBeaconLeavesExactlyOneOnAndAddBeaconKeepsTheOthers) {
  std::vector<CNavigationalBeaconEntity *> apen = {NewBeacon(), NewBeacon(), NewBeacon()};
  // Without this gathering SetCurrentBeacon would have no beacons to switch off, and the counts of
  // 1 below would not hold.
  nb_pwie->CollectNavigationalBeacons();
  ASSERT_EQ(nb_pwie->en_cenNavBeacons.Count(), 3);
  apen[0]->AddBeacon();
  apen[2]->AddBeacon();
  EXPECT_EQ(CountActive(apen), 2);
  EXPECT_TRUE(apen[0]->en_bActive);
  // Beacons 0 and 2 are on and 1 is off, so the call must both clear two others and switch on its
  // own: the count goes from 2 to 1.
  apen[1]->SetCurrentBeacon();
  EXPECT_EQ(CountActive(apen), 1);
  EXPECT_TRUE(apen[1]->en_bActive);
  // Repeating the call on the current beacon must leave it on. If it cleared the list after
  // setting its own flag, the count would be 0.
  apen[1]->SetCurrentBeacon();
  EXPECT_EQ(CountActive(apen), 1);
  apen[0]->AddBeacon();
  EXPECT_EQ(CountActive(apen), 2);
  EXPECT_TRUE(apen[1]->en_bActive);

  // As scripts call them: on a beacon, and on an object of another class,
  // which changes no beacon.
  mdMethodObjectCall<&CNavigationalBeaconEntity::SetCurrentBeacon>(apen[2], apen[2]->mdGetDataType());
  // Beacons 0 and 1 were on before the scripted call, so 1 shows that it cleared them just as the
  // direct call does.
  EXPECT_EQ(CountActive(apen), 1);
  EXPECT_TRUE(apen[2]->en_bActive);
  // The world info is an entity but no beacon. Both methods must notice that from the object they
  // are given and not touch it as a beacon; beacon 2 stays the only active one.
  mdMethodObjectCall<&CNavigationalBeaconEntity::AddBeacon>(nb_pwie, nb_pwie->mdGetDataType());
  mdMethodObjectCall<&CNavigationalBeaconEntity::SetCurrentBeacon>(nb_pwie, nb_pwie->mdGetDataType());
  EXPECT_EQ(CountActive(apen), 1);
  EXPECT_TRUE(apen[2]->en_bActive);
}

TEST_F(NavigationalBeacon, LevelScriptsMayCallBothMethods) {
  // A method without the world flag is refused to a level's script.
  for (const char *strName : {"AddBeacon", "SetCurrentBeacon"}) {
    CExceptionContext ec;
    CDeclaredGlobal *pdg = vmLookUpFunction(ec, strName, mdTypeOf<CNavigationalBeaconEntity>(), FALSE);
    ASSERT_NE(pdg, nullptr) << strName;
    CDataType_Function *pdtf = vmGetFunctionType(pdg);
    ASSERT_NE(pdtf, nullptr) << strName;
    // Tests the one bit, so other flags on the function type do not matter.
    EXPECT_NE(pdtf->dt_ulFlags & DTF_WORLDDATA, 0UL) << strName;
  }
}

TEST_F(NavigationalBeacon, ACopyStandsWhereTheBeaconStands) {
  // A world's file and the simulation's copy of a world carry beacons placed
  // without properties: the box goes with the beacon, or it stands nowhere.
  const QuatVect qv(Quaternion::Identity(), Vector3f(-1.5f, 1.5f, -4));
  CNavigationalBeaconEntity *pen = NewBeacon(FALSE, qv);
  // Nothing places the copy after this, so a position equal to the original's shows that the
  // duplicated box carried it over.
  const CMetaPointer mp = mdDuplicateObject(CMetaPointer(), mdTypeOf<CNavigationalBeaconEntity>(), pen);
  ASSERT_TRUE(mp.IsValid());
  CNavigationalBeaconEntity *penCopy = static_cast<CNavigationalBeaconEntity *>(mp.mp_pvObject);
  ASSERT_NE(penCopy->en_hre.Get(), nullptr);
  // Two beacons sharing one box would move together, and deleting either would take the other's
  // placement.
  EXPECT_NE(penCopy->en_hre.Get(), pen->en_hre.Get());
  EXPECT_EQ(penCopy->GetPlacement().v, qv.v);
  // The copy belongs to the test, which therefore deletes it by the returned type and address.
  mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
}

TEST_F(NavigationalBeacon, TheListHoldsTheBeaconsOfTheLastGatheringWhileTheyExist) {
  CNavigationalBeaconEntity *penA = NewBeacon();
  nb_pwie->CollectNavigationalBeacons();
  CNavigationalBeaconEntity *penLate = NewBeacon();
  // The list is a snapshot: a beacon made after the gathering is not added by its creation.
  ASSERT_EQ(nb_pwie->en_cenNavBeacons.Count(), 1);
  EXPECT_EQ(nb_pwie->en_cenNavBeacons[0], penA);
  // Until the next gathering the late beacon is not switched off with the
  // listed ones.
  penLate->AddBeacon();
  // The list holds A alone at this point, so two beacons end up active: A and the late one.
  penA->SetCurrentBeacon();
  EXPECT_TRUE(penLate->en_bActive);
  nb_pwie->CollectNavigationalBeacons();
  ASSERT_EQ(nb_pwie->en_cenNavBeacons.Count(), 2);
  // The second gathering replaces the list instead of adding to it: A is there once, followed by
  // the later beacon.
  EXPECT_EQ(nb_pwie->en_cenNavBeacons[1], penLate);
  penA->SetCurrentBeacon();
  EXPECT_FALSE(penLate->en_bActive);
  // A deleted beacon leaves the list.
  penA->Delete();
  ASSERT_EQ(nb_pwie->en_cenNavBeacons.Count(), 1);
  // The remaining beacon moves from index 1 to 0, so an index into this list must not be kept
  // across a deletion.
  EXPECT_EQ(nb_pwie->en_cenNavBeacons[0], penLate);
  // Walks the list after a deletion, which would fail if a dead entry had stayed in it.
  penLate->SetCurrentBeacon();
  EXPECT_TRUE(penLate->en_bActive);
}
