// Argument values compare, copy, clone and hash without the caller knowing
// their kind.
#include "Engine/Graphics/Shader/Args/ShaderArgValues.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

// Registers the builtin types first, then the types of the "Engine" module. Tests that use
// mdTypeOf or named values call it before making them. Several do so in one process, so both
// declarations must bear repetition.
void SavDeclareEngine(void) {
  mdDeclareBuiltinTypes();
  mdDeclareModuleBlocks("Engine");
}

// A texture that a reload replaced: it answers its successor.
class CSavReplacedTexture : public CStaticTexture {
public:
  // A counted pointer, so the old texture keeps its successor alive. Resolve answers null until a
  // test sets it.
  Ptr<CTexture> rt_ptexSuccessor;
  CSmartObject *Resolve(void) override { return rt_ptexSuccessor.Get(); }
};

// Starts from all ones and returns the register without a final inversion, so a value that folds
// nothing gives back 0xFFFFFFFF.
ULONG SavCRC(const CShaderArgumentValue &sav) {
  ULONG ulCRC = 0xFFFFFFFFUL;
  sav.UpdateCRC(ulCRC);
  return ulCRC;
}

}  // namespace

TEST(ShaderArgValues, FloatsCompareAsNumbers) {
  // The first two rows rule out a comparison of bytes: 0 and -0 differ in their bits yet are
  // equal, while NaN has the same bits on both sides yet is not.
  struct SCase {
    FLOAT fA, fB;
    BOOL bEqual;
  } const acases[] = {
    {0.0f, -0.0f, TRUE}, {NAN, NAN, FALSE}, {1.5f, 1.5f, TRUE}, {1.0f, 2.0f, FALSE}, {NAN, 0.0f, FALSE},
  };
  for (const SCase &c : acases) {
    EXPECT_EQ(CShaderArgValFLOAT(c.fA).IsEqual(CShaderArgValFLOAT(c.fB)), c.bEqual) << c.fA << " " << c.fB;
  }
  // Components compare the same way.
  EXPECT_TRUE(CShaderArgValVector2f(Vector2f(0.0f, 1.0f)).IsEqual(CShaderArgValVector2f(Vector2f(-0.0f, 1.0f))));
  EXPECT_FALSE(CShaderArgValColor3f(Color3f(NAN, 1, 1)).IsEqual(CShaderArgValColor3f(Color3f(NAN, 1, 1))));
}

TEST(ShaderArgValues, ValuesOfAnotherKindAreNeverEqualNorCopied) {
  SavDeclareEngine();
  CShaderArgValBOOL savBool(TRUE);
  CShaderArgValSLONG savLong(1);
  // Both hold a true or 1 value, so only the kind can tell them apart.
  EXPECT_FALSE(savBool.IsEqual(savLong));
  savLong.CopyFrom(CShaderArgValBOOL(FALSE));
  // A copy that went through would have left 0 here; a source of another kind is ignored without
  // an error.
  EXPECT_EQ(savLong.value, 1);
  // Two name kinds of the same value type are still two kinds.
  CShaderArgValUVMap savUV(IDENT::FromString("Texture"));
  CShaderArgValColorMap savCM(IDENT::FromString("Texture"));
  // Both hold the same name, so comparing the names alone would wrongly answer TRUE.
  EXPECT_FALSE(savUV.IsEqual(savCM));
  EXPECT_TRUE(savUV.IsEqual(CShaderArgValUVMap(IDENT::FromString("Texture"))));
}

TEST(ShaderArgValues, OnlyColoursAndTexturesHashTheirValue) {
  SavDeclareEngine();
  // Flags, numbers and the rest hash by identity: equal values differ.
  CShaderArgValBOOL savA(TRUE), savB(TRUE);
  // Both objects are alive at once, so their identities cannot coincide.
  EXPECT_NE(SavCRC(savA), SavCRC(savB));
  EXPECT_EQ(SavCRC(savA), SavCRC(savA));
  // A copy is another object, a clone too.
  CShaderArgValBOOL savCopy(savA);
  EXPECT_NE(SavCRC(savCopy), SavCRC(savA));
  // Colours hash the colour.
  EXPECT_EQ(SavCRC(CShaderArgValCOLOR(0xFF102030)), SavCRC(CShaderArgValCOLOR(0xFF102030)));
  EXPECT_NE(SavCRC(CShaderArgValCOLOR(0xFF102030)), SavCRC(CShaderArgValCOLOR(0xFF102031)));
  // The fold takes the bytes most significant first.
  ULONG ulExpected = 0xFFFFFFFFUL;
  // The bytes of 0xFF102030 from the top down. Walking the value in memory on a little-endian
  // machine would start with 0x30 and give another result.
  const UBYTE aub[4] = {0xFF, 0x10, 0x20, 0x30};
  for (UBYTE ub : aub) {
    ulExpected ^= ub;
    // The bitwise form of the reflected CRC-32, again without the final inversion, to match
    // SavCRC.
    for (INDEX iBit = 0; iBit < 8; iBit++) ulExpected = (ulExpected & 1) ? (ulExpected >> 1) ^ 0xEDB88320UL : ulExpected >> 1;
  }
  EXPECT_EQ(SavCRC(CShaderArgValCOLOR(0xFF102030)), ulExpected);
  // An empty texture folds nothing.
  EXPECT_EQ(SavCRC(CShaderArgValTexture()), 0xFFFFFFFFUL);
}

