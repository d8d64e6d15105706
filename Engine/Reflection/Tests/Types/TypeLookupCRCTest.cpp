/*
 * Checks the layout checksum of reflected types in two ways: a simple type is compared with a byte
 * stream rebuilt by hand, the other kinds with near copies of themselves that differ in chosen
 * properties. MakePair builds the class that several tests vary, while PushLong and CRCOf produce
 * the expected stream and its checksum. The types here are left out of the registry and linked by
 * pointer, so one name can be declared again and again. mdComputeTypeCRC also leaves its result in
 * dt_ulLayoutCRC, so a variation is applied before the first computation on that type.
 */
#include "Engine/Reflection/Tests/ReflectionTestSupport.h"
#include "Engine/Reflection/Types/LayoutCRC.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace rtt;

namespace {

// A class of two members over its own simple types, named by a prefix, not
// registered, its links bound by pointer, so that identical declarations
// can be built twice.
struct SPair {
  // The class refers to the two simple types by pointer, so a change made through these fields is
  // seen by the class as well.
  CDataType_Simple *p_pdtLong;
  CDataType_Simple *p_pdtFloat;
  CDataType_Struct *p_pdtClass;
};

// The defaults give 4-byte members at offsets 0 and 4 in a class of 8 bytes. Each argument alters
// one property of the second member only; the class size stays 8 even for offset 8, so a changed
// checksum can come only from that property.
SPair MakePair(SLONG slSecondOffset = 4, ULONG ulSecondFlags = 0, UBYTE ubPrecision = 0) {
  SPair p;
  p.p_pdtLong = Simple("CRC.SLONG", 4, DTF_PLAIN, nullptr, FALSE);
  p.p_pdtFloat = Simple("CRC.FLOAT", 4, DTF_PLAIN, nullptr, FALSE);
  SMember mFirst = {"", "p_slA", 0, 0, p.p_pdtLong};
  SMember mSecond = {"", "p_fB", slSecondOffset, ulSecondFlags, p.p_pdtFloat};
  p.p_pdtClass = Struct("CRC.CPair", 8, "", {mFirst, mSecond}, DTOB_NEW | DTOB_DELETE, nullptr, "", FALSE);
  // The SMember initializers above carry no precision, so it is written into the finished class.
  p.p_pdtClass->dtst_astmMembers[1].stm_ubPrecision = ubPrecision;
  return p;
}

// The most significant byte goes first, whatever the byte order of the machine: 2 becomes 00 00 00
// 02.
void PushLong(std::vector<UBYTE> &aub, ULONG ul) {
  aub.push_back((UBYTE)(ul >> 24));
  aub.push_back((UBYTE)(ul >> 16));
  aub.push_back((UBYTE)(ul >> 8));
  aub.push_back((UBYTE)ul);
}

// mdCRC32Update works on the raw running value, so the caller supplies the all-ones start and the
// final inversion.
ULONG CRCOf(const std::vector<UBYTE> &aub) {
  return ~mdCRC32Update(0xFFFFFFFFUL, aub.data(), aub.size());
}

}  // namespace

TEST(TypeLookupCRC, ByteFunctionIsStandardCRC32) {
  // This is the published check value of CRC-32 for these nine digits.
  EXPECT_EQ(~mdCRC32Update(0xFFFFFFFFUL, "123456789", 9), 0xCBF43926UL);
  // With no bytes the running value stays all ones, and its inversion is 0.
  EXPECT_EQ(~mdCRC32Update(0xFFFFFFFFUL, "", 0), 0u);
}

TEST(TypeLookupCRC, SimpleTypeFeedsNameThenBigEndianFields) {
  CDataType_Simple *pdt = Simple("CRC.UWORD", 2, DTF_PLAIN | DTF_CHECKED | DTF_RUNTIMEMARK, nullptr, FALSE);
  std::vector<UBYTE> aub;
  // The name enters without a terminating zero or a length.
  for (const char *pch = "CRC.UWORD"; *pch != 0; pch++) aub.push_back((UBYTE)*pch);
  PushLong(aub, DTK_SIMPLE);
  PushLong(aub, 1);          // format
  PushLong(aub, 2);          // size
  PushLong(aub, DTF_PLAIN);  // the run-time marks are left out
  PushLong(aub, 2);          // unit size
  EXPECT_EQ(mdComputeTypeCRC(pdt), CRCOf(aub));
  // Must follow the call above, which fills the field.
  EXPECT_EQ(pdt->dt_ulLayoutCRC, CRCOf(aub));
  EXPECT_EQ(mdComputeTypeCRC(nullptr), 0u);
}

