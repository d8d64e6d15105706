// The turret, hovercraft, aircraft and balance joints and their templates
// as saved games and mechanism files hold them: the members' stored
// numbers, a round trip, and the active masks reading keeps.

#include "Engine/Physics/Tests/Joints/Kinds/JointKindFixture.h"
#include "Engine/Physics/Joints/Kinds/AircraftJoint.h"
#include "Engine/Physics/Joints/Kinds/BalanceJoint.h"
#include "Engine/Physics/Joints/Kinds/HovercraftJoint.h"
#include "Engine/Physics/Joints/Kinds/TurretJoint.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include <string>
#include <vector>

namespace {

template<class T> JointPtr<T> VehicleJointRoundTrip(T &jo) {
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<T>(), &jo);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  strm.SetPos_t(ec, 0);
  CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_EQ(mp.mp_pdtDataType, mdTypeOf<T>());
  return JointPtr<T>(static_cast<T *>(mp.mp_pvObject));
}

}  // namespace

class SavedVehicleJointsTest : public JointKindFixture {};

TEST_F(SavedVehicleJointsTest, EachKeepsItsStoredMemberNumbersAndDisplayNames) {
  struct SCase {
    const char *strClass;
    std::vector<std::pair<const char *, const char *>> aMembers;   // name, number (display name)
  } acase[] = {
    {"CTurretJoint",
     {{"jo_qvPosInSrc", "1"}, {"jo_qvPosInDst", "2"}, {"jo_jolAxisLimit", "3"}, {"jo_afSolution", "4"},
      {"jo_uwActiveEquation", "5"}}},
    {"CTurretJointTemplate",
     {{"jt_fLimitLo_H", "1 Limit Low H"}, {"jt_fLimitHi_H", "2 Limit High H"}, {"jt_fLimitLo_P", "3 Limit Low P"},
      {"jt_fLimitHi_P", "4 Limit High P"}}},
    {"CHovercraftJoint",
     {{"jo_qvPosInSrc", "1"}, {"jo_qvPosInDst", "2"}, {"jo_jolHeadingLimit", "3"}, {"jo_jolBankingLimit", "4"},
      {"jo_vHeadingAxis", "5"}, {"jo_vBankingAxis", "6"}, {"jo_fMaxFrontHeight", "12"},
      {"jo_fJetFrontOffset", "13"}, {"jo_fMaxRearHeight", "15"}, {"jo_fJetRearOffset", "16"},
      {"jo_fPropulsionJetVel", "9"}, {"jo_fMaxPropulsionJetForce", "10"}, {"jo_bPropulsionVelUpdated", "27"},
      {"jo_fMaxSideJetForce", "21"}, {"jo_fSideJetVel", "22"}, {"jo_bSideJetVelUpdated", "28"}, {"jo_fc", "24"},
      {"jo_fk", "25"}, {"jo_bTouchingGround", "26"}, {"jo_idCategory", "29"}, {"jo_fMaxSlopeAngle", "30"},
      {"jo_fFrontJetHitDist", "33"}, {"jo_fRearJetHitDist", "34"}, {"jo_afSolution", "35"},
      {"jo_uwActiveEquation", "36"}}},
    {"CHovercraftJointTemplate",
     {{"jt_fMaxHeightFront", "2 Front jet max height"}, {"jt_fJetFrontOffset", "3 Front jet offset"},
      {"jt_fMaxHeightRear", "5 Rear jet max height"}, {"jt_fJetRearOffset", "6 Rear jet offset"},
      {"jt_fMaxSlopeAngle", "7 Max slope angle"}}},
    {"CAircraftJoint",
     {{"jo_qvPosInSrc", "1"}, {"jo_qvPosInDst", "2"}, {"jo_jolHeadingLimit", "3"}, {"jo_jolBankingLimit", "4"},
      {"jo_jolPitchLimit", "5"}, {"jo_vHeadingAxis", "6"}, {"jo_vBankingAxis", "7"}, {"jo_vPitchAxis", "8"},
      {"jo_fUpAxisDeccelForce", "9"}, {"jo_fUpAxisAccelForce", "10"}, {"jo_fUpAxisVel", "11"},
      {"jo_fFrontAxisDeccelForce", "12"}, {"jo_fFrontAxisAccelForce", "13"}, {"jo_fFrontAxisVel", "14"},
      {"jo_vFrontAxis", "15"}, {"jo_vRightAxis", "16"}, {"jo_vUpAxis", "17"}, {"jo_fRightAxisDeccelForce", "18"},
      {"jo_fRightAxisAccelForce", "19"}, {"jo_fRightAxisVel", "20"}, {"jo_afSolution", "21"},
      {"jo_uwActiveEquation", "22"}}},
    {"CAircraftJointTemplate", {}},
    {"CBalanceJoint",
     {{"jo_qvPosInSrc", "1"}, {"jo_qvPosInDst", "2"}, {"jo_vOffset", "3"}, {"jo_qDesiredDstInSrc", "4"},
      {"jo_fMotorForce", "5"}, {"jo_fMotorVelocity", "6"}}},
    {"CBalanceJointTemplate", {{"jt_fMotorForce", "1 Motor force"}, {"jt_fMotorVelocity", "2 Motor velocity"}}},
  };
  for (const SCase &c : acase) {
    SCOPED_TRACE(c.strClass);
    const CDataType_Struct *pdts = static_cast<const CDataType_Struct *>(mdFindDataTypeByName(c.strClass));
    ASSERT_NE(pdts, nullptr);
    ASSERT_EQ(pdts->dtst_ctMembers, (INDEX)c.aMembers.size());
    for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
      const CDataType_StructMember &stm = pdts->dtst_astmMembers[i];
      EXPECT_STREQ(stm.stm_idName.GetName(), c.aMembers[i].first);
      std::string strSeen = stm.stm_idAlias.GetName();
      if (c.strClass[std::string(c.strClass).size() - 1] == 'e') {
        strSeen += std::string(" ") + stm.stm_idDisplayName.GetName();
      }
      EXPECT_EQ(strSeen, c.aMembers[i].second);
    }
  }
}

