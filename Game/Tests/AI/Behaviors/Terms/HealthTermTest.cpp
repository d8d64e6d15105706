// The health term: each observation against the health before and after
// the last damage, in 64 bits, and its name.
#include "Game/Tests/AI/Behaviors/Terms/TermsSupport.h"
#include "Game/AI/Behaviors/Terms/HealthTerm.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"

namespace {

class HealthTerm : public TermsFixture {
protected:
  // The puppet with the health and maximum, damaged by the amount at the
  // time (seconds).
  void Damaged(SLONG slMax, SLONG slHealth, SLONG slDamage, DOUBLE dAt = 0.0) {
    tf_pen->SetMaxHealth(slMax);
    tf_pen->en_slHealth.Set(slHealth);
    // Damage is positive for a loss and negative for healing, so the health before it is health
    // plus damage: 40 after 20 damage means 60 before.
    tf_pen->en_slLastDamage = slDamage;
    tf_pen->en_tmLastDamage = Seconds(dAt);
  }
};

TEST_F(HealthTerm, EachObservationComparesTheHealthAndTheHealthBeforeTheDamage) {
  // The largest SLONG, so that adding the last damage to the health passes the 32-bit range.
  const SLONG slMaxS = 0x7FFFFFFF;
  // A drop below needs the old health not below the value and the new one below it: 60 to 40
  // crosses 50, while 45 to 40 does not. Every 25 holds when a drop passes a multiple, as 80 to 70
  // passes 75, but not for a drop that starts at the maximum. The accumulative form looks at
  // slAccu instead and needs more than the value: 26 holds, 25 does not. In the 64-bit drop the
  // old health is 0x80000100, which would turn negative in 32 bits and look as if it had been
  // below already.
  const struct {
    const char *strCase;
    HealthObservation ho;
    SLONG slValue;
    BOOL bAccumulative;
    SLONG slMax, slHealth, slDamage, slAccu;
    BOOL bTrue;
  } aCases[] = {
    {"below", HO_BELOW, 50, FALSE, 100, 49, 0, 0, TRUE},
    {"not below at the value", HO_BELOW, 50, FALSE, 100, 50, 0, 0, FALSE},
    {"above", HO_ABOVE, 50, FALSE, 100, 51, 0, 0, TRUE},
    {"not above at the value", HO_ABOVE, 50, FALSE, 100, 50, 0, 0, FALSE},
    {"dropped below", HO_DROPPED_BELOW, 50, FALSE, 100, 40, 20, 0, TRUE},
    {"was below already", HO_DROPPED_BELOW, 50, FALSE, 100, 40, 5, 0, FALSE},
    {"dropped onto the value", HO_DROPPED_BELOW, 50, FALSE, 100, 50, 10, 0, FALSE},
    {"healed above", HO_HEALED_ABOVE, 50, FALSE, 100, 60, -5, 0, TRUE},
    {"healed onto the value", HO_HEALED_ABOVE, 50, FALSE, 100, 60, -10, 0, FALSE},
    {"every 25: 80 to 70", HO_DROPPED_EVERY, 25, FALSE, 100, 70, 10, 0, TRUE},
    {"every 25: 70 to 60", HO_DROPPED_EVERY, 25, FALSE, 100, 60, 10, 0, FALSE},
    {"every 25: from full health", HO_DROPPED_EVERY, 25, FALSE, 100, 70, 30, 0, FALSE},
    {"every 25: 90 to 40", HO_DROPPED_EVERY, 25, FALSE, 100, 40, 50, 0, TRUE},
    {"every 25: from the maximum", HO_DROPPED_EVERY, 25, FALSE, 100, 100, 0, 0, FALSE},
    {"every 0", HO_DROPPED_EVERY, 0, FALSE, 100, 70, 10, 0, FALSE},
    {"accumulated above", HO_DROPPED_EVERY, 25, TRUE, 100, 100, 0, 26, TRUE},
    {"accumulated at the value", HO_DROPPED_EVERY, 25, TRUE, 100, 70, 10, 25, FALSE},
    {"healed every 25: 20 to 30", HO_HEALED_EVERY, 25, FALSE, 100, 30, -10, 0, FALSE},
    {"healed every 25: 15 to 24", HO_HEALED_EVERY, 25, FALSE, 100, 24, -9, 0, TRUE},
    {"healed every 0", HO_HEALED_EVERY, 0, FALSE, 100, 30, -10, 0, FALSE},
    {"unknown observation", (HealthObservation)6, 50, FALSE, 100, 0, 0, 0, FALSE},
    // Health plus the last damage passes the range of SLONG.
    {"64 bits: healed above", HO_HEALED_ABOVE, 100, FALSE, slMaxS, slMaxS, 10, 0, TRUE},
    {"64 bits: dropped below", HO_DROPPED_BELOW, 0x7FFFFF00, FALSE, slMaxS, 0x7FFFFE00, 0x300, 0, TRUE},
    {"64 bits: every", HO_DROPPED_EVERY, 0x40000000, FALSE, slMaxS, -0x7FFFFFFF, 0x7FFFFFFF, 0, TRUE},
  };
  for (const auto &c : aCases) {
    CBAVTHealth vt;
    vt.vth_hoObservation = c.ho;
    vt.vth_slValue = c.slValue;
    vt.vth_bAccumulative = c.bAccumulative;
    Damaged(c.slMax, c.slHealth, c.slDamage);
    tf_pen->en_slAccuDamage = c.slAccu;
    EXPECT_EQ(IsTrue(vt), c.bTrue) << c.strCase;
    // The negation turns the final answer round, so even an unknown observation or a step of 0
    // becomes true.
    vt.vt_bNotTrue = TRUE;
    EXPECT_EQ(IsTrue(vt), !c.bTrue) << c.strCase;
  }
}

TEST_F(HealthTerm, ADropBelowHoldsOnlyInTheStepOfTheDamage) {
  CBAVTHealth vt;
  vt.vth_hoObservation = HO_DROPPED_BELOW;
  vt.vth_slValue = 50;
  SetNow(2.0);
  // The health stays at 40 and the damage at 20 throughout; only the clock moves. Both a later and
  // an earlier time make the term false, so the time of the damage must match the current step.
  Damaged(100, 40, 20, 2.0);
  EXPECT_TRUE(IsTrue(vt));
  SetNow(2.05);
  EXPECT_FALSE(IsTrue(vt));
  SetNow(1.95);
  EXPECT_FALSE(IsTrue(vt));
}

TEST_F(HealthTerm, WithoutAPuppetTheTermIsFalse) {
  CBAVTHealth vt;
  vt.vth_hoObservation = HO_ABOVE;
  // Any health the fixture gives lies above -1000, so the term holds with a puppet and the false
  // answers below come from its absence.
  vt.vth_slValue = -1000;
  EXPECT_TRUE(IsTrue(vt));
  tf_pbr->en_henPuppet = nullptr;
  EXPECT_FALSE(IsTrue(vt));
  // A puppet in the brain's place makes the term check the class of what it is given before using
  // it as a brain.
  tf_asd.asd_pbenCharacterBrain = tf_pen;  // not a brain
  EXPECT_FALSE(IsTrue(vt));
}

TEST_F(HealthTerm, TheNameIsTheObservationAndTheValue) {
  // "Every N" is fixed text; the step itself follows at the end, as in "Every N damage 25".
  const struct {
    HealthObservation ho;
    SLONG slValue;
    const char *strName;
  } aCases[] = {
    {HO_BELOW, 50, "Is below 50"},
    {HO_ABOVE, -3, "Is above -3"},
    {HO_DROPPED_BELOW, 0, "Dropped below 0"},
    {HO_HEALED_ABOVE, 7, "Healed above 7"},
    {HO_DROPPED_EVERY, 25, "Every N damage 25"},
    {HO_HEALED_EVERY, 10, "Every N healed 10"},
  };
  for (const auto &c : aCases) {
    CBAVTHealth vt;
    vt.vth_hoObservation = c.ho;
    vt.vth_slValue = c.slValue;
    EXPECT_EQ(vt.mdGetName(), CString(c.strName));
    // The label shown for a term is the same text as its name.
    EXPECT_EQ(vt.GetLabel(), CString(c.strName));
  }
}

TEST_F(HealthTerm, AReadObservationOutsideItsValuesIsBelow) {
  // In memory an unknown observation makes the term false, as the table above shows for 6; after
  // reading from a file it counts as HO_BELOW.
  for (INDEX iObservation : {-1, 6, 1000}) {
    CBAVTHealth vt;
    vt.vth_hoObservation = (HealthObservation)iObservation;
    vt.vth_slValue = 9;
    CStream strm;
    strm.CreateMemoryStream();
    CExceptionContext ec;
    mdWriteMetaDataFile_t(ec, strm, vt.mdGetDataType(), &vt);
    ASSERT_FALSE(ec.HasException());
    // Writing leaves the position behind the data, so the stream is set back to its start before
    // reading.
    strm.SetPos_t(ec, 0);
    const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
    ASSERT_FALSE(ec.HasException());
    ASSERT_EQ(mp.mp_pdtDataType, mdTypeOf<CBAVTHealth>());
    CBAVTHealth *pvt = static_cast<CBAVTHealth *>(static_cast<CObject *>(mp.mp_pvObject));
    EXPECT_EQ(pvt->vth_hoObservation, HO_BELOW) << iObservation;
    // Only the observation is replaced; the value next to it survives.
    EXPECT_EQ(pvt->vth_slValue, 9);
    // The reader created a new object apart from the local vt, so the test has to delete it in
    // each round.
    obDeleteObject(pvt);
  }
}

}  // namespace