TEST(ShaderArgValues, TextureValuesCountTheirReferences) {
  SavDeclareEngine();
  Ptr<CTexture> ptex = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  // Counts are checked against this start, so the test does not depend on how many references ptex
  // itself accounts for.
  const SLONG ctBefore = ptex->so_ctReferences;
  CShaderArgValTexture savTex(ptex);
  EXPECT_EQ(ptex->so_ctReferences, ctBefore + 1);
  // The caller owns the clone. It holds a reference of its own, which obDeleteObject below gives
  // back.
  CShaderArgumentValue *psavClone = savTex.Clone();
  ASSERT_NE(psavClone, nullptr);
  EXPECT_EQ(psavClone->mdGetDataType(), mdTypeOf<CShaderArgValTexture>());
  EXPECT_EQ(ptex->so_ctReferences, ctBefore + 2);
  EXPECT_TRUE(psavClone->IsEqual(savTex));
  obDeleteObject(psavClone);
  EXPECT_EQ(ptex->so_ctReferences, ctBefore + 1);
  // Copying a value onto itself keeps its reference.
  savTex.CopyFrom(savTex);
  EXPECT_EQ(ptex->so_ctReferences, ctBefore + 1);
  EXPECT_EQ(savTex.value.Get(), ptex.Get());
}

TEST(ShaderArgValues, TexturesCompareAfterFollowingAReload) {
  SavDeclareEngine();
  Ptr<CTexture> ptexNew = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  // Allocated under the type of CStaticTexture, as the test class declares none. savOld becomes
  // its only holder, so prtOld must not be used once savOld lets go of it.
  CSavReplacedTexture *prtOld = new (mdTypeOf<CStaticTexture>()) CSavReplacedTexture;
  CShaderArgValTexture savOld(prtOld);
  CShaderArgValTexture savNew(ptexNew);
  EXPECT_FALSE(savOld.IsEqual(savNew));
  prtOld->rt_ptexSuccessor = ptexNew;
  // Set after the successor, so a value that follows the flag finds a replacement and not null.
  prtOld->so_ulFlags |= SOF_REPLACED;
  // Both resolve to the replacement; the old texture loses its last holder.
  EXPECT_TRUE(savOld.IsEqual(savNew));
  // Reads the stored pointer directly: the comparison has rewritten savOld itself, not just looked
  // through it.
  EXPECT_EQ(savOld.value.ptr_pso, ptexNew.Get());
}

TEST(ShaderArgValues, GradientsCompareEveryPoint) {
  CShaderArgValGradient savTwo, savThree;
  savTwo.value.grad_ackfColorKeyFrames.Push(CColorKeyFrame{0.5f, 0xFF000000UL});
  savThree.value = savTwo.value;
  EXPECT_TRUE(savTwo.IsEqual(savThree));
  savThree.value.grad_ackfColorKeyFrames.Push(CColorKeyFrame{1.0f, 0xFF000000UL});
  // One point against two, where the first is the same. Both directions are checked, because a
  // loop over the left side's points alone would call the shorter one equal.
  EXPECT_FALSE(savTwo.IsEqual(savThree));
  EXPECT_FALSE(savThree.IsEqual(savTwo));
  savTwo.value.grad_ackfColorKeyFrames.Push(CColorKeyFrame{1.0f, 0xFF000001UL});
  // The counts match now and only the lowest bit of the last colour differs, so the comparison has
  // to reach the last point.
  EXPECT_FALSE(savTwo.IsEqual(savThree));
}

TEST(ShaderArgValues, KindsStartWithTheirDefaults) {
  EXPECT_EQ(CShaderArgValCOLOR().value, 0xFFFFFFFFUL);
  EXPECT_EQ(CShaderArgValColor4f().value, Color4f(1, 1, 1, 1));
  EXPECT_EQ(CShaderArgValDepthCmp().value, GFX_LESS_EQUAL);
  EXPECT_EQ(CShaderArgValBlendType().value, GFU_BT_OPAQUE);
  // Binding a reference to a member of the temporary keeps the whole temporary alive to the end of
  // the test.
  const CGradient &gr = CShaderArgValGradient().value;
  ASSERT_EQ(gr.grad_ackfColorKeyFrames.Count(), 1);
  EXPECT_EQ(gr.grad_ackfColorKeyFrames[0].ckf_colColor, 0xFFFFFFFFUL);
  EXPECT_EQ(CShaderArgValUVMap().value, IDENT());
}
