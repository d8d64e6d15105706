// The turret's records and answers: members, parameters and display names
// as files and editors know them, what reading repairs, what a reset
// clears, the queries a turret answers and the classes levels place.
#include "Game/Tests/PuppetKinds/Vehicles/Turret/TurretWorld.h"
#include "Game/LevelLogic/Spawning/Shooter/ShooterEntity.h"
#include "Game/Project/ProjectEntityClasses.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include <cmath>
#include <limits>
#include <string>

namespace {

// The search compares interned names in the member array of the given type. The cast takes for
// granted that pdt describes a struct, so callers pass struct types only. The result points into
// the type's own array, and a name that is not found gives nullptr, which the caller has to check
// before reading it.
const CDataType_StructMember *TrtMember(CDataType *pdt, const char *strMember) {
  const CDataType_Struct *pdts = static_cast<CDataType_Struct *>(pdt);
  for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
    if (pdts->dtst_astmMembers[i].stm_idName == IDENT(strMember)) return &pdts->dtst_astmMembers[i];
  }
  return nullptr;
}

// A turret character whose shooter was made for a weapon.
class CTrtArmedTurret : public CTurretCharacterEntity {
public:
  CDataType *mdGetDataType(void) const override;
  // The base runs first because it is what fills en_henShooter. A shooter of another class, or
  // none, is passed over quietly here, so the test that uses this class asserts the shooter
  // itself. The weapon name is set only to be gone after boot, so whatever clears it has to run
  // after this method.
  void CreateShooter(void) override {
    CTurretCharacterEntity::CreateShooter();
    if (CShooterEntity *pshe = dynamic_cast<CShooterEntity *>(en_henShooter.Get())) {
      pshe->en_idDamageInflictorWeapon = IDENT("Cannon");
    }
  }
};
CDataType *CTrtArmedTurret::mdGetDataType(void) const { return mdTypeOf<CTrtArmedTurret>(); }

// CTrtArmedTurret must name the same base here as in its C++ declaration, since lookups and
// derivation checks go by this record.
constexpr SDeclRecord _adrTurretRecordsTest[] = {
  mdStruct<CTrtArmedTurret>("CTrtArmedTurret").Base("CTurretCharacterEntity"),
};

using TurretRecords = TurretWorldFixture;

