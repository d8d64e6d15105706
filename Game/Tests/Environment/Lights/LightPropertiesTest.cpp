// The light properties as worlds store them: the fall-off that old data
// takes from its colour, values that cannot be used after reading, and the
// editor's box and sizing.

#include "Game/Tests/Support/ReadBackInFormat.h"
#include "Game/Tests/Environment/Lights/LightTestSupport.h"
#include "Game/Environment/Lights/RealLifeLampConverter.h"
#include "Engine/Base/Color/SkyModel.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include <cmath>
#include <limits>

namespace {

// Writes light properties in a chosen format and reads them back, lets mdPostRead repair unusable
// values and resizes lights as the editor does, then compares the fields. No light is placed; the
// tests work on the properties alone. Objects from NewLoose are the test's own: WriteAndRead uses
// up the one it is given and returns a new one, which the test deletes. Those from the inherited
// NewSpotProperties, NewOmniProperties and NewDistantProperties are not deleted in the tests.
class LightProperties : public LightEntities {
protected:
  // Properties of no class yet (as a world file holds them, the class named
  // apart), deleted by the test.
  template<class T> static T *NewLoose(void) { return new (mdTypeOf<T>()) T; }
  // The properties written with their type's format set to slFormat, and
  // read back; the written ones are deleted.
  template<class T> static T *WriteAndRead(T *pep, SLONG slFormat) { return tstReadBackInFormat(pep, slFormat); }
};

}  // namespace

TEST_F(LightProperties, TheStoredFormatsAreThoseThatKeepTheFallOff) {
  // The next test writes one format below each of these to get old data, so its table has to move
  // with these numbers.
  EXPECT_EQ(mdTypeOf<CSpotLightProperties>()->dt_slFormat, 8);
  EXPECT_EQ(mdTypeOf<COmniLightProperties>()->dt_slFormat, 6);
}

TEST_F(LightProperties, OlderDataTakesItsFallOffFromItsColour) {
  // A spot light below format 8 and an omni light below format 6 take the fall-off from their
  // colour. For the default white that is the root of 1000, about 31.62; from the named format on,
  // the stored 12 is kept.
  const struct {
    BOOL bSpot;
    SLONG slFormat;
    FLOAT fFallOff;
  } atc[] = {
    {TRUE, 7, std::sqrt(1000.0f)},
    {TRUE, 8, 12.0f},
    {FALSE, 5, std::sqrt(1000.0f)},
    {FALSE, 6, 12.0f},
  };
  for (const auto &tc : atc) {
    SCOPED_TRACE(tc.slFormat);
    FLOAT fRead = -1.0f;
    if (tc.bSpot) {
      CSpotLightProperties *pslp = NewLoose<CSpotLightProperties>();
      // The same 12 is set for both formats, so a result of 31.62 can only come from the colour.
      pslp->ep_fFallOff = 12.0f;
      CSpotLightProperties *pslpRead = WriteAndRead(pslp, tc.slFormat);
      ASSERT_NE(pslpRead, nullptr);
      EXPECT_EQ(pslpRead->ep_vcolDiffuse, Color3f(1, 1, 1));
      fRead = pslpRead->ep_fFallOff;
      obDeleteObject(pslpRead);
    } else {
      COmniLightProperties *polp = NewLoose<COmniLightProperties>();
      polp->ep_fFallOff = 12.0f;
      COmniLightProperties *polpRead = WriteAndRead(polp, tc.slFormat);
      ASSERT_NE(polpRead, nullptr);
      fRead = polpRead->ep_fFallOff;
      obDeleteObject(polpRead);
    }
    EXPECT_NEAR(fRead, tc.fFallOff, 1e-4f);
  }
}

