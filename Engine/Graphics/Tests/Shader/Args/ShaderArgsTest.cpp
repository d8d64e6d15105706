// Arguments keep their values in range, copy without their modifiers, and
// their checks report only what a user must fix.
#include "Engine/Graphics/Shader/Args/ShaderCommonParams.h"
#include "Engine/Graphics/Shader/Args/UtilityShaderArgs.h"
#include "Engine/Graphics/Shader/Args/ShaderArgChecks.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Core/System/OutputOnceEnvironment.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Rendering/RenCmds/Objects/CurrentRenderable.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

// Arguments of a shader of the standard set.
class CSatCommonArgs : public CShaderCommonParams {
public:
  // A parameter beyond the common ones, to show whether copying and cloning reach the derived
  // class.
  CShaderArgValCOLOR sp_colBase;
  // Answers the type of the base class, so this type cannot tell these arguments from plain common
  // ones.
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CShaderCommonParams>(); }
  void CopyFrom(const CShaderArgs &saOther) override {
    CShaderCommonParams::CopyFrom(saOther);
    // The cast decides whether the source has a base colour. Any other arguments still hand over
    // their common parameters and leave sp_colBase as it was.
    const CSatCommonArgs *psa = dynamic_cast<const CSatCommonArgs *>(&saOther);
    if (psa != nullptr) sp_colBase.CopyFrom(psa->sp_colBase);
  }
  // Passes itself by its own class, so the copy is a CSatCommonArgs with the base colour, which
  // the clone test relies on when it casts the result back.
  CShaderArgs *Clone(void) const override { return shaCloneArgs(*this); }
};

// A modifier that counts the live ones.
class CSatCountedModifier : public CShaderModifier {
public:
  // Shared by the tests, which compare it with absolute numbers, so each of them has to leave it
  // at 0.
  static INDEX ctLive;
  CSatCountedModifier() { ctLive++; }
  ~CSatCountedModifier() override { ctLive--; }
  CDataType *mdGetDataType(void) const override { return nullptr; }
  void CopyFrom(const CShaderModifier &) override {}
  // Builds a new object through the counting constructor. The implicit copy constructor would not
  // raise ctLive, and the destructor would then take the count below zero.
  CShaderModifier *Clone(void) const override { return memNewObject<CSatCountedModifier>(); }
  void Apply(void) override {}
};
INDEX CSatCountedModifier::ctLive = 0;

class ShaderArgChecks : public ::testing::Test {
protected:
  // The types are declared before the console starts, and TearDown stops the console again, so
  // starts and stops stay paired for each test.
  void SetUp(void) override {
    mdDeclareBuiltinTypes();
    mdDeclareModuleBlocks("Engine");
    svcStartConsole();
  }
  void TearDown(void) override { svcStopConsole(); }
};

}  // namespace

TEST(ShaderArgs, CommonParamsKeepTheAlphaThresholdInRange) {
  // NaN needs care in Validate: it fails both "below 0" and "above 1", so a plain pair of range
  // checks would let it through. It has to end at 0. The bound 1 itself is kept.
  struct SCase {
    FLOAT fRead, fHeld;
  } const acases[] = {{1.7f, 1.0f}, {-0.2f, 0.0f}, {0.3f, 0.3f}, {NAN, 0.0f}, {1.0f, 1.0f}};
  for (const SCase &c : acases) {
    CSatCommonArgs sa;
    sa.sp_fAlphaThreshold.value = c.fRead;
    sa.Validate();
    EXPECT_EQ(sa.sp_fAlphaThreshold.value, c.fHeld) << c.fRead;
  }
  // Fresh arguments that were never validated, so these are the defaults of the constructor.
  CSatCommonArgs sa;
  EXPECT_EQ(sa.sp_fAlphaThreshold.value, 0.5f);
  EXPECT_EQ(sa.sp_eBlendType.value, GFU_BT_OPAQUE);
  EXPECT_EQ(sa.sp_eDepthCompare.value, GFX_LESS_EQUAL);
}

