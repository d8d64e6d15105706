// Texts: made with one empty line and one default attribute run, listed
// while they live, and their lines and colorizer deleted with them.

#include "Engine/Files/Tests/Resources/ResourceTestTypes.h"
#include "Engine/Files/Resources/Text.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Base/Log/Exception.h"

namespace {

TEST_F(ResourceTest, TextsStartWithOneLineAndOneAttributeRunAndAreListed) {
  const INDEX ctTexts = txtGetTextCount();
  CMetaPointer mp;
  CExceptionContext ec;
  mdCreateObject_t(mp, ec, mdTypeOf<CText>());
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  CText *ptxt = static_cast<CText *>(mp.mp_pvObject);
  EXPECT_EQ(txtGetTextCount(), ctTexts + 1);
  EXPECT_TRUE(txtIsListed(ptxt));
  ASSERT_EQ(ptxt->txt_chlHardLines.Count(), 1);
  EXPECT_STREQ(ptxt->txt_chlHardLines[0]->hl_strLine, "");
  ASSERT_EQ(ptxt->txt_aatAttributes.Count(), 1);
  const STextAttribute &ta = ptxt->txt_aatAttributes[0];
  EXPECT_EQ(ta.ta_iFirstChar, -1);
  EXPECT_EQ(ta.ta_colColor, 0xff000000UL);
  EXPECT_STREQ(ta.ta_idFont.GetName(), "Font.Default_Fixed");
  // Grown records start as the default run.
  ptxt->txt_aatAttributes.Push();
  EXPECT_EQ(ptxt->txt_aatAttributes[1].ta_iFirstChar, -1);
  ptxt->txt_ptcTextColorizer = ::new (memAllocate(sizeof(CTextColorizer), mdTypeOf<CTextColorizer>())) CTextColorizer;
  const SLONG ctLines = mdTypeOf<CHardLine>()->dt_mcMemory.mc_slLiveObjects;
  mdDeleteObject(mp.mp_pdtDataType, ptxt);
  EXPECT_EQ(txtGetTextCount(), ctTexts);
  EXPECT_EQ(mdTypeOf<CHardLine>()->dt_mcMemory.mc_slLiveObjects, ctLines - 1);
}

}  // namespace