TEST_F(LightProperties, TheOwnedConverterAndSunLocatorAreWrittenAndReadWithTheirProperties) {
  CSpotLightProperties *pslp = NewLoose<CSpotLightProperties>();
  pslp->ep_prllcRealLifeLamp = new (mdTypeOf<CRealLifeLampConverter>()) CRealLifeLampConverter;
  pslp->ep_prllcRealLifeLamp->rllc_rlltLampType = RLLT_WHITE_LED;
  CSpotLightProperties *pslpRead = WriteAndRead(pslp, 8);
  ASSERT_NE(pslpRead, nullptr);
  // The check stops the test before the next line would go through a null pointer.
  ASSERT_NE(pslpRead->ep_prllcRealLifeLamp, nullptr);
  EXPECT_EQ(pslpRead->ep_prllcRealLifeLamp->rllc_rlltLampType, RLLT_WHITE_LED);
  obDeleteObject(pslpRead);

  CDistantLightProperties *pdlp = NewLoose<CDistantLightProperties>();
  pdlp->ep_pslSunLocator = memNewTypedObject<CSunLocator>(mdTypeOf<CSunLocator>());
  pdlp->ep_pslSunLocator->sl_iMonth = 7;
  pdlp->ep_strInitialSectorList = "Yard";
  // The type's current format is used, so no conversion of old data takes part.
  CDistantLightProperties *pdlpRead = WriteAndRead(pdlp, mdTypeOf<CDistantLightProperties>()->dt_slFormat);
  ASSERT_NE(pdlpRead, nullptr);
  ASSERT_NE(pdlpRead->ep_pslSunLocator, nullptr);
  EXPECT_EQ(pdlpRead->ep_pslSunLocator->sl_iMonth, 7);
  EXPECT_EQ(pdlpRead->ep_strInitialSectorList, "Yard");
  obDeleteObject(pdlpRead);
}

