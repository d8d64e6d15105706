// Physical materials: the climb-slope cosine derived after reading and
// editing, and how a contact combines the materials and bodies of its sides.

#include "Engine/Physics/Tests/Support/BodyTestSupport.h"
#include "Engine/Physics/Materials/MaterialAttributes.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <cmath>

namespace {

// The material written by the metadata writer and read back.
Ptr<CMaterialAttributes> WrittenAndRead(CMaterialAttributes *pma) {
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, pma->mdGetDataType(), pma);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  strm.SetPos_t(ec, 0);
  CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  if (mp.mp_pvObject == nullptr || !mdIsDerivedFrom(mp.mp_pdtDataType, mdTypeOf<CMaterialAttributes>())) return nullptr;
  return static_cast<CMaterialAttributes *>(mp.mp_pvObject);
}

}  // namespace

class MaterialAttributesTest : public BodyFixture {};

TEST_F(MaterialAttributesTest, TheClimbSlopeCosineFollowsTheSlopeAfterReadingAndEditing) {
  Ptr<CMaterialAttributes> pma = new (mdTypeOf<CMaterialAttributes>()) CMaterialAttributes;
  // Made with the defaults: 45 degrees.
  EXPECT_EQ(pma->ma_fClimbSlope, 45.0f);
  EXPECT_NEAR(pma->ma_fClimbSlopeCos, 0.70710677f, 1e-6f);
  EXPECT_EQ(pma->ma_fBuoyancyDensity, 1000.0f);
  EXPECT_EQ(pma->ma_fFriction, 0.707f);
  EXPECT_EQ(pma->ma_fRollingFriction, 0.1f);
  EXPECT_EQ(pma->ma_fBounce, 0.547722f);
  EXPECT_EQ(pma->ma_fDampingFactor, 1.0f);
  EXPECT_EQ(pma->ma_fClimbSlopeCos, phySlopeCos(45.0f));

  // The stored cosine is stale; reading derives it from the slope.
  const struct {
    FLOAT fSlope, fCos;
  } acase[] = {{60.0f, 0.5f}, {0.0f, 1.0f}, {90.0f, 0.0f}, {45.0f, 0.70710677f}};
  for (const auto &c : acase) {
    pma->ma_fClimbSlope = c.fSlope;
    pma->ma_fClimbSlopeCos = 7.0f;
    Ptr<CMaterialAttributes> pmaRead = WrittenAndRead(pma.Get());
    ASSERT_NE(pmaRead.Get(), nullptr);
    EXPECT_EQ(pmaRead->ma_fClimbSlope, c.fSlope);
    EXPECT_NEAR(pmaRead->ma_fClimbSlopeCos, c.fCos, 1e-6f) << c.fSlope;
  }

  // An editor's change goes through the type's post-change operation.
  pma->ma_fClimbSlope = 60.0f;
  pma->ma_fClimbSlopeCos = 7.0f;
  mdApplyOperation(DTO_POSTCHANGE, mdTypeOf<CMaterialAttributes>(), pma.Get(), DTOB(DTO_POSTCHANGE), 0);
  EXPECT_NEAR(pma->ma_fClimbSlopeCos, 0.5f, 1e-6f);
  // Walkers read the ground's cosine; ground without material climbs to 60.
  pma->ma_fClimbSlopeCos = 0.8f;
  EXPECT_EQ(phyClimbSlopeCos(pma.Get()), 0.8f);
  EXPECT_EQ(phyClimbSlopeCos(nullptr), 0.5f);
}

TEST_F(MaterialAttributesTest, AContactMultipliesItsSidesMaterialsAndBodyMultipliers) {
  Ptr<CMaterialAttributes> pmaA = new (mdTypeOf<CMaterialAttributes>()) CMaterialAttributes;
  Ptr<CMaterialAttributes> pmaB = new (mdTypeOf<CMaterialAttributes>()) CMaterialAttributes;
  CDynamicBody *pboA = NewBodyOf<CDynamicBody>();
  CDynamicBody *pboB = NewBodyOf<CDynamicBody>();
  // Two default materials on bodies with default multipliers: 0.5 and 0.3.
  EXPECT_NEAR(phyContactFriction(pmaA.Get(), pboA, pmaB.Get(), pboB), 0.5f, 1e-3f);
  EXPECT_NEAR(phyContactBounce(pmaA.Get(), pboA, pmaB.Get(), pboB), 0.3f, 1e-3f);
  EXPECT_NEAR(phyContactRollingFriction(pmaA.Get(), pboA, pmaB.Get(), pboB), 0.01f, 1e-6f);
  // Sides without material and without body give the same.
  EXPECT_NEAR(phyContactFriction(nullptr, nullptr, nullptr, nullptr), 0.5f, 1e-3f);
  EXPECT_NEAR(phyContactBounce(nullptr, nullptr, nullptr, nullptr), 0.3f, 1e-3f);
  EXPECT_NEAR(phyContactRollingFriction(nullptr, nullptr, nullptr, nullptr), 0.01f, 1e-6f);

  // Each side's value times its own body's multiplier.
  pmaA->ma_fFriction = 0.8f;
  pmaA->ma_fRollingFriction = 0.2f;
  pmaA->ma_fBounce = 0.5f;
  pmaB->ma_fFriction = 0.5f;
  pmaB->ma_fRollingFriction = 0.3f;
  pmaB->ma_fBounce = 0.4f;
  pboA->bo_fFrictionMultiplier = 2.0f;
  pboA->bo_fBounceMultiplier = 0.5f;
  pboB->bo_fFrictionMultiplier = 3.0f;
  pboB->bo_fBounceMultiplier = 4.0f;
  EXPECT_FLOAT_EQ(phyContactFriction(pmaA.Get(), pboA, pmaB.Get(), pboB), 0.8f * 2.0f * 0.5f * 3.0f);
  EXPECT_FLOAT_EQ(phyContactRollingFriction(pmaA.Get(), pboA, pmaB.Get(), pboB), 0.2f * 2.0f * 0.3f * 3.0f);
  EXPECT_FLOAT_EQ(phyContactBounce(pmaA.Get(), pboA, pmaB.Get(), pboB), 0.5f * 0.5f * 0.4f * 4.0f);
  // A side without a body counts as multiplier 1; without a material it
  // takes the side defaults, scaled by its body.
  EXPECT_FLOAT_EQ(phyContactFriction(pmaA.Get(), pboA, pmaB.Get(), nullptr), 0.8f * 2.0f * 0.5f);
  EXPECT_FLOAT_EQ(phyContactBounce(nullptr, pboA, pmaB.Get(), nullptr), 0.54772f * 0.5f * 0.4f);
}
