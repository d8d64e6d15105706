// The game's destruction data of models: the defaults of new data, and data
// owned by a destruction configuration read back from its holder's file.

#include "Game/Destruction/ModelDestructionData.h"
#include "Engine/Model/Resources/Configurations/ConfigurationReferences.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Log/Exception.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <gtest/gtest.h>

namespace {

// Pins what freshly made data holds, then sends a holder with two configurations through a memory
// stream and compares what comes back. The second test builds the ownership chain first, from
// holder to configuration to custom data, so a single write of the holder has to carry all three
// levels.
class ModelDestructionData : public GameTypesFixture {};

}  // namespace

TEST_F(ModelDestructionData, NewDataIsAnExplodingRockOfUnlimitedHealth) {
  CMetaPointer mp;
  // Created through its data type, which the returned pair also records for the deletion at the
  // end.
  mdCreateObjectOfType(mp, mdTypeOf<CModelDestructionCustomData>());
  ASSERT_NE(mp.mp_pvObject, nullptr);
  const CModelDestructionCustomData *pmdcd = static_cast<CModelDestructionCustomData *>(mp.mp_pvObject);
  EXPECT_EQ(pmdcd->mdcd_slHealth, -1);
  EXPECT_EQ(pmdcd->mdcd_mbtBodyType, MBT_ROCK);
  EXPECT_EQ(pmdcd->mdcd_slRangeDamage, -1);
  EXPECT_EQ(pmdcd->mdcd_fForceImpulse, 2000.0f);
  EXPECT_EQ(pmdcd->mdcd_fForceImpulseUpRatio, 0.5f);
  EXPECT_EQ(pmdcd->mdcd_fDamageHotSpot, 4.0f);
  EXPECT_EQ(pmdcd->mdcd_fDamageFalloff, 16.0f);
  EXPECT_EQ(pmdcd->mdcd_dtDamageType, DMT_EXPLOSION);
  // The number is pinned beside the name, so renumbering the enumeration fails here even though
  // the line above would still pass.
  EXPECT_EQ((INDEX)pmdcd->mdcd_dtDamageType, 11);
  EXPECT_TRUE(mdIsDerivedFrom(mp.mp_pdtDataType, mdTypeOf<CDestructionData>()));
  mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
}

TEST_F(ModelDestructionData, AConfigurationOwnsItsDataAndItReadsBackFromTheHoldersFile) {
  Ptr<CDestructionHolder> pdh = new (mdTypeOf<CDestructionHolder>()) CDestructionHolder;
  CDestructionConfig *pdc = new (mdTypeOf<CDestructionConfig>()) CDestructionConfig;
  CModelDestructionCustomData *pmdcd = new (mdTypeOf<CModelDestructionCustomData>()) CModelDestructionCustomData;
  // Four fields get values that differ from their defaults. The force impulse is left alone, so
  // its 2000 at the end shows that an untouched field survives too.
  pmdcd->mdcd_slHealth = 250;
  pmdcd->mdcd_mbtBodyType = MBT_HARD_WOOD;
  pmdcd->mdcd_fDamageFalloff = 9.5f;
  pmdcd->mdcd_dtDamageType = DMT_HEAT;
  pdc->dc_pdcCustomData = pmdcd;
  pdh->dh_cdcConfigs.Add(pdc);
  // This configuration gets no custom data, so the null pointer must come back as null, and in
  // second place.
  pdh->dh_cdcConfigs.Add(new (mdTypeOf<CDestructionConfig>()) CDestructionConfig);

  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CDestructionHolder>(), pdh.Get());
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  // Writing left the position behind the data, so the read needs it back at the start. The
  // exception check after the read covers this call as well.
  strm.SetPos_t(ec, 0);
  CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  ASSERT_EQ(mp.mp_pdtDataType, mdTypeOf<CDestructionHolder>());
  Ptr<CDestructionHolder> pdhRead = static_cast<CDestructionHolder *>(mp.mp_pvObject);
  ASSERT_EQ(pdhRead->dh_cdcConfigs.Count(), 2);
  EXPECT_EQ(pdhRead->dh_cdcConfigs[1]->dc_pdcCustomData, nullptr);
  const CDestructionData *pddRead = pdhRead->dh_cdcConfigs[0]->dc_pdcCustomData;
  ASSERT_NE(pddRead, nullptr);
  // The pointer is declared as the base type, so the exact type has to be established before the
  // downcast below.
  ASSERT_EQ(pddRead->mdGetDataType(), mdTypeOf<CModelDestructionCustomData>());
  const CModelDestructionCustomData *pmdcdRead = static_cast<const CModelDestructionCustomData *>(pddRead);
  EXPECT_EQ(pmdcdRead->mdcd_slHealth, 250);
  EXPECT_EQ(pmdcdRead->mdcd_mbtBodyType, MBT_HARD_WOOD);
  EXPECT_EQ(pmdcdRead->mdcd_fDamageFalloff, 9.5f);
  EXPECT_EQ(pmdcdRead->mdcd_dtDamageType, DMT_HEAT);
  EXPECT_EQ(pmdcdRead->mdcd_fForceImpulse, 2000.0f);
}