TEST_F(LightProperties, ValuesThatCannotBeUsedTakeTheirDefaultsBeforeTheLimits) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  CSpotLightProperties *pslp = NewSpotProperties();
  pslp->ep_fFallOff = fNaN;
  // An infinite angle must become its default, 60 inside and 90 outside. Were the limits applied
  // first, it would turn into a limit and no longer be recognised as unusable.
  pslp->ep_fInnerAngle = fInf;
  pslp->ep_fOuterAngle = -fInf;
  pslp->ep_fPreviewSize = fNaN;
  pslp->ep_fProjStretchU = fNaN;
  pslp->ep_vcolDiffuse = Color3f(fNaN, 1, 1);
  pslp->ep_ltLightType = (LightType)4;
  // The collector starts before the repair so that it sees the warnings.
  CLogLines ll(LL_WARNING);
  pslp->mdPostRead();
  EXPECT_EQ(pslp->ep_fFallOff, 20.0f);
  EXPECT_EQ(pslp->ep_fInnerAngle, 60.0f);
  EXPECT_EQ(pslp->ep_fOuterAngle, 90.0f);
  EXPECT_EQ(pslp->ep_fPreviewSize, 0.5f);
  EXPECT_EQ(pslp->ep_fProjStretchU, 1.0f);
  EXPECT_EQ(pslp->ep_vcolDiffuse, Color3f(1, 1, 1));
  EXPECT_EQ(pslp->ep_ltLightType, LT_DYNAMIC_AND_LIGHTMAP);
  // Seven fields were spoilt above, and each must give at least one warning that names the type.
  EXPECT_GE(ll.Count(LL_WARNING, "CSpotLightProperties"), 7);

  // The invalid type is one of the values.
  COmniLightProperties *polp = NewOmniProperties();
  polp->ep_ltLightType = LT_INVALID;
  polp->ep_fHotSpot = fNaN;
  polp->mdPostRead();
  EXPECT_EQ(polp->ep_ltLightType, LT_INVALID);
  EXPECT_EQ(polp->ep_fHotSpot, 0.0f);
  // This value is not one of the enumeration's, so it is replaced, while LT_INVALID above was
  // kept.
  polp->ep_ltLightType = (LightType)-2;
  polp->mdPostRead();
  EXPECT_EQ(polp->ep_ltLightType, LT_DYNAMIC_AND_LIGHTMAP);

  CDistantLightProperties *pdlp = NewDistantProperties();
  pdlp->ep_fSizeY = fInf;
  pdlp->ep_boxLightInfluence.y1 = fNaN;
  pdlp->ep_fDistanceFromTarget = fNaN;
  pdlp->ep_ltLightType = (LightType)99;
  pdlp->mdPostRead();
  EXPECT_EQ(pdlp->ep_fSizeY, 100.0f);
  // The default box is not centred in height: it reaches 250 down and 750 up.
  EXPECT_EQ(pdlp->ep_boxLightInfluence, Box3f(-5000, -250, -5000, 5000, 750, 5000));
  EXPECT_EQ(pdlp->ep_fDistanceFromTarget, 100.0f);
  EXPECT_EQ(pdlp->ep_ltLightType, LT_DYNAMIC_AND_LIGHTMAP);

  // Type 14 is the last that is known and is kept; 15 and -1 lie outside and become RLLT_CUSTOM.
  // The NaN efficacy becomes 0 in each case, even for a lamp type that is not custom.
  const struct {
    SLONG slType;
    RealLifeLampType rlltAfter;
  } atcLamp[] = {{14, RLLT_LOW_PRESSURE_SODIUM_LAMP}, {15, RLLT_CUSTOM}, {-1, RLLT_CUSTOM}, {0, RLLT_CUSTOM}};
  for (const auto &tc : atcLamp) {
    CRealLifeLampConverter rllc;
    rllc.rllc_rlltLampType = (RealLifeLampType)tc.slType;
    rllc.rllc_fCustomEfficacy = fNaN;
    rllc.mdPostRead();
    EXPECT_EQ(rllc.rllc_rlltLampType, tc.rlltAfter) << tc.slType;
    EXPECT_EQ(rllc.rllc_fCustomEfficacy, 0.0f);
  }
  // The sun locator's place too.
  pdlp->ep_pslSunLocator = memNewTypedObject<CSunLocator>(mdTypeOf<CSunLocator>());
  pdlp->ep_pslSunLocator->sl_fLatitude = fNaN;
  pdlp->ep_pslSunLocator->sl_fLongitude = fInf;
  // The second call is made on the distant light's properties, not on the locator, so the repair
  // has to reach into the object they hold.
  pdlp->mdPostRead();
  EXPECT_EQ(pdlp->ep_pslSunLocator->sl_fLatitude, 20.0f);
  EXPECT_EQ(pdlp->ep_pslSunLocator->sl_fLongitude, 0.0f);
}

