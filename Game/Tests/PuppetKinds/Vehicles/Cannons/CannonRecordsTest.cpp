// The cannons' records: the placed records' names, ids and defaults, the
// members' ids with their network and saving marks, and the read checks.
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Game/PuppetKinds/Vehicles/Cannons/VQ1CannonProperties.h"
#include "Game/PuppetKinds/Vehicles/Cannons/VQ1CannonRotatingEntity.h"
#include "Game/PuppetKinds/Vehicles/Cannons/VQ1CannonStaticEntity.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include <gtest/gtest.h>
#include <cmath>
#include <initializer_list>

namespace {

class CannonRecords : public GameTypesFixture {};

// Walks the members that the type's own record lists and compares identifiers, not characters. The
// cast is unchecked, so the type passed in must be a struct type. A name that isn't there gives
// nullptr, which both callers stop on before they read the member.
const CDataType_StructMember *CrFindMember(CDataType *pdt, const char *strName) {
  const CDataType_Struct *pdts = static_cast<const CDataType_Struct *>(pdt);
  for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
    if (pdts->dtst_astmMembers[i].stm_idName == IDENT(strName)) return &pdts->dtst_astmMembers[i];
  }
  return nullptr;
}

// What one member of a placed record should be called. The alias is the member's id written as
// text and is compared as text, so "1" and "01" would differ.
struct SPlacedMember {
  const char *strMember, *strAlias, *strDisplay;
};
// Checks the members it is given and says nothing of others the record may hold. ASSERT_NE returns
// from this helper alone: a missing member skips the rest of its list, and the calling test goes
// on with its next record.
void ExpectPlaced(CDataType *pdt, const char *strDisplay, std::initializer_list<SPlacedMember> apm) {
  EXPECT_STREQ(static_cast<const CDataType_Struct *>(pdt)->dtst_idDisplayName.GetName(), strDisplay);
  for (const SPlacedMember &m : apm) {
    const CDataType_StructMember *pstm = CrFindMember(pdt, m.strMember);
    ASSERT_NE(pstm, nullptr) << m.strMember;
    EXPECT_STREQ(pstm->stm_idAlias.GetName(), m.strAlias) << m.strMember;
    EXPECT_STREQ(pstm->stm_idDisplayName.GetName(), m.strDisplay) << m.strMember;
  }
}

// "s": kept equal on network clients; "n": neither saved nor copied.
struct SEntityMember {
  const char *strMember, *strAlias, *strMarks;
};
// Builds the marks found on each member as a string and compares it with the expected one, so a
// mark too many fails as surely as one too few. An empty string asks that the member has neither
// mark.
void ExpectEntity(CDataType *pdt, std::initializer_list<SEntityMember> aem) {
  for (const SEntityMember &m : aem) {
    const CDataType_StructMember *pstm = CrFindMember(pdt, m.strMember);
    ASSERT_NE(pstm, nullptr) << m.strMember;
    EXPECT_STREQ(pstm->stm_idAlias.GetName(), m.strAlias) << m.strMember;
    std::string strMarks;
    // The order is fixed, "s" before "n": a member with both marks would have to be listed as
    // "sn".
    if (pstm->FindHint("sync") != nullptr) strMarks += "s";
    if (pstm->stm_ulFlags & MDF_NOTSAVEDORCOPIED) strMarks += "n";
    EXPECT_EQ(strMarks, m.strMarks) << m.strMember;
  }
}

}  // namespace