TEST_F(TurretRecords, MembersAndParametersCarryTheirIdsNamesAndDefaults) {
  const struct {
    CDataType *pdt;
    const char *strMember, *strAlias, *strDisplay;
    BOOL bSync;
  } aMembers[] = {
    {mdTypeOf<CTurretPuppetEntity>(), "tpe_fUpJointLimitEul", "1", "", FALSE},
    {mdTypeOf<CTurretPuppetEntity>(), "tpe_fDnJointLimitEul", "2", "", FALSE},
    {mdTypeOf<CTurretPuppetEntity>(), "tpe_henParent", "3", "", TRUE},
    {mdTypeOf<CTurretPuppetEntity>(), "tpe_qvRelToParent", "4", "", TRUE},
    {mdTypeOf<CTurretPuppetEntity>(), "en_bLastRotating", "", "", FALSE},
    {mdTypeOf<CTurretPuppetParams>(), "tpp_fRotationSpeed", "1", "Rotation speed", FALSE},
    {mdTypeOf<CTurretPuppetParams>(), "tpp_fGunAcceleration", "", "Gun acceleration", FALSE},
    {mdTypeOf<CTurretPuppetParams>(), "tpp_fGunDecceleration", "", "Gun deceleration", FALSE},
  };
  for (const auto &m : aMembers) {
    // A missing member ends the test at the assert, because the checks after it read through the
    // pointer. The member's name is added to each message to tell the rows apart.
    const CDataType_StructMember *pstm = TrtMember(m.pdt, m.strMember);
    ASSERT_NE(pstm, nullptr) << m.strMember;
    EXPECT_STREQ(pstm->stm_idAlias.GetName(), m.strAlias) << m.strMember;
    EXPECT_STREQ(pstm->stm_idDisplayName.GetName(), m.strDisplay) << m.strMember;
    // Only the presence of the "sync" hint is compared, not what it holds. Of the rows above, just
    // the parent handle and the placement relative to it carry one.
    EXPECT_EQ(pstm->FindHint("sync") != nullptr, m.bSync) << m.strMember;
  }
  const struct {
    const char *strType, *strBase, *strDisplay;
  } aTypes[] = {
    {"CTurretPuppetEntity", "CVehiclePuppetEntity", "Turret puppet"},
    {"CTurretCharacterEntity", "CTurretPuppetEntity", "Turret character"},
    {"CTurretPuppetProperties", "CPuppetProperties", ""},
    {"CTurretCharacterProperties", "CTurretPuppetProperties", "Turret character"},
    {"CTurretPuppetParams", "CPuppetParams", "Turret parameters"},
  };
  for (const auto &t : aTypes) {
    // Types are looked up by name and not through mdTypeOf, so renaming a class in its record
    // fails here even when the C++ code still compiles.
    CDataType *pdt = mdFindDataTypeByName(t.strType);
    ASSERT_NE(pdt, nullptr) << t.strType;
    EXPECT_TRUE(mdIsDerivedFrom(pdt, mdFindDataTypeByName(t.strBase))) << t.strType;
    EXPECT_STREQ(static_cast<CDataType_Struct *>(pdt)->dtst_idDisplayName.GetName(), t.strDisplay) << t.strType;
  }
  // The defaults are read from a newly built object that no file has touched, so they are the ones
  // a file gets for values it leaves out.
  Ptr<CTurretPuppetParams> ptpp(new (mdTypeOf<CTurretPuppetParams>()) CTurretPuppetParams);
  EXPECT_EQ(ptpp->tpp_fRotationSpeed, 180.0f);
  EXPECT_EQ(ptpp->tpp_fGunAcceleration, 400.0f);
  EXPECT_EQ(ptpp->tpp_fGunDecceleration, 400.0f);
  // Levels place both classes with the properties their names lead to.
  INDEX ctRows = 0;
  const SProjectEntityClassRow *aecr = prjGetEntityClassRows(ctRows);
  // The count keeps the loop from passing on nothing: rows of other classes are skipped, so
  // without it a table that had lost both turret rows would raise no failure.
  INDEX ctTurrets = 0;
  for (INDEX i = 0; i < ctRows; i++) {
    const std::string strEntity = aecr[i].ecr_strEntity;
    if (strEntity != "CTurretPuppetEntity" && strEntity != "CTurretCharacterEntity") continue;
    ctTurrets++;
    // The properties type is worked out from the row, and the name that comes out must belong to a
    // registered type.
    EXPECT_NE(mdFindDataTypeByName(prjGetEntityClassPropertiesType(aecr[i]).ConstData()), nullptr) << strEntity;
  }
  EXPECT_EQ(ctTurrets, 2);
}

TEST_F(TurretRecords, ReadValuesThatAreNoNumbersTakeTheirDefaults) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  Ptr<CTurretPuppetParams> ptpp(new (mdTypeOf<CTurretPuppetParams>()) CTurretPuppetParams);
  // Two values are broken in different ways and the third is an ordinary number that differs from
  // its default of 400. The repair has to change the first two and leave 12 alone, which also
  // accounts for exactly two warnings below.
  ptpp->tpp_fRotationSpeed = fNaN;
  ptpp->tpp_fGunAcceleration = -fInf;
  ptpp->tpp_fGunDecceleration = 12.0f;
  // The collector has to exist before mdPostRead runs, or the warnings of the repair would be
  // missed.
  CLogLines ll(LL_WARNING);
  ptpp->mdPostRead();
  EXPECT_EQ(ptpp->tpp_fRotationSpeed, 180.0f);
  EXPECT_EQ(ptpp->tpp_fGunAcceleration, 400.0f);
  EXPECT_EQ(ptpp->tpp_fGunDecceleration, 12.0f);
  EXPECT_EQ(ll.Take().size(), 2u);
  CCountingTurret *pen = NewTurret(NewTurretProperties(Vector3f(0, 0.5f, 0)));
  // The stops are spoiled after the turret has booted, so boot cannot overwrite them before the
  // repair is tried. They fall back to 0, unlike the parameters, which return to their tuning
  // defaults.
  pen->tpe_fUpJointLimitEul = fInf;
  pen->tpe_fDnJointLimitEul = fNaN;
  pen->mdPostRead();
  EXPECT_EQ(pen->tpe_fUpJointLimitEul, 0.0f);
  EXPECT_EQ(pen->tpe_fDnJointLimitEul, 0.0f);
}