TEST(TypeLookupCRC, SameDeclarationsGiveTheSameChecksum) {
  const ULONG ulReference = mdComputeTypeCRC(MakePair().p_pdtClass);
  EXPECT_NE(ulReference, 0u);
  EXPECT_EQ(mdComputeTypeCRC(MakePair().p_pdtClass), ulReference);

  // Every field that decides the layout changes it.
  EXPECT_NE(mdComputeTypeCRC(MakePair(8).p_pdtClass), ulReference);
  EXPECT_NE(mdComputeTypeCRC(MakePair(4, MDF_NOTSAVED).p_pdtClass), ulReference);
  EXPECT_NE(mdComputeTypeCRC(MakePair(4, 0, 3).p_pdtClass), ulReference);
  SPair pWider = MakePair();
  // The class itself is untouched; its checksum must take in the size of a member's type.
  pWider.p_pdtFloat->dt_slSize = 8;
  EXPECT_NE(mdComputeTypeCRC(pWider.p_pdtClass), ulReference);
  SPair pRenamed = MakePair();
  // Both simple types are 4 bytes and plain, so only the name of the member's type changes here.
  pRenamed.p_pdtClass->dtst_astmMembers[1].stm_dtlType = SDataTypeLink(pRenamed.p_pdtLong);
  EXPECT_NE(mdComputeTypeCRC(pRenamed.p_pdtClass), ulReference);
  SPair pOps = MakePair();
  pOps.p_pdtClass->dtst_ulDeclaredOperationBits |= DTOB_POSTREAD;
  EXPECT_NE(mdComputeTypeCRC(pOps.p_pdtClass), ulReference);

  // Member names and run-time marks are not part of the layout.
  SPair pNames = MakePair();
  pNames.p_pdtClass->dtst_astmMembers[0].stm_idName = IDENT("p_slOther");
  pNames.p_pdtClass->dt_ulFlags |= DTF_CHECKED | DTF_RUNTIMEMARK;
  EXPECT_EQ(mdComputeTypeCRC(pNames.p_pdtClass), ulReference);
}

TEST(TypeLookupCRC, PointerChecksumIgnoresThePointeeLayout) {
  SPair p1 = MakePair();
  SPair p2 = MakePair(8);
  // Both pointers have the same name and size, and their pointees share a name but place the
  // second member at 4 and at 8.
  CDataType_Pointer *pdtp1 = LinkKind<CDataType_Pointer>("CRC.CPair*", 4, SDataTypeLink(p1.p_pdtClass), FALSE);
  CDataType_Pointer *pdtp2 = LinkKind<CDataType_Pointer>("CRC.CPair*", 4, SDataTypeLink(p2.p_pdtClass), FALSE);
  // Proves that the pointees really differ, without which the equality below would show nothing.
  EXPECT_NE(mdComputeTypeCRC(p1.p_pdtClass), mdComputeTypeCRC(p2.p_pdtClass));
  EXPECT_EQ(mdComputeTypeCRC(pdtp1), mdComputeTypeCRC(pdtp2));
}

TEST(TypeLookupCRC, ClassWithMethodsOwnedByItselfIsDeterministic) {
  // Each call builds a separate class, so equal checksums can't come from a shared object or
  // depend on addresses.
  auto Make = [](const char *strMethod) {
    SPair p = MakePair();
    Methods(p.p_pdtClass, {"GetA", strMethod});
    return p.p_pdtClass;
  };
  CDataType_Struct *pdt1 = Make("SetB");
  CDataType_Struct *pdt2 = Make("SetB");
  CDataType_Struct *pdt3 = Make("ResetB");
  const ULONG ulCRC = mdComputeTypeCRC(pdt1);
  EXPECT_EQ(mdComputeTypeCRC(pdt2), ulCRC);
  EXPECT_NE(mdComputeTypeCRC(pdt3), ulCRC);
  // A class without methods must differ from the same class with them.
  EXPECT_NE(ulCRC, mdComputeTypeCRC(MakePair().p_pdtClass));
  // The methods' checksums were computed on the way and are cached.
  EXPECT_NE(pdt1->dtst_adtlMethods[0].GetDataType()->dt_ulLayoutCRC, 0u);
}

TEST(TypeLookupCRC, EnumerationsAndArraysIncludeTheirValues) {
  // The type's name, size and value names stay the same; only the second value varies.
  auto Enum = [](SLONG slSecond) {
    CDataType_ValueFieldEntry *avfe = memNewArray<CDataType_ValueFieldEntry>(2, nullptr);
    avfe[0].vfe_slValue = -1;
    avfe[0].vfe_strName = "CRC_NONE";
    avfe[1].vfe_slValue = slSecond;
    avfe[1].vfe_strName = "CRC_ONE";
    CDataType_ValueField *pdt = new (nullptr) CDataType_ValueField(IDENT("CRC.EKind"), 0, nullptr, 4, 0, FALSE, 2, avfe);
    return mdComputeTypeCRC(pdt);
  };
  EXPECT_EQ(Enum(1), Enum(1));
  EXPECT_NE(Enum(1), Enum(2));

  CDataType_Simple *pdtElement = Simple("CRC.Elem", 4, DTF_PLAIN, nullptr, FALSE);
  // The size follows the dimension, 12 bytes for 3 elements and 16 for 4, so both differ between
  // the two arrays compared.
  auto Arr = [&](SLONG slDim) {
    SLONG *asl = memNewArray<SLONG>(1, nullptr);
    asl[0] = slDim;
    CDataType_Array *pdt = new (nullptr) CDataType_Array(IDENT("CRC.Elem[]"), 0, nullptr, 4 * slDim, 0,
                                                         SDataTypeLink(pdtElement), 1, asl);
    return mdComputeTypeCRC(pdt);
  };
  EXPECT_EQ(Arr(3), Arr(3));
  EXPECT_NE(Arr(3), Arr(4));
}