TEST(ShaderArgs, CopyingLeavesTheTargetsModifiersAsTheyWere) {
  {
    // The inner block destroys both sets of arguments before the last count is read.
    CSatCommonArgs saSource, saTarget;
    saSource.sa_smlModifiers.Add(memNewObject<CSatCountedModifier>());
    saSource.sa_smlModifiers.Add(memNewObject<CSatCountedModifier>());
    // Kept as a plain pointer for the identity check below; once added, the list owns the object.
    CShaderModifier *psmOwn = memNewObject<CSatCountedModifier>();
    saTarget.sa_smlModifiers.Add(psmOwn);
    saSource.sp_colBase.value = 0xFF123456UL;
    saSource.sp_bAlphaTest.value = TRUE;

    saTarget.CopyFrom(saSource);
    EXPECT_EQ(saTarget.sp_colBase.value, 0xFF123456UL);
    EXPECT_TRUE(saTarget.sp_bAlphaTest.value);
    ASSERT_EQ(saTarget.sa_smlModifiers.Count(), 1);
    // The same object and still the only one: the two modifiers of the source neither replaced it
    // nor joined it.
    EXPECT_EQ(saTarget.sa_smlModifiers[0], psmOwn);

    // A clone has the values and no modifiers.
    CShaderArgs *psaClone = saSource.Clone();
    // The cast holds because Clone makes an object of the source's own class.
    EXPECT_EQ(static_cast<CSatCommonArgs *>(psaClone)->sp_colBase.value, 0xFF123456UL);
    EXPECT_EQ(psaClone->sa_smlModifiers.Count(), 0);
    memDeleteObject(psaClone);
    // Two in the source and one in the target. The clone is gone by now, so a higher number would
    // mean a modifier was copied and leaked, a lower one that a modifier was deleted too early.
    EXPECT_EQ(CSatCountedModifier::ctLive, 3);
  }
  // The arguments own their modifiers.
  EXPECT_EQ(CSatCountedModifier::ctLive, 0);
}

TEST(ShaderArgs, ModifiersAppendedToTheObtainedListBelongToTheArguments) {
  {
    CSatCommonArgs sa;
    CShaderModifierList *psml = sa.ObtainModifierList();
    // The obtained list is the member itself and not a copy, so an appended modifier needs no
    // further step to belong to the arguments.
    ASSERT_EQ(psml, &sa.sa_smlModifiers);
    psml->Add(memNewObject<CSatCountedModifier>());
    EXPECT_EQ(sa.ObtainModifierList()->Count(), 1);
    // A colour value is white unless given.
    EXPECT_EQ(CShaderArgValCOLOR().value, 0xFFFFFFFFUL);
  }
  EXPECT_EQ(CSatCountedModifier::ctLive, 0);
}

TEST(ShaderArgs, DefaultShaderArgumentsShareTheirTexture) {
  // This test does not use the fixture, so it declares the types itself before mdTypeOf is needed.
  mdDeclareBuiltinTypes();
  mdDeclareModuleBlocks("Engine");
  CDefaultShaderArgs dsa;
  EXPECT_EQ(dsa.sp_colWire.value, 0xFFEEEEEEUL);
  EXPECT_EQ(dsa.sp_colFill.value, 0xFFAAAAAAUL);
  EXPECT_EQ(dsa.sp_colBackFill.value, 0u);
  EXPECT_TRUE(dsa.sp_bFullBright.value);
  EXPECT_EQ(dsa.sp_fTexStretchV.value, 1.0f);
  Ptr<CTexture> ptex = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  dsa.sp_ptxTexture.value = ptex;
  dsa.sp_colFill.value = 0x80FF7FFFUL;
  // Taken after the assignment, so it already includes the reference held by dsa. The clone must
  // add exactly one and give it back when deleted.
  const SLONG ctRefs = ptex->so_ctReferences;
  CShaderArgs *psaClone = dsa.Clone();
  ASSERT_NE(psaClone, nullptr);
  EXPECT_EQ(psaClone->mdGetDataType(), mdTypeOf<CDefaultShaderArgs>());
  // The type check above bears out this cast.
  CDefaultShaderArgs &dsaClone = *static_cast<CDefaultShaderArgs *>(psaClone);
  EXPECT_EQ(dsaClone.sp_colFill.value, 0x80FF7FFFUL);
  EXPECT_EQ(dsaClone.sp_ptxTexture.value.Get(), ptex.Get());
  EXPECT_EQ(ptex->so_ctReferences, ctRefs + 1);
  obDeleteObject(psaClone);
  EXPECT_EQ(ptex->so_ctReferences, ctRefs);
}