TEST_F(CannonRecords, ThePlacedRecordsHaveTheirNamesIdsAndDefaults) {
  // Id 5 is skipped in this list, and in the static one below. The ids are not positions, so a new
  // member must not shift those that follow it.
  ExpectPlaced(mdTypeOf<CVQ1CannonRotatingProperties>(), "VQ1 cannon rotating",
               {{"ep_fHealth", "1", "Cannon Health"},
                {"ep_fFiringRangeClose", "2", "Cannon Firing Close Range"},
                {"ep_fFiringRangeFar", "3", "Cannon Firing Far Range"},
                {"ep_fWaitAfterFire", "4", "Cannon Wait After Fire"},
                {"ep_fMaxPitch", "6", "Cannon Max Pitch"},
                {"ep_fViewAngle", "7", "Cannon View Angle"},
                {"ep_fScanAngle", "8", "Cannon Scanning Angle"},
                {"ep_fRotationSpeed", "9", "Cannon Rotation Speed"},
                {"ep_bActive", "10", "Cannon Active"}});
  // Ids belong to one record type and are not shared between the two: 8 is the scanning angle on
  // the rotating cannon but the active switch here, and 4 is a shooting period here but a wait
  // after fire there.
  ExpectPlaced(mdTypeOf<CVQ1CannonStaticProperties>(), "VQ1 cannon static",
               {{"ep_fHealth", "1", "Cannon Health"},
                {"ep_fFiringRangeClose", "2", "Cannon Firing Close Range"},
                {"ep_fFiringRangeFar", "3", "Cannon Firing Far Range"},
                {"ep_fShootingPeriod", "4", "Cannon Shooting Period"},
                {"ep_fMaxPitch", "6", "Cannon Max Pitch"},
                {"ep_fViewAngle", "7", "Cannon View Angle"},
                {"ep_bActive", "8", "Cannon Active"}});
  // Made through its data type and freed with obDeleteObject, as the other objects here are.
  // Nothing is assigned or read in between, so the values seen are the ones construction leaves.
  // Angles in the placed record are in degrees.
  CVQ1CannonRotatingProperties *prp = new (mdTypeOf<CVQ1CannonRotatingProperties>()) CVQ1CannonRotatingProperties;
  EXPECT_EQ(prp->ep_fHealth, 100.0f);
  EXPECT_EQ(prp->ep_fFiringRangeClose, 50.0f);
  EXPECT_EQ(prp->ep_fFiringRangeFar, 150.0f);
  EXPECT_EQ(prp->ep_fWaitAfterFire, 3.0f);
  EXPECT_EQ(prp->ep_fMaxPitch, 20.0f);
  EXPECT_EQ(prp->ep_fViewAngle, 2.5f);
  EXPECT_EQ(prp->ep_fScanAngle, 60.0f);
  EXPECT_EQ(prp->ep_fRotationSpeed, 20.0f);
  EXPECT_TRUE(prp->ep_bActive);
  obDeleteObject(prp);
  // The two firing ranges of this record are compared in the test of values that are not finite,
  // further down.
  CVQ1CannonStaticProperties *psp = new (mdTypeOf<CVQ1CannonStaticProperties>()) CVQ1CannonStaticProperties;
  EXPECT_EQ(psp->ep_fHealth, 100.0f);
  EXPECT_EQ(psp->ep_fShootingPeriod, 5.0f);
  EXPECT_EQ(psp->ep_fMaxPitch, 20.0f);
  EXPECT_EQ(psp->ep_fViewAngle, 2.5f);
  EXPECT_TRUE(psp->ep_bActive);
  obDeleteObject(psp);
}

TEST_F(CannonRecords, TheEntitiesMembersCarryTheirIdsAndMarks) {
  // The entity's ids are a numbering of their own. On the rotating cannon the settings from 2 to
  // 10 agree with the placed record's ids, but on the static one they start at 1, so its close
  // range is 1 here and 2 in the placed record.
  ExpectEntity(mdTypeOf<CVQ1CannonRotatingEntity>(),
               {{"en_psaSpineAdjuster", "100", "n"},      {"en_fFiringRangeClose", "2", ""},
                {"en_fFiringRangeFar", "3", ""},          {"en_fWaitAfterFire", "4", ""},
                {"en_fMaxPitch", "6", "s"},               {"en_fViewAngle", "7", "s"},
                {"en_fScanAngle", "8", "s"},              {"en_fRotationSpeed", "9", "s"},
                {"en_bActive", "10", "s"},                {"en_fCurrentHeading", "11", "s"},
                {"en_fCurrentPitch", "12", "s"},          {"en_fHeadingAngularVelocity", "13", "s"},
                {"en_tmScaningStart", "14", ""},          {"en_fPitchAngularVelocity", "15", "s"},
                {"en_fDesiredPitch", "16", "s"},          {"en_vTarget", "17", ""},
                {"en_tmNextFire", "18", ""},              {"en_bScanning", "19", "s"}});
  // Marks differ between the cannons too: the maximum pitch and view angle are kept equal on
  // clients for the rotating cannon and not for the static one, while the barrel's current and
  // desired pitch are on both.
  ExpectEntity(mdTypeOf<CVQ1CannonStaticEntity>(),
               {{"en_psaSpineAdjuster", "100", "n"}, {"en_fFiringRangeClose", "1", ""},
                {"en_fFiringRangeFar", "2", ""},     {"en_fShootingPeriod", "3", ""},
                {"en_fMaxPitch", "4", ""},           {"en_fViewAngle", "5", ""},
                {"en_bActive", "6", "s"},            {"en_fCurrentPitch", "7", "s"},
                {"en_fPitchAngularVelocity", "8", "s"}, {"en_fDesiredPitch", "9", "s"},
                {"en_vTarget", "10", ""},            {"en_tmNextFire", "11", ""}});
}

