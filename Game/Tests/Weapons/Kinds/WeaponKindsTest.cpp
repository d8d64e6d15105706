// The table of the weapon kinds: their classes, indices, threat ranges and
// identifiers, the creation records by index, and the bullet parameters of
// the shooter weapons with what reading does with values they cannot use.
#include "Game/Weapons/Kinds/WeaponKinds.h"
#include "Game/Weapons/Kinds/BrovikBombWeapon.h"
#include "Game/Weapons/Kinds/CannonWeapon.h"
#include "Game/Weapons/Kinds/ChainsawWeapon.h"
#include "Game/Weapons/Kinds/FlamerWeapon.h"
#include "Game/Weapons/Kinds/GrenadeLauncherWeapon.h"
#include "Game/Weapons/Kinds/KnifeWeapon.h"
#include "Game/Weapons/Kinds/LaserWeapon.h"
#include "Game/Weapons/Kinds/RocketLauncherWeapon.h"
#include "Game/Weapons/Kinds/Shooters/ColtWeapon.h"
#include "Game/Weapons/Kinds/Shooters/DoubleShotgunWeapon.h"
#include "Game/Weapons/Kinds/Shooters/MiniGunWeapon.h"
#include "Game/Weapons/Kinds/Shooters/SingleShotgunWeapon.h"
#include "Game/Weapons/Kinds/Shooters/SniperWeapon.h"
#include "Game/Weapons/Kinds/Shooters/TommyGunWeapon.h"
#include "Game/Weapons/Params/WeaponParamsChecks.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Fuzz/FuzzReadObject.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include <limits>
#include <string>

namespace {

// One table row per weapon kind drives the checks: class names are put together from the row's
// short name and looked up in the type registry, and an entity or creation record is made,
// compared with the row and deleted. Further tests look at the shooter weapons' parameters alone,
// first their defaults and reflected members, then what comes back after bad values are written to
// bytes and read again. The fixture clears the memory of reported repairs around each test, on
// which the counts of warnings depend.
class WeaponKinds : public GameTypesFixture {
protected:
  void SetUp(void) override {
    GameTypesFixture::SetUp();
    mdDeclareModuleBlocks("Input");
    wpnForgetParamsRepairReports();
  }
  void TearDown(void) override { wpnForgetParamsRepairReports(); }

