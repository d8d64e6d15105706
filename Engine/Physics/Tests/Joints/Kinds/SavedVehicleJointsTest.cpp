// The turret, hovercraft, aircraft and balance joints and their templates
// as saved games and mechanism files hold them: the members' stored
// numbers, a round trip, and the active masks reading keeps.

#include "Engine/Physics/Tests/Joints/Kinds/JointKindFixture.h"
#include "Engine/Physics/Joints/Kinds/AircraftJoint.h"
#include "Engine/Physics/Joints/Kinds/BalanceJoint.h"
#include "Engine/Physics/Joints/Kinds/HovercraftJoint.h"
#include "Engine/Physics/Joints/Kinds/TurretJoint.h"
#include "Engine/Physics/Tests/Joints/Kinds/SavedJointSupport.h"

// Checks four vehicle joints and their templates against the form they are saved in. The first
// test compares the reflected members with fixed lists of numbers and, for three templates, of
// display names. The second fills joints on the stack, sends them through a metadata file in
// memory and compares the copies. Three of those joints are saved with all sixteen mask bits set,
// so the bits that come back are exactly the ones reading keeps.
class SavedVehicleJointsTest : public JointKindFixture {};

TEST_F(SavedVehicleJointsTest, EachKeepsItsStoredMemberNumbersAndDisplayNames) {
  // jo_jolAxisLimit is an array with one limit per axis, yet it is a single member under the
  // single number 3.
  jkfExpectStoredMembers("CTurretJoint", {{"jo_qvPosInSrc", 1}, {"jo_qvPosInDst", 2}, {"jo_jolAxisLimit", 3},
                                          {"jo_afSolution", 4}, {"jo_uwActiveEquation", 5}});
  jkfExpectStoredMembers("CTurretJointTemplate",
                         {{"jt_fLimitLo_H", 1}, {"jt_fLimitHi_H", 2}, {"jt_fLimitLo_P", 3}, {"jt_fLimitHi_P", 4}});
  // Numbers neither follow the declaration order nor run without gaps: 12 stands before 9, and 7,
  // 8 and 11 are not used. The gaps are part of the saved form. Renumbering to close them would
  // make the number in an existing record name another member or none.
  jkfExpectStoredMembers(
    "CHovercraftJoint",
    {{"jo_qvPosInSrc", 1}, {"jo_qvPosInDst", 2}, {"jo_jolHeadingLimit", 3}, {"jo_jolBankingLimit", 4},
     {"jo_vHeadingAxis", 5}, {"jo_vBankingAxis", 6}, {"jo_fMaxFrontHeight", 12}, {"jo_fJetFrontOffset", 13},
     {"jo_fMaxRearHeight", 15}, {"jo_fJetRearOffset", 16}, {"jo_fPropulsionJetVel", 9},
     {"jo_fMaxPropulsionJetForce", 10}, {"jo_bPropulsionVelUpdated", 27}, {"jo_fMaxSideJetForce", 21},
     {"jo_fSideJetVel", 22}, {"jo_bSideJetVelUpdated", 28}, {"jo_fc", 24}, {"jo_fk", 25}, {"jo_bTouchingGround", 26},
     {"jo_idCategory", 29}, {"jo_fMaxSlopeAngle", 30}, {"jo_fFrontJetHitDist", 33}, {"jo_fRearJetHitDist", 34},
     {"jo_afSolution", 35}, {"jo_uwActiveEquation", 36}});
  jkfExpectStoredMembers("CHovercraftJointTemplate", {{"jt_fMaxHeightFront", 2}, {"jt_fJetFrontOffset", 3},
                                                      {"jt_fMaxHeightRear", 5}, {"jt_fJetRearOffset", 6},
                                                      {"jt_fMaxSlopeAngle", 7}});
  jkfExpectStoredMembers(
    "CAircraftJoint",
    {{"jo_qvPosInSrc", 1}, {"jo_qvPosInDst", 2}, {"jo_jolHeadingLimit", 3}, {"jo_jolBankingLimit", 4},
     {"jo_jolPitchLimit", 5}, {"jo_vHeadingAxis", 6}, {"jo_vBankingAxis", 7}, {"jo_vPitchAxis", 8},
     {"jo_fUpAxisDeccelForce", 9}, {"jo_fUpAxisAccelForce", 10}, {"jo_fUpAxisVel", 11},
     {"jo_fFrontAxisDeccelForce", 12}, {"jo_fFrontAxisAccelForce", 13}, {"jo_fFrontAxisVel", 14},
     {"jo_vFrontAxis", 15}, {"jo_vRightAxis", 16}, {"jo_vUpAxis", 17}, {"jo_fRightAxisDeccelForce", 18},
     {"jo_fRightAxisAccelForce", 19}, {"jo_fRightAxisVel", 20}, {"jo_afSolution", 21}, {"jo_uwActiveEquation", 22}});
  // The empty list is a check too: the class must declare no members, so the first one added fails
  // here until it is listed with its number.
  jkfExpectStoredMembers("CAircraftJointTemplate", {});
  // This joint has neither jo_afSolution nor jo_uwActiveEquation, which is why the round trip
  // below checks no mask for it.
  jkfExpectStoredMembers("CBalanceJoint", {{"jo_qvPosInSrc", 1}, {"jo_qvPosInDst", 2}, {"jo_vOffset", 3},
                                           {"jo_qDesiredDstInSrc", 4}, {"jo_fMotorForce", 5}, {"jo_fMotorVelocity", 6}});
  jkfExpectStoredMembers("CBalanceJointTemplate", {{"jt_fMotorForce", 1}, {"jt_fMotorVelocity", 2}});

  // The editors show the templates' members by these names.
  const std::pair<const char *, std::vector<const char *>> aDisplay[] = {
    {"CTurretJointTemplate", {"Limit Low H", "Limit High H", "Limit Low P", "Limit High P"}},
    {"CHovercraftJointTemplate",
     {"Front jet max height", "Front jet offset", "Rear jet max height", "Rear jet offset", "Max slope angle"}},
    {"CBalanceJointTemplate", {"Motor force", "Motor velocity"}},
  };
  for (const auto &[strClass, astrNames] : aDisplay) {
    SCOPED_TRACE(strClass);
    // The cast is unchecked, so the names listed above must belong to structs. A null from a
    // failed lookup stays null through it and is caught on the next line.
    const CDataType_Struct *pdts = static_cast<const CDataType_Struct *>(mdFindDataTypeByName(strClass));
    ASSERT_NE(pdts, nullptr);
    // The counts must match before the loop, which indexes astrNames by the class's own member
    // count. A failed ASSERT leaves the whole test, so the classes after it go unchecked.
    ASSERT_EQ(pdts->dtst_ctMembers, (INDEX)astrNames.size());
    for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
      EXPECT_STREQ(pdts->dtst_astmMembers[i].stm_idDisplayName.GetName(), astrNames[i]);
    }
  }
}