TEST_F(LightProperties, ResizingScalesTheColourByTheSquareOfTheFallOffsChangeAndFromNothingKeepsIt) {
  // The fall-off becomes the length of the size vector and the colour is multiplied by the square
  // of new over old: from 10 to 20 gives 4, from 10 to 5 gives 0.25. A change of 0.0005 is too
  // small and alters nothing. From 0 or below there is no usable ratio, so the colour stays.
  const struct {
    FLOAT fFallOff;
    Vector3f vSize;
    FLOAT fFallOffAfter;
    FLOAT fScale;
  } atc[] = {
    {10.0f, Vector3f(0, 20, 0), 20.0f, 4.0f},
    {10.0f, Vector3f(3, 4, 0), 5.0f, 0.25f},
    {10.0f, Vector3f(10.0005f, 0, 0), 10.0f, 1.0f},
    {0.0f, Vector3f(0, 0, 7), 7.0f, 1.0f},
    {-2.0f, Vector3f(0, 0, 7), 7.0f, 1.0f},
  };
  for (const auto &tc : atc) {
    SCOPED_TRACE(tc.fFallOff);
    COmniLightProperties *polp = NewOmniProperties();
    polp->ep_fFallOff = tc.fFallOff;
    // The three channels differ, so a mixed-up channel would show; at a scale of 4 they become 4,
    // 2 and 1.
    polp->ep_vcolDiffuse = Color3f(1.0f, 0.5f, 0.25f);
    CSpotLightProperties *pslp = NewSpotProperties();
    pslp->ep_fFallOff = tc.fFallOff;
    pslp->ep_vcolDiffuse = Color3f(1.0f, 0.5f, 0.25f);
    EXPECT_TRUE(polp->SetEditorSize(tc.vSize));
    EXPECT_TRUE(pslp->SetEditorSize(tc.vSize));
    // Both kinds of light follow the same rule, so one loop checks the pair of values from each.
    for (const auto &[fFallOff, col] : {std::pair(polp->ep_fFallOff, polp->ep_vcolDiffuse),
                                       std::pair(pslp->ep_fFallOff, pslp->ep_vcolDiffuse)}) {
      EXPECT_FLOAT_EQ(fFallOff, tc.fFallOffAfter);
      EXPECT_FLOAT_EQ(col.r, 1.0f * tc.fScale);
      EXPECT_FLOAT_EQ(col.g, 0.5f * tc.fScale);
      EXPECT_FLOAT_EQ(col.b, 0.25f * tc.fScale);
    }
  }
  COmniLightProperties *polp = NewOmniProperties();
  // This is the diagonal of a cube with sides of 3, so the editor must report 3; it undoes the
  // length taken when sizing.
  polp->ep_fFallOff = 1.7320508f * 3.0f;
  polp->ep_fPreviewSize = 2.0f;
  Vector3f vSize;
  EXPECT_TRUE(polp->GetEditorSize(vSize));
  EXPECT_NEAR(vSize.x, 3.0f, 1e-5f);
  EXPECT_EQ(vSize.x, vSize.z);
  // The box comes from the preview size, 2 giving 1 each way, and not from the fall-off of about
  // 5.2.
  EXPECT_EQ(polp->GetEditorBox(), Box3f(-1, -1, -1, 1, 1, 1));
  CSpotLightProperties *pslp = NewSpotProperties();
  EXPECT_EQ(pslp->GetEditorBox(), Box3f(-0.25f, -0.25f, -0.25f, 0.25f, 0.25f, 0.25f));
}

TEST_F(LightProperties, TheDefaultsAreThoseAWorldStartsWith) {
  CSpotLightProperties *pslp = NewSpotProperties();
  EXPECT_EQ(pslp->ep_vcolDiffuse, Color3f(1, 1, 1));
  EXPECT_EQ(pslp->ep_prllcRealLifeLamp, nullptr);
  // The repair of unusable values falls back to these same numbers, so changing a default here
  // means changing what that test expects too.
  EXPECT_EQ(pslp->ep_fFallOff, 20.0f);
  EXPECT_EQ(pslp->ep_fInnerAngle, 60.0f);
  EXPECT_EQ(pslp->ep_fOuterAngle, 90.0f);
  EXPECT_EQ(pslp->ep_ltLightType, LT_DYNAMIC_AND_LIGHTMAP);
  EXPECT_EQ(pslp->ep_fPreviewSize, 0.5f);
  EXPECT_TRUE(pslp->ep_bActiveByDefault);
  EXPECT_FALSE(pslp->IsImportant());
  COmniLightProperties *polp = NewOmniProperties();
  EXPECT_EQ(polp->ep_fFallOff, 20.0f);
  EXPECT_FALSE(polp->ep_bLinearFalloff);
  EXPECT_EQ(polp->ep_fHotSpot, 0.0f);
  CDistantLightProperties *pdlp = NewDistantProperties();
  EXPECT_EQ(pdlp->ep_fSizeX, 100.0f);
  EXPECT_EQ(pdlp->ep_fDistanceFromTarget, 100.0f);
  // A distant light has no sun locator until one is set, so code that uses it has to allow for
  // null.
  EXPECT_EQ(pdlp->ep_pslSunLocator, nullptr);
}