TEST_F(ShaderArgChecks, TheUVMapCheckReportsOnlyMapsTheMeshLacks) {
  Ptr<CTexture> ptex = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  // Reports name the owner by its handle: it lives on the engine heap.
  CDefaultShaderArgs &dsa = *memNewTypedObject<CDefaultShaderArgs>(mdTypeOf<CDefaultShaderArgs>());
  // The mesh has two maps, but ctMaps says how many of them count. With 1, "Y-plane" is outside
  // the list and must still go unreported.
  const IDENT aidMesh[] = {IDENT::FromString("Texture"), IDENT::FromString("Y-plane")};
  struct SCase {
    const char *strMap;
    // A null texture marks a layer that is not in use, whose map name does not matter.
    CTexture *ptex;
    INDEX ctMaps;
    BOOL bReported;
  } const acases[] = {
    {"Texture", ptex, 2, FALSE},  // the mesh has it
    {"Y-plane", ptex, 2, FALSE},  // planar: never looked up
    {"Y-plane", ptex, 1, FALSE},
    {"Lightmap", nullptr, 2, FALSE},  // an unused layer
    {"Lightmap", ptex, 0, FALSE},  // a mesh without UV maps
    {"", ptex, 2, FALSE},
    {"Lightmap", ptex, 2, TRUE},
  };
  // Collects warnings from here to the end of the test, across the whole table and the repeated
  // call.
  CLogLines ll(LL_WARNING);
  for (const SCase &c : acases) {
    EXPECT_EQ(shaCheckUVMap(&dsa, "Architecture", c.ptex, IDENT::FromString(c.strMap), "diffuse 1 uvmap",
                            c.ctMaps, aidMesh),
              c.bReported)
      << c.strMap << " " << c.ctMaps;
  }
  // The report contains a handle made from the object's address, so the expected text has to be
  // built at run time.
  const std::string strObject(CString::FromObjectAddress(&dsa, "CDefaultShaderArgs"));
  // Seven rows, one line: the quiet rows logged nothing. The assertion also guards the read of the
  // first line.
  ASSERT_EQ(ll.Lines().size(), 1u);
  EXPECT_EQ(ll.Lines()[0], "Architecture shader in object [" + strObject +
                               "] has invalid UV-map ('Lightmap') set for diffuse 1 uvmap!\n");
  // The same text again is not repeated.
  shaCheckUVMap(&dsa, "Architecture", ptex, IDENT::FromString("Lightmap"), "diffuse 1 uvmap", 2, aidMesh);
  EXPECT_EQ(ll.Lines().size(), 1u);
  obDeleteObject(&dsa);
}

TEST_F(ShaderArgChecks, TheTextureCheckWantsANormalMap) {
  Ptr<CTexture> ptexPlain = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  Ptr<CTexture> ptexNormal = new (mdTypeOf<CStaticTexture>()) CStaticTexture;
  // This flag is the only difference between the two textures.
  ptexNormal->SetFlags(TXF_NORMAP);
  CDefaultShaderArgs &dsa = *memNewTypedObject<CDefaultShaderArgs>(mdTypeOf<CDefaultShaderArgs>());
  // Listens to both levels, so the single line counted below shows that no warning came along with
  // the error.
  CLogLines ll(LL_ERROR | LL_WARNING);
  // No texture at all is no mistake here; only a texture of the wrong sort is reported.
  EXPECT_FALSE(shaCheckTexture(&dsa, "Standard", nullptr, "1st normal map"));
  EXPECT_FALSE(shaCheckTexture(&dsa, "Standard", ptexNormal, "1st normal map"));
  EXPECT_TRUE(shaCheckTexture(&dsa, "Standard", ptexPlain, "1st normal map"));
  const std::string strObject(CString::FromObjectAddress(&dsa, "CDefaultShaderArgs"));
  EXPECT_EQ(ll.Count(LL_ERROR, "Standard shader in object [" + strObject + "] has wrong texture set for 1st normal map!\n"), 1);
  EXPECT_EQ(ll.Lines().size(), 1u);
  obDeleteObject(&dsa);
}

TEST_F(ShaderArgChecks, TheRenderWarningNamesNoTextureFile) {
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  Ptr<CResource> pres = new (mdTypeOf<CDummyResource>()) CDummyResource;
  // Ties the resource to the file, which is how a report that is given only pres can come to a
  // file name.
  prf->AssignResourceID(pres, -1);
  CLogLines ll(LL_WARNING);
  // A texture's file: nothing in parentheses.
  prf->SetName("Content/Textures/Wall.TeX");
  // The odd case of "TeX" matters: the extension must be recognised whatever its case.
  shaReportShaderProblem("Standard", "Missing diffuse texture", pres);
  // Any other file is named.
  prf->SetName("Content/Materials/Wall.mtr");
  shaReportShaderProblem("Standard", "Missing diffuse texture", pres);
  // So is the surface of a model being drawn.
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  CModelRenderable *pmr = memNewTypedObject<CModelRenderable>(mdTypeOf<CModelRenderable>());
  pmr->GetModelInstance()->SetConfiguration(pmc);
  {
    // Makes the renderable and its surface current until the block closes. The reports above ran
    // outside such a scope and name no renderable.
    CCurrentRenderableScope crs(pmr, IDENT::FromString("Body"));
    shaReportShaderProblem("Standard", "Missing program", nullptr);
  }
  const std::string strRenderable(CString::FromObjectAddress(pmr, "CModelRenderable"));
  // Compares the whole log in order, down to the space after the opening parenthesis.
  EXPECT_EQ(ll.Lines(), (std::vector<std::string>{
    "Standard: Missing diffuse texture!\n",
    "Standard: Missing diffuse texture! ( 'Content/Materials/Wall.mtr')\n",
    "Standard " + strRenderable + ": Missing program! ( in surface 'Body')\n",
  }));
  obDeleteObject(pmr);
  // Lets go of the resource before its file is deleted.
  pres = nullptr;
  obDeleteObject(prf);
}
