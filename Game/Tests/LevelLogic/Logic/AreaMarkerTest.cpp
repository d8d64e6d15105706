// The area marker: the box its placed record holds and its editor marker.
#include "Game/Tests/Rules/GameInfoSupport.h"
#include "Game/LevelLogic/Logic/VQ1AreaMarkerEntity.h"
#include "Game/LevelLogic/Logic/VQ1TouchFieldEntity.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Needs nothing beyond the base fixture. One test leads a marker by hand from creation to the loss
// of its box, the other compares the declared types with written-out lists.
class AreaMarker : public GameInfoFixture {};

TEST_F(AreaMarker, ItsRecordHoldsTheBoxAndItsMarkerStandsOnThePlacement) {
  CVQ1AreaMarkerProperties *pamp = new (mdTypeOf<CVQ1AreaMarkerProperties>()) CVQ1AreaMarkerProperties;
  EXPECT_EQ(pamp->ep_boxArea, Box3f(0, 0, 0, 10, 10, 10));
  // The box stands on the placement: it reaches from 0 to 0.5 in height, so its centre is 0.25 up.
  EXPECT_EQ(pamp->GetEditorBox(), Box3f(-0.25f, 0.0f, -0.25f, 0.25f, 0.5f, 0.25f));
  // Tilted: the marker rises along the placement's own up axis.
  const Quaternion q = mthAnglesToQuaternion(Vector3f(0.3f, 0.0f, 1.2f));
  const QuatVect qvPlaced(q, Vector3f(4, 5, 6));
  pamp->SetPlacement(qvPlaced);
  CVQ1AreaMarkerEntity *pen = new (mdTypeOf<CVQ1AreaMarkerEntity>()) CVQ1AreaMarkerEntity;
  wldAddEntity(pen);
  pen->OnCreate(pamp);
  pen->OnUpdateProperties(pamp);
  pen->OnBoot();
  CEditorPrimitiveRenderable *pre = pen->en_pre.Get();
  ASSERT_NE(pre, nullptr);
  EXPECT_EQ(pre->re_pdPrimitive.pd_prtType, PRT_BOX);
  EXPECT_EQ(pre->re_pdPrimitive.GetSize(), Vector3f(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(pre->re_colColor, 0xFFBFBFFFUL);
  EXPECT_EQ(pre->as_penOwner, pen);
  EXPECT_TRUE(pre->IsInitialized());
  // The rise of 0.25 is turned by the placement before it is added. Without a tilt the centre
  // would be at (4, 5.25, 6); here it also moves sideways, so a rise along the world's up axis
  // would not pass.
  const Vector3f vExpected = qvPlaced.v + q.Rotate(Vector3f(0.0f, 0.25f, 0.0f));
  const Vector3f vMarker = pre->GetAbsolutePlacement().v;
  EXPECT_NEAR(vMarker.x, vExpected.x, 1e-5f);
  EXPECT_NEAR(vMarker.y, vExpected.y, 1e-5f);
  EXPECT_NEAR(vMarker.z, vExpected.z, 1e-5f);
  // Once created, the entity answers with its marker's place, which is the raised centre and not
  // the placement in the record.
  EXPECT_EQ(pen->GetPlacement().v, vMarker);
  Box3f box;
  pen->GetBoundingBox(box);
  // Measured from that centre, the box reaches 0.25 to every side, unlike the editor box, which is
  // measured from the foot.
  EXPECT_EQ(box, Box3f(-0.25f, -0.25f, -0.25f, 0.25f, 0.25f, 0.25f));
  pen->SetPlacement(QuatVect(Quaternion::Identity(), Vector3f(1, 2, 3)));
  // Setting a placement moves the centre straight there; the rise is applied at creation and not
  // again.
  EXPECT_EQ(pen->GetPlacement().v, Vector3f(1, 2, 3));

  // Gone with its marker: the identity, told once per ask.
  pen->OnDelete();
  EXPECT_EQ(pen->en_pre.Get(), nullptr);
  CLogLines ll;
  EXPECT_EQ(pen->GetPlacement(), QuatVect::Identity());
  // Either the whole line with its level prefix or the bare text within a line will do.
  EXPECT_TRUE(ll.Has("INF:  VQ1 area marker entity returns invalid placement\n") ||
              ll.HasSubstring("VQ1 area marker entity returns invalid placement"));
  pen->Delete();
  obDeleteObject(pamp);
}

TEST_F(AreaMarker, TheFieldAndTheMarkerAreDeclaredWithTheirNamesAndMembersInOrder) {
  struct SClass {
    CDataType *pdt;
    const char *strDisplay;
    std::vector<std::pair<std::string, std::string>> aMembers;  // name, label
  };
  // The members are listed in the order of their declaration, so adding, renaming or moving one in
  // these classes means changing the list here as well.
  const SClass aclasses[] = {
    {mdTypeOf<CVQ1TouchFieldProperties>(), "VQ1 Touch field",
     {{"ep_pmcModel", "Model"}, {"ep_hepEnter", "Enter Target"}, {"ep_eetEnter", "Enter Event"},
      {"ep_hepExit", "Exit Target"}, {"ep_eetExit", "Exit Event"}, {"ep_bActive", "Active"},
      {"ep_bPlayersOnly", "Players only"}, {"ep_fExitCheckTime", "Exit check time"},
      {"ep_bBlockNonPlayers", "Block non-players"}}},
    {mdTypeOf<CVQ1TouchFieldEntity>(), "VQ1 Touch field",
     {{"en_pre", ""}, {"en_pmch", ""}, {"en_henEnter", ""}, {"en_eetEnter", ""}, {"en_henExit", ""},
      {"en_eetExit", ""}, {"en_bPlayersOnly", ""}, {"en_bBlockNonPlayers", ""}, {"en_aeaTouchedEntities", ""},
      {"en_iActiveTouchedEntitiesArray", ""}, {"en_bOnStepEnabled", ""}}},
    {mdTypeOf<CVQ1AreaMarkerProperties>(), "VQ1 Area marker", {{"ep_boxArea", "Area box"}}},
    {mdTypeOf<CVQ1AreaMarkerEntity>(), "VQ1 Area marker", {{"en_pre", ""}}},
  };
  for (const SClass &c : aclasses) {
    const CDataType_Struct *pdts = static_cast<const CDataType_Struct *>(c.pdt);
    SCOPED_TRACE(c.strDisplay);
    EXPECT_EQ(pdts->dtst_idDisplayName, IDENT(c.strDisplay));
    // Stops the test when the counts differ, because the loop below runs to the type's count and
    // would otherwise read past the end of the expected list.
    ASSERT_EQ(pdts->dtst_ctMembers, (INDEX)c.aMembers.size());
    for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
      EXPECT_EQ(pdts->dtst_astmMembers[i].stm_idName, IDENT(c.aMembers[i].first.c_str()));
      // An empty label means that none is expected by the list, so the declared one is not
      // compared.
      if (!c.aMembers[i].second.empty()) {
        EXPECT_EQ(pdts->dtst_astmMembers[i].stm_idDisplayName, IDENT(c.aMembers[i].second.c_str()));
      }
    }
  }
}

}  // namespace