TEST_F(CannonRecords, PlacedValuesThatAreNotFiniteTakeTheirDefaults) {
  // NaN fails every ordered comparison and the infinities do not, so a check that catches one kind
  // can let another through. Hence all three are tried.
  const FLOAT afBad[] = {std::nanf(""), INFINITY, -INFINITY};
  for (FLOAT fBad : afBad) {
    // New objects for each bad value, so that a member repaired in one round can't hide a failure
    // in the next.
    CVQ1CannonRotatingProperties *prp = new (mdTypeOf<CVQ1CannonRotatingProperties>()) CVQ1CannonRotatingProperties;
    // All the members are spoiled at once, which shows that each is put right without leaning on
    // another that is still good.
    for (FLOAT *pf : {&prp->ep_fHealth, &prp->ep_fFiringRangeClose, &prp->ep_fFiringRangeFar, &prp->ep_fWaitAfterFire,
                      &prp->ep_fMaxPitch, &prp->ep_fViewAngle, &prp->ep_fScanAngle, &prp->ep_fRotationSpeed}) {
      *pf = fBad;
    }
    // Called directly, with no file read before it. The values expected below are those a new
    // record starts with, so changing a default means changing both the constructed value and the
    // one put back here.
    prp->mdPostRead();
    EXPECT_EQ(prp->ep_fHealth, 100.0f);
    EXPECT_EQ(prp->ep_fFiringRangeClose, 50.0f);
    EXPECT_EQ(prp->ep_fFiringRangeFar, 150.0f);
    EXPECT_EQ(prp->ep_fWaitAfterFire, 3.0f);
    EXPECT_EQ(prp->ep_fMaxPitch, 20.0f);
    EXPECT_EQ(prp->ep_fViewAngle, 2.5f);
    EXPECT_EQ(prp->ep_fScanAngle, 60.0f);
    EXPECT_EQ(prp->ep_fRotationSpeed, 20.0f);
    obDeleteObject(prp);
    CVQ1CannonStaticProperties *psp = new (mdTypeOf<CVQ1CannonStaticProperties>()) CVQ1CannonStaticProperties;
    for (FLOAT *pf : {&psp->ep_fHealth, &psp->ep_fFiringRangeClose, &psp->ep_fFiringRangeFar,
                      &psp->ep_fShootingPeriod, &psp->ep_fMaxPitch, &psp->ep_fViewAngle}) {
      *pf = fBad;
    }
    psp->mdPostRead();
    EXPECT_EQ(psp->ep_fHealth, 100.0f);
    EXPECT_EQ(psp->ep_fFiringRangeClose, 50.0f);
    EXPECT_EQ(psp->ep_fFiringRangeFar, 150.0f);
    EXPECT_EQ(psp->ep_fShootingPeriod, 5.0f);
    EXPECT_EQ(psp->ep_fMaxPitch, 20.0f);
    EXPECT_EQ(psp->ep_fViewAngle, 2.5f);
    obDeleteObject(psp);
    // A saved barrel that is no number rests level instead of turning on.
    CVQ1CannonStaticEntity *pen = new (mdTypeOf<CVQ1CannonStaticEntity>()) CVQ1CannonStaticEntity;
    pen->en_fCurrentPitch = fBad;
    pen->en_fDesiredPitch = fBad;
    pen->en_fPitchAngularVelocity = fBad;
    // The entity was never added to a world, so this check has to manage with the entity's own
    // members.
    pen->mdPostRead();
    EXPECT_EQ(pen->en_fCurrentPitch, 0.0f);
    EXPECT_EQ(pen->en_fDesiredPitch, 0.0f);
    EXPECT_EQ(pen->en_fPitchAngularVelocity, 0.0f);
    obDeleteObject(pen);
  }
}