TEST_F(SavedVehicleJointsTest, SavedJointsComeBackWholeAndKeepOnlyTheirRowKinds) {
  CHovercraftJoint joHover;
  joHover.jo_idCategory = IDENT("hoverjet");
  joHover.jo_fMaxRearHeight = 2.5f;
  joHover.jo_jolHeadingLimit.jol_fDesiredPosition = 0.7f;
  joHover.jo_uwActiveEquation = 0xFFFF;
  JointPtr<CHovercraftJoint> pjoHover = VehicleJointRoundTrip(joHover);
  ASSERT_NE(pjoHover, nullptr);
  EXPECT_EQ(pjoHover->jo_idCategory, IDENT("hoverjet"));
  EXPECT_EQ(pjoHover->jo_fMaxRearHeight, 2.5f);
  EXPECT_EQ(pjoHover->jo_jolHeadingLimit.jol_fDesiredPosition, 0.7f);
  EXPECT_EQ(pjoHover->jo_uwActiveEquation, 0x013F);

  CTurretJoint joTurret;
  joTurret.jo_jolAxisLimit[1].jol_fHiStop = 0.4f;
  joTurret.jo_uwActiveEquation = 0xFFFF;
  JointPtr<CTurretJoint> pjoTurret = VehicleJointRoundTrip(joTurret);
  ASSERT_NE(pjoTurret, nullptr);
  EXPECT_EQ(pjoTurret->jo_jolAxisLimit[1].jol_fHiStop, 0.4f);
  EXPECT_EQ(pjoTurret->jo_jolAxisLimit[0].jol_fHiStop, 0.0f);
  EXPECT_EQ(pjoTurret->jo_uwActiveEquation, 0x03FF);

  CAircraftJoint joAircraft;
  joAircraft.jo_vUpAxis = Vector3f(0, 2, 0);
  joAircraft.jo_fFrontAxisAccelForce = 900.0f;
  joAircraft.jo_uwActiveEquation = 0xFFFF;
  JointPtr<CAircraftJoint> pjoAircraft = VehicleJointRoundTrip(joAircraft);
  ASSERT_NE(pjoAircraft, nullptr);
  EXPECT_EQ(pjoAircraft->jo_vUpAxis, Vector3f(0, 2, 0));
  EXPECT_EQ(pjoAircraft->jo_fFrontAxisAccelForce, 900.0f);
  EXPECT_EQ(pjoAircraft->jo_uwActiveEquation, 0x0FFF);

  CBalanceJoint joBalance;
  joBalance.jo_qDesiredDstInSrc = mthAxisAngleToQuaternion(0, 1, 0, 0.5f);
  joBalance.jo_fMotorForce = 150000.0f;
  JointPtr<CBalanceJoint> pjoBalance = VehicleJointRoundTrip(joBalance);
  ASSERT_NE(pjoBalance, nullptr);
  EXPECT_EQ(pjoBalance->jo_qDesiredDstInSrc, joBalance.jo_qDesiredDstInSrc);
  EXPECT_EQ(pjoBalance->jo_fMotorForce, 150000.0f);
}