  // Writes the record as a file would hold it and reads a new one from those bytes. The returned
  // pointer holds the new object, and it is null if the read fails, so callers assert on it first.
  template<class T> Ptr<T> WriteAndRead(T *pt) {
    const std::string str = filFuzzObjectBytes(mdTypeOf<T>(), pt);
    EXPECT_FALSE(str.empty());
    return Ptr<T>(filFuzzReadObject<T>(reinterpret_cast<const uint8_t *>(str.data()), str.size()));
  }
};

struct SKindRow {
  const char *kr_strName;  // "Colt": CColtWeaponEntity, CColtWeaponParams ...
  // The index the entity must carry, also used to ask for the creation record and the inflictor
  // identifier.
  WeaponIndex kr_wi;
  FLOAT kr_fThreatRange;
  BOOL kr_bScatter;  // the parameters are bullet parameters
  // The name under which the weapon's damage is reported. The entity's class identifier is a
  // different one: the short name followed by "Weapon".
  const char *kr_strIdentifier;
  // Makes an entity of the kind, so that a loop over the rows can create each class without naming
  // it.
  CBaseWeaponEntity *(*kr_pfNew)(void);
};

// Builds the entity outside any world. The caller owns it and gives it back with obDeleteObject.
template<class T> CBaseWeaponEntity *NewKind(void) { return memNewTypedObject<T>(mdTypeOf<T>()); }

// The double Colt has no row, because it shares the Colt's classes and identifier; the tests check
// it separately after their loops. A new kind needs a row here to be covered.
const SKindRow _akrKinds[] = {
  {"Knife", WI_KNIFE, 0.0f, FALSE, "Knife", &NewKind<CKnifeWeaponEntity>},
  {"Chainsaw", WI_CHAINSAW, 0.0f, FALSE, "Chainsaw", &NewKind<CChainsawWeaponEntity>},
  {"Colt", WI_COLT, 40.0f, TRUE, "Colt", &NewKind<CColtWeaponEntity>},
  {"SingleShotgun", WI_SINGLE_SHOTGUN, 60.0f, TRUE, "SingleShotgun", &NewKind<CSingleShotgunWeaponEntity>},
  {"DoubleShotgun", WI_DOUBLE_SHOTGUN, 70.0f, TRUE, "DoubleShotgun", &NewKind<CDoubleShotgunWeaponEntity>},
  {"TommyGun", WI_TOMMY_GUN, 50.0f, TRUE, "TommyGun", &NewKind<CTommyGunWeaponEntity>},
  {"MiniGun", WI_MINI_GUN, 60.0f, TRUE, "MiniGun", &NewKind<CMiniGunWeaponEntity>},
  {"RocketLauncher", WI_ROCKET_LAUNCHER, 20.0f, FALSE, "RocketLauncher", &NewKind<CRocketLauncherWeaponEntity>},
  {"GrenadeLauncher", WI_GRENADE_LAUNCHER, 10.0f, FALSE, "GrenadeLauncher", &NewKind<CGrenadeLauncherWeaponEntity>},
  {"Flamer", WI_FLAMER, 30.0f, FALSE, "Flamer", &NewKind<CFlamerWeaponEntity>},
  {"Laser", WI_LASER, 20.0f, FALSE, "Laser", &NewKind<CLaserWeaponEntity>},
  {"Sniper", WI_SNIPER, 50.0f, TRUE, "Sniper", &NewKind<CSniperWeaponEntity>},
  {"Cannon", WI_CANNON, 30.0f, FALSE, "Cannon", &NewKind<CCannonWeaponEntity>},
  {"BrovikBomb", WI_BROVIK_BOMB, 0.0f, FALSE, "BrovikBomb", &NewKind<CBrovikBombWeaponEntity>},
};

CDataType *KindType(const SKindRow &kr, const char *strSuffix) {
  // For the Colt row, "WeaponParams" gives "CColtWeaponParams". The lookup goes by name, so it
  // also shows that the class is registered under it; an unknown name gives null.
  return mdFindDataTypeByName((std::string("C") + kr.kr_strName + strSuffix).c_str());
}

TEST_F(WeaponKinds, EachKindHasItsFourClassesIndexThreatRangeAndIdentifier) {
  for (const SKindRow &kr : _akrKinds) {
    CDataType *pdtEntity = KindType(kr, "WeaponEntity");
    CDataType *pdtParams = KindType(kr, "WeaponParams");
    CDataType *pdtProperties = KindType(kr, "WeaponProperties");
    CDataType *pdtRendering = KindType(kr, "WeaponRenderingParams");
    // Fatal, because the casts and member reads below need all four types.
    ASSERT_TRUE(pdtEntity && pdtParams && pdtProperties && pdtRendering) << kr.kr_strName;
    EXPECT_TRUE(mdIsDerivedFrom(pdtEntity, mdTypeOf<CBaseWeaponEntity>())) << kr.kr_strName;
    // The direct base is compared, not just some ancestor: kinds that fire bullets derive from the
    // scatter parameters, the others straight from the base parameters.
    CDataType *pdtParamsBase = kr.kr_bScatter ? mdTypeOf<CBaseScatterWeaponParams>() : mdTypeOf<CBaseWeaponParams>();
    EXPECT_EQ(static_cast<CDataType_Struct *>(pdtParams)->GetBaseStruct(), pdtParamsBase) << kr.kr_strName;
    EXPECT_EQ(static_cast<CDataType_Struct *>(pdtProperties)->GetBaseStruct(), mdTypeOf<CBaseWeaponProperties>());
    EXPECT_EQ(static_cast<CDataType_Struct *>(pdtRendering)->GetBaseStruct(), mdTypeOf<CBaseWeaponRenderingParams>());
    // The records of every kind are laid out as the base record.
    EXPECT_EQ(static_cast<CDataType_Struct *>(pdtProperties)->dtst_ctMembers, 0) << kr.kr_strName;
    EXPECT_EQ(static_cast<CDataType_Struct *>(pdtRendering)->dtst_ctMembers, 0) << kr.kr_strName;
    // With no members of its own and the same size, a kind's record can be handled as the base
    // record. A member added to one kind fails here.
    EXPECT_EQ(pdtProperties->GetMemorySize(), mdTypeOf<CBaseWeaponProperties>()->GetMemorySize()) << kr.kr_strName;

    CBaseWeaponEntity *pen = kr.kr_pfNew();
    // Compares the type the object reports with the one found by name, so a class that forgot its
    // own mdGetDataType and answers as its base is noticed.
    EXPECT_EQ(pen->mdGetDataType(), pdtEntity) << kr.kr_strName;
    EXPECT_EQ(pen->en_wiWeaponIndex, kr.kr_wi) << kr.kr_strName;
    EXPECT_EQ(pen->en_fThreatSoundRange, kr.kr_fThreatRange) << kr.kr_strName;
    EXPECT_STREQ(pen->GetClassIdentifier().GetName(), (std::string(kr.kr_strName) + "Weapon").c_str());
    obDeleteObject(pen);
    EXPECT_STREQ(wpnGetDamageInflictorIdentifier(kr.kr_wi).GetName(), kr.kr_strIdentifier) << kr.kr_strName;
  }
  // Two Colts are still Colts to whoever records the damage.
  EXPECT_STREQ(wpnGetDamageInflictorIdentifier(WI_DOUBLE_COLT).GetName(), "Colt");
  EXPECT_TRUE(wpnGetDamageInflictorIdentifier(WI_NONE).IsEmpty());
  // 15 is the first index past the kinds, and it must give an empty identifier just as no weapon
  // does.
  EXPECT_TRUE(wpnGetDamageInflictorIdentifier((WeaponIndex)15).IsEmpty());
}

TEST_F(WeaponKinds, TheCreationRecordOfAnIndexIsItsKindsAndTheDoubleColtsIsTheColts) {
  for (const SKindRow &kr : _akrKinds) {
    // Each call makes a new record that belongs to the caller, hence the deletion at the end of
    // the loop.
    CBaseWeaponProperties *pbwp = wpnCreateWeaponProperties(kr.kr_wi);
    ASSERT_NE(pbwp, nullptr) << kr.kr_strName;
    EXPECT_EQ(pbwp->mdGetDataType(), KindType(kr, "WeaponProperties")) << kr.kr_strName;
    obDeleteObject(pbwp);
  }
  CBaseWeaponProperties *pbwpDouble = wpnCreateWeaponProperties(WI_DOUBLE_COLT);
  ASSERT_NE(pbwpDouble, nullptr);
  // There is no record class for the double Colt; its index leads to the Colt's.
  EXPECT_EQ(pbwpDouble->mdGetDataType(), mdTypeOf<CColtWeaponProperties>());
  obDeleteObject(pbwpDouble);
  // Tries both sides of the range, next to its ends and far away, because an index used unchecked
  // to pick from a table would read outside it.
  for (const INDEX i : {-1, 15, 16, 1000, -400}) EXPECT_EQ(wpnCreateWeaponProperties((WeaponIndex)i), nullptr) << i;
}

TEST_F(WeaponKinds, TheShooterWeaponsParametersStartAtTheirDefaults) {
  // The base record comes first, so that the rows below show which values a kind changes: the
  // velocity, for example, goes from 30 to 130 for the Colt and to 100 for the shotguns.
  Ptr<CBaseScatterWeaponParams> pbswp(new (mdTypeOf<CBaseScatterWeaponParams>()) CBaseScatterWeaponParams);
  EXPECT_EQ(pbswp->bswp_btBulletType, BT_PHYSICAL);
  EXPECT_EQ(pbswp->bswp_fScatterDistance, 1.0f);
  EXPECT_EQ(pbswp->bswp_vPatternStretch, Vector2f(1.0f, 1.0f));
  EXPECT_EQ(pbswp->bswp_fBulletVelocity, 30.0f);
  EXPECT_EQ(pbswp->bswp_fBulletRange, 100.0f);
  EXPECT_EQ(pbswp->bswp_fTracerProbability, 0.1f);
  EXPECT_EQ(pbswp->bswp_fBulletImpulse, -1.0f);
  EXPECT_EQ(pbswp->bswp_fBulletImpulseUpRatio, -1.0f);
  EXPECT_EQ(pbswp->bswp_fUpEnergyMultiplier, 1.0f);

  Ptr<CColtWeaponParams> pcwp(new (mdTypeOf<CColtWeaponParams>()) CColtWeaponParams);
  Ptr<CSingleShotgunWeaponParams> paswp(new (mdTypeOf<CSingleShotgunWeaponParams>()) CSingleShotgunWeaponParams);
  Ptr<CDoubleShotgunWeaponParams> pdswp(new (mdTypeOf<CDoubleShotgunWeaponParams>()) CDoubleShotgunWeaponParams);
  // The damage is for one bullet. A single shotgun shot that hits with all 7 deals 70, a double
  // one with 14 deals 140.
  EXPECT_EQ(pcwp->cwp_slBulletDamage, 5);
  EXPECT_EQ(paswp->aswp_ctBullets, 7);
  EXPECT_EQ(paswp->aswp_slBulletDamage, 10);
  EXPECT_EQ(pdswp->dswp_ctBullets, 14);
  EXPECT_EQ(pdswp->dswp_slBulletDamage, 10);
  // Each row: the record, bullet type, scatter distance, radius min and
  // max, velocity, range, shots to reload, minimum recoil.
  const struct {
    // Held as the shared base type, so one loop can check the three kinds; the records stay owned
    // by the pointers above.
    const CBaseScatterWeaponParams *pbswp;
    EBulletType bt;
    // In the order scatter distance, radius min, radius max, velocity, range. The single shotgun's
    // 0.7 is thus its largest scatter radius at a distance of 10 m.
    FLOAT afValues[6];
    INDEX ctFiresToReload;
    FLOAT fMinRecoil;
  } aCases[] = {
    {pcwp.Get(), BT_RAY_STATIC_TRAIL, {10, 0, 0, 130, 100}, 0, 0.0f},
    {paswp.Get(), BT_PHYSICAL, {10, 0, 0.7f, 100, 100}, 0, 1.0f},
    {pdswp.Get(), BT_PHYSICAL, {10, 0, 1.0f, 100, 100}, 0, 1.3f},
  };
  for (const auto &c : aCases) {
    // The name comes from the object's real type, so a failure tells which of the three rows it
    // belongs to.
    const char *strClass = c.pbswp->mdGetDataType()->GetNameText();
    EXPECT_EQ(c.pbswp->bswp_btBulletType, c.bt) << strClass;
    EXPECT_EQ(c.pbswp->bswp_fScatterDistance, c.afValues[0]) << strClass;
    EXPECT_EQ(c.pbswp->bswp_fScatterRadiusMin, c.afValues[1]) << strClass;
    EXPECT_EQ(c.pbswp->bswp_fScatterRadiusMax, c.afValues[2]) << strClass;
    EXPECT_EQ(c.pbswp->bswp_fBulletVelocity, c.afValues[3]) << strClass;
    EXPECT_EQ(c.pbswp->bswp_fBulletRange, c.afValues[4]) << strClass;
    EXPECT_EQ(c.pbswp->bwp_ctFiresToReload, c.ctFiresToReload) << strClass;
    EXPECT_EQ(c.pbswp->bwp_fMinRecoilDuration, c.fMinRecoil) << strClass;
  }
}

TEST_F(WeaponKinds, TheFilesSeeTheBulletMembersInOrderWithTheirLabels) {
  // The order is part of the check: a member that is moved, renamed or given another label fails,
  // even if the record still holds the same data.
  const char *astrMembers[][2] = {
    {"bswp_btBulletType", "Bullet type"},
    {"bswp_fScatterDistance", "Scatter distance"},
    {"bswp_fScatterRadiusMin", "Scatter radius min"},
    {"bswp_fScatterRadiusMax", "Scatter radius max"},
    {"bswp_vPatternStretch", "Pattern stretch"},
    {"bswp_fBulletVelocity", "Bullet velocity"},
    {"bswp_fBulletRange", "Bullet range"},
    {"bswp_fTracerProbability", "Tracer probability"},
    {"bswp_fBulletImpulse", "Bullet force impulse override"},
    {"bswp_fBulletImpulseUpRatio", "Bullet force lift ratio override"},
    {"bswp_fUpEnergyMultiplier", "Bullet up energy multiplier"},
  };
  const CDataType_Struct *pdts = static_cast<const CDataType_Struct *>(mdTypeOf<CBaseScatterWeaponParams>());
  // Fatal, and the same number bounds the loop, so neither the table nor the reflected members are
  // read past their end.
  ASSERT_EQ(pdts->dtst_ctMembers, 11);
  for (INDEX i = 0; i < 11; i++) {
    EXPECT_STREQ(pdts->dtst_astmMembers[i].stm_idName.GetName(), astrMembers[i][0]);
    EXPECT_STREQ(pdts->dtst_astmMembers[i].stm_idDisplayName.GetName(), astrMembers[i][1]);
  }
  // The kinds' own members, and the single shotgun's names in scripts.
  const struct {
    CDataType *pdt;
    // A list and not a fixed array, as the Colt has one member of its own and the shotguns two.
    std::vector<std::pair<std::string, std::string>> amembers;
  } aKinds[] = {
    {mdTypeOf<CColtWeaponParams>(), {{"cwp_slBulletDamage", "Bullet damage"}}},
    {mdTypeOf<CSingleShotgunWeaponParams>(), {{"aswp_ctBullets", "Bullets"}, {"aswp_slBulletDamage", "Bullet damage"}}},
    {mdTypeOf<CDoubleShotgunWeaponParams>(), {{"dswp_ctBullets", "Bullets"}, {"dswp_slBulletDamage", "Bullet damage"}}},
  };
  for (const auto &k : aKinds) {
    const CDataType_Struct *pdtsKind = static_cast<const CDataType_Struct *>(k.pdt);
    ASSERT_EQ(pdtsKind->dtst_ctMembers, (INDEX)k.amembers.size());
    for (INDEX i = 0; i < pdtsKind->dtst_ctMembers; i++) {
      EXPECT_EQ(pdtsKind->dtst_astmMembers[i].stm_idName.GetName(), k.amembers[i].first);
      EXPECT_EQ(pdtsKind->dtst_astmMembers[i].stm_idDisplayName.GetName(), k.amembers[i].second);
    }
  }
  // Scripts that still use the former names must reach the present single shotgun classes, so
  // these names have to stay registered.
  EXPECT_EQ(mdFindDataTypeByFormerName(IDENT("SAutoShotgunWeaponParams")), mdTypeOf<CSingleShotgunWeaponParams>());
  EXPECT_EQ(mdFindDataTypeByFormerName(IDENT("SAutoShotgunWeaponProperties")),
            mdTypeOf<CSingleShotgunWeaponProperties>());
  EXPECT_EQ(mdFindDataTypeByFormerName(IDENT("SAutoShotgunWeaponRenderingParams")),
            mdTypeOf<CSingleShotgunWeaponRenderingParams>());
}

TEST_F(WeaponKinds, BulletValuesTheWeaponCannotUseTakeTheirKindsDefaultsReportedOnce) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  Ptr<CColtWeaponParams> pcwp(new (mdTypeOf<CColtWeaponParams>()) CColtWeaponParams);
  // Outside the enumeration. Such a type does not go back to the Colt's own default, the static
  // trail, but becomes BT_RAY_NO_TRAIL, as the reads below expect.
  pcwp->bswp_btBulletType = (EBulletType)9;
  pcwp->bswp_fBulletVelocity = fNaN;
  // Only x is bad. The repair works on each component, so y must keep its 2.
  pcwp->bswp_vPatternStretch = Vector2f(fInf, 2.0f);
  // Valid but not the default of 100, so it shows that good members of a damaged record are left
  // alone.
  pcwp->bswp_fBulletRange = 55.0f;
  Ptr<CSingleShotgunWeaponParams> paswp(new (mdTypeOf<CSingleShotgunWeaponParams>()) CSingleShotgunWeaponParams);
  paswp->bswp_btBulletType = (EBulletType)-1;
  // A negative count becomes 0 and not the default of 7, so the weapon fires no bullets where the
  // number makes no sense.
  paswp->aswp_ctBullets = -3;
  paswp->bwp_fMinRecoilDuration = -fInf;
  paswp->bswp_fScatterRadiusMax = fNaN;
  Ptr<CDoubleShotgunWeaponParams> pdswp(new (mdTypeOf<CDoubleShotgunWeaponParams>()) CDoubleShotgunWeaponParams);
  // A valid type other than the shotgun's default. It must survive the read and cause no warning.
  pdswp->bswp_btBulletType = BT_ELECTRICITY;
  pdswp->dswp_ctBullets = -1;
  CLogLines ll(LL_WARNING);
  // The second pass reads the same bytes again: the values must be repaired as before, but nothing
  // more may be logged.
  for (INDEX iRead = 0; iRead < 2; iRead++) {
    Ptr<CColtWeaponParams> pcwpRead = WriteAndRead(pcwp.Get());
    ASSERT_NE(pcwpRead.Get(), nullptr);
    EXPECT_EQ(pcwpRead->bswp_btBulletType, BT_RAY_NO_TRAIL);
    EXPECT_EQ(pcwpRead->bswp_fBulletVelocity, 130.0f);
    EXPECT_EQ(pcwpRead->bswp_vPatternStretch, Vector2f(1.0f, 2.0f));
    EXPECT_EQ(pcwpRead->bswp_fBulletRange, 55.0f);
    Ptr<CSingleShotgunWeaponParams> paswpRead = WriteAndRead(paswp.Get());
    ASSERT_NE(paswpRead.Get(), nullptr);
    EXPECT_EQ(paswpRead->bswp_btBulletType, BT_RAY_NO_TRAIL);
    EXPECT_EQ(paswpRead->aswp_ctBullets, 0);
    // The single shotgun's own minimum recoil; the double one's default would be 1.3.
    EXPECT_EQ(paswpRead->bwp_fMinRecoilDuration, 1.0f);
    EXPECT_EQ(paswpRead->bswp_fScatterRadiusMax, 0.7f);
    Ptr<CDoubleShotgunWeaponParams> pdswpRead = WriteAndRead(pdswp.Get());
    ASSERT_NE(pdswpRead.Get(), nullptr);
    EXPECT_EQ(pdswpRead->bswp_btBulletType, BT_ELECTRICITY);
    EXPECT_EQ(pdswpRead->dswp_ctBullets, 0);
  }
  // One row for each expected warning. A vector is reported by its component, so the pattern
  // stretch appears with ".x".
  const char *astrReported[][2] = {
    {"bswp_btBulletType", "CColtWeaponParams"},
    {"bswp_fBulletVelocity", "CColtWeaponParams"},
    {"bswp_vPatternStretch.x", "CColtWeaponParams"},
    {"bswp_btBulletType", "CSingleShotgunWeaponParams"},
    {"aswp_ctBullets", "CSingleShotgunWeaponParams"},
    {"bwp_fMinRecoilDuration", "CSingleShotgunWeaponParams"},
    {"bswp_fScatterRadiusMax", "CSingleShotgunWeaponParams"},
    {"dswp_ctBullets", "CDoubleShotgunWeaponParams"},
  };
  for (const auto &astr : astrReported) {
    // The end of the searched text, " in ", closes the class name, so a longer name that starts
    // the same is not counted.
    EXPECT_EQ(ll.Count(LL_WARNING, std::string("Member ") + astr[0] + " of " + astr[1] + " in "), 1)
      << astr[0] << " " << astr[1];
  }
  // Three for the Colt, four for the single shotgun and one for the double make 8. The total also
  // catches warnings about members that were valid.
  EXPECT_EQ(ll.Lines().size(), 8u);
}

}  // namespace