TEST_F(TurretRecords, ItsQueriesAnswerAsAGunThatStaysInPlace) {
  CCountingTurret *pen = NewTurret(NewTurretProperties(Vector3f(0, 0.5f, 0)));
  EXPECT_FALSE(pen->ChecksThreatSounds());
  // The parameter is in degrees and the answer in radians: the default of 180 comes out as pi,
  // about 3.14. The conversion may round, hence the comparison with a tolerance.
  EXPECT_FLOAT_EQ(pen->GetLookRotationSpeed(), 180.0f * MTH_PI / 180.0f);
  EXPECT_EQ(pen->GetOwnParamsClassName(), IDENT("CTurretPuppetParams"));
  EXPECT_FALSE(pen->IsCharacter());
  // Turning the heading turns only the look, and levels it.
  const QuatVect qvBefore = pen->GetPlacement();
  // Pitch and bank start away from zero so that the levelling shows: (0.1, 0.4, 0.2) has to become
  // (1.5, 0, 0).
  pen->en_vDesiredLookDirEul = Vector3f(0.1f, 0.4f, 0.2f);
  pen->SetHeading(1.5f);
  EXPECT_EQ(pen->en_vDesiredLookDirEul, Vector3f(1.5f, 0, 0));
  EXPECT_EQ(pen->GetPlacement().q, qvBefore.q);
  // A reset forgets the stops and the turning.
  pen->SetDesiredTempoAndLookDir(Vector3f(0, 0, 0), Vector3f(1, 0.3f, 0));
  pen->LerpToDesiredVelocityAndLook();
  // These two asserts make sure there is something to forget. If the turret were not turning or
  // had no stops yet, the checks after ResetState would pass without the reset doing anything.
  ASSERT_TRUE(pen->en_bLastRotating);
  ASSERT_NE(pen->tpe_fUpJointLimitEul, 0.0f);
  pen->ResetState();
  EXPECT_FALSE(pen->en_bLastRotating);
  EXPECT_EQ(pen->tpe_fUpJointLimitEul, 0.0f);
  EXPECT_EQ(pen->tpe_fDnJointLimitEul, 0.0f);
}

TEST_F(TurretRecords, TheCharacterIsACharacterAndShotsArePutDownToNoWeapon) {
  CTrtArmedTurret *pen = NewTurret<CTrtArmedTurret>(
    NewTurretProperties<CTurretCharacterProperties>(Vector3f(0, 0.5f, 0)));
  EXPECT_TRUE(pen->IsCharacter());
  // The turret is on the "Default" mechanism, so its gun is a wheel joint and GunJoint finds it.
  EXPECT_NE(GunJoint(pen), nullptr);
  CShooterEntity *pshe = dynamic_cast<CShooterEntity *>(pen->en_henShooter.Get());
  // The assert separates a shooter that was never made from one whose weapon was cleared, and it
  // guards the access that follows.
  ASSERT_NE(pshe, nullptr);
  // CreateShooter had put "Cannon" here, so an empty name shows that the turret cleared it and not
  // that it was never set.
  EXPECT_TRUE(pshe->en_idDamageInflictorWeapon.IsEmpty());
}

}  // namespace
// The block belongs to the same "TurretTest" module as the one of the counting turret, so the
// fixture's SetUp declares both together.
MD_DECLARE_BLOCK("TurretTest", "TurretRecordsTest", _adrTurretRecordsTest);