TEST_F(SavedVehicleJointsTest, SavedJointsComeBackWholeAndKeepOnlyTheirRowKinds) {
  CHovercraftJoint joHover;
  joHover.jo_idCategory = IDENT("hoverjet");
  joHover.jo_fMaxRearHeight = 2.5f;
  joHover.jo_jolHeadingLimit.jol_fDesiredPosition = 0.7f;
  joHover.jo_uwActiveEquation = 0xFFFF;
  JointPtr<CHovercraftJoint> pjoHover = jkfSavedRoundTrip(joHover);
  ASSERT_NE(pjoHover, nullptr);
  EXPECT_EQ(pjoHover->jo_idCategory, IDENT("hoverjet"));
  EXPECT_EQ(pjoHover->jo_fMaxRearHeight, 2.5f);
  EXPECT_EQ(pjoHover->jo_jolHeadingLimit.jol_fDesiredPosition, 0.7f);
  // 0x013F is bits 0 to 5 and bit 8. Bits 6 and 7 are dropped, so the hovercraft's row kinds are
  // not one unbroken run and a mask built from their count, 0x7F for seven, would be wrong.
  EXPECT_EQ(pjoHover->jo_uwActiveEquation, 0x013F);

  CTurretJoint joTurret;
  // Only the second axis is set. The first must still read 0, which shows that the array's
  // elements are stored apart.
  joTurret.jo_jolAxisLimit[1].jol_fHiStop = 0.4f;
  joTurret.jo_uwActiveEquation = 0xFFFF;
  JointPtr<CTurretJoint> pjoTurret = jkfSavedRoundTrip(joTurret);
  ASSERT_NE(pjoTurret, nullptr);
  EXPECT_EQ(pjoTurret->jo_jolAxisLimit[1].jol_fHiStop, 0.4f);
  EXPECT_EQ(pjoTurret->jo_jolAxisLimit[0].jol_fHiStop, 0.0f);
  // Ten row kinds, bits 0 to 9; the aircraft below keeps twelve, bits 0 to 11.
  EXPECT_EQ(pjoTurret->jo_uwActiveEquation, 0x03FF);

  CAircraftJoint joAircraft;
  // An axis of length 2 must come back with that length, as reading does not normalize it.
  joAircraft.jo_vUpAxis = Vector3f(0, 2, 0);
  joAircraft.jo_fFrontAxisAccelForce = 900.0f;
  joAircraft.jo_uwActiveEquation = 0xFFFF;
  JointPtr<CAircraftJoint> pjoAircraft = jkfSavedRoundTrip(joAircraft);
  ASSERT_NE(pjoAircraft, nullptr);
  EXPECT_EQ(pjoAircraft->jo_vUpAxis, Vector3f(0, 2, 0));
  EXPECT_EQ(pjoAircraft->jo_fFrontAxisAccelForce, 900.0f);
  EXPECT_EQ(pjoAircraft->jo_uwActiveEquation, 0x0FFF);

  CBalanceJoint joBalance;
  joBalance.jo_qDesiredDstInSrc = mthAxisAngleToQuaternion(0, 1, 0, 0.5f);
  joBalance.jo_fMotorForce = 150000.0f;
  JointPtr<CBalanceJoint> pjoBalance = jkfSavedRoundTrip(joBalance);
  ASSERT_NE(pjoBalance, nullptr);
  EXPECT_EQ(pjoBalance->jo_qDesiredDstInSrc, joBalance.jo_qDesiredDstInSrc);
  EXPECT_EQ(pjoBalance->jo_fMotorForce, 150000.0f);
}
