// Resources as arguments of reflected calls: a resource of the parameter's
// class passes, one of another class is refused.

#include "Engine/Files/Tests/Resources/ResourceTestTypes.h"
#include <cstring>
#include "Engine/Reflection/Calls/FunctionCall.h"
#include "Engine/Reflection/Variant/Variant.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"

namespace {

// Declares a plain function to the reflection system and calls it by name with resources wrapped
// in variants, once with the right class and once with a wrong one. A second test measures a
// resource before and after it gains an owned node, and compares the result with the resource's
// statistics row. Both rely on a smart pointer to keep each free resource alive while raw pointers
// are used.
INDEX ResourceCallValueOf(Ptr<CRtResource> pres) { return pres != nullptr ? pres->rt_iValue : -1; }

constexpr SDeclArgument _adaResource[] = {{"Ptr<CRtResource>", "pres"}};
constexpr SDeclRecord _adrResourceCall[] = {
  MD_FUNCTION(0, ResourceCallValueOf, "INDEX", _adaResource),
};
MD_DECLARE_BLOCK("ResourceCallTest", "Calls", _adrResourceCall);

TEST_F(ResourceTest, ResourcesPassAsArgumentsOfTheirClass) {
  // A module stays declared for the whole process, so a repeated run must not declare it twice.
  if (modFindModule("ResourceCallTest") == nullptr) mdDeclareModule("ResourceCallTest");
  CRtResource *pres = rtNew<CRtResource>();
  pres->rt_iValue = 9;
  Ptr<CRtResource> pHold = pres;
  CStaticStackArray<CVariant> avnt;
  avnt.Push(CVariant::FromResourcePointer(pres));
  CExceptionContext ec;
  CVariant vnt = vmGenericFunctionCall(ec, CMetaPointer(), "ResourceCallValueOf", &avnt, TRUE);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_EQ(GetVariantInt(vnt), 9);

  CTextResource *ptr = rtNew<CTextResource>();
  Ptr<CTextResource> pHoldText = ptr;
  // Replaces the argument in place, so the second call differs from the first only in the
  // resource's class.
  avnt[0] = CVariant::FromResourcePointer(ptr);
  // The context is reused: the assertion above proved it clear, so an exception found now comes
  // from this call.
  vmGenericFunctionCall(ec, CMetaPointer(), "ResourceCallValueOf", &avnt, TRUE);
  EXPECT_TRUE(ec.HasException());
}

}  // namespace

namespace {

TEST_F(ResourceTest, StatisticsRowMeasuresWhatTheResourceOwns) {
  CRtResource *pres = rtNew<CRtResource>();
  Ptr<CRtResource> pHold = pres;
  CExceptionContext ec;
  // Measured before the node exists, as the baseline that the node's size must raise.
  const INDEX ctAlone = resMeasureResource_t(ec, pres);
  pres->rt_pnOwned = rtNew<CRtNode>();
  const INDEX ctWithNode = resMeasureResource_t(ec, pres);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  EXPECT_GT(ctWithNode, ctAlone);
  EXPECT_EQ(resMeasureResource_t(ec, nullptr), 0);
  CString astr[3];
  pres->GetStatistics(astr);
  EXPECT_STREQ(astr[1], "Size [KB]");
  EXPECT_STREQ(astr[2], "Unsorted.csv");
  // The size is in kilobytes with one decimal: 1536 bytes would read "1.5".
  EXPECT_STREQ(astr[0], CString::PrintF("%1", fmtOption((FLOAT)(ctWithNode / 1024.0), ".1f")));
  EXPECT_EQ(strchr(astr[0], '<'), nullptr) << astr[0];
}

}  // namespace
