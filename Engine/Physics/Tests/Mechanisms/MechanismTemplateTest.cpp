// Mechanism templates and their holder: defaults, what they own and release,
// and the holder through its metadata file (whole, and cut short).

#include "Engine/Physics/Tests/Support/MechanismRig.h"
#include "Engine/Physics/Tests/Support/PhysicsTestHull.h"
#include "Engine/Physics/Tests/Support/TestJoints.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Physics/Templates/BodyTemplate.h"
#include "Engine/Physics/Joints/JointTemplate.h"
#include "Engine/Physics/Materials/MaterialAttributes.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Model/Meshes/MeshEditing.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include <string>
#include <vector>

namespace {

// Holder() builds the sample data, Write() turns it into bytes and Read() turns bytes back into a
// holder, so a test can compare both ends of the trip or damage the bytes in between. The expected
// values in the tests below are the ones set in Holder(), so a change there has to be carried over
// to them.
class MechanismTemplateTest : public MechanismRigFixture {
protected:
  // A holder of two templates: the rig's three parts (the child with wheel
  // parameters and two shapes, one virtual) and a bare one.
  static Ptr<CMechanismTemplateHolder> Holder(void) {
    Ptr<CMechanismTemplateHolder> pmth = new (mdTypeOf<CMechanismTemplateHolder>()) CMechanismTemplateHolder;
    CMechanismTemplate *pmt =
      mrgNewTemplate("Cart", {{"Body", -1, Vector3f(0, 0, 0), Vector3f(2, 1, 1), MRB_DYNAMIC},
                              {"Wheel", 0, Vector3f(1, -0.5f, 0), Vector3f(0.5f, 0.5f, 0.5f), MRB_DYNAMIC},
                              {"Flag", 1, Vector3f(0, 1, 0), Vector3f(0.1f, 1, 0.1f), MRB_NONE}},
                     250.0f);
    // The second entry names parent 0, so the wheel is the root's first child. The reference stays
    // good because the children array is not resized afterwards.
    CMechanismPartTemplate &mptWheel = pmt->mt_mptRoot.mpt_aptChildren[0];
    CMechanismPartParametersWheel *pppw =
      new (mdTypeOf<CMechanismPartParametersWheel>()) CMechanismPartParametersWheel;
    pppw->mppw_bSteering = TRUE;
    mptWheel.mpt_pmppParameters = pppw;
    // The hull is taken out of the single shape, and the shape's pointer cleared, before New(2)
    // replaces the array. That way the old shape does not still point at a hull that the new first
    // shape is about to receive.
    CHullTemplate *phtFirst = mptWheel.mpt_astShapes[0].mst_phtHull;
    mptWheel.mpt_astShapes[0].mst_phtHull = nullptr;
    mptWheel.mpt_astShapes.New(2);
    mptWheel.mpt_astShapes[0].mst_phtHull = phtFirst;
    mptWheel.mpt_astShapes[1].mst_phtHull = mrgNewBoxShape(Vector3f(1, 1, 1));
    mptWheel.mpt_astShapes[1].mst_bVirtual = TRUE;
    mptWheel.mpt_astShapes[1].mst_fRelativeDensity = 3.0f;
    Ptr<CMaterialAttributes> pma = new (mdTypeOf<CMaterialAttributes>()) CMaterialAttributes;
    pma->ma_fFriction = 0.25f;
    pmt->mt_pmaMaterial = pma;
    pmt->mt_aubIntercollisionTable.Push() = 0x12;
    pmth->mts_cmtMechanisms.Add(pmt);
    // Left entirely at its defaults, so it is found under the name "Unnamed" at index 1.
    pmth->mts_cmtMechanisms.Add(new (mdTypeOf<CMechanismTemplate>()) CMechanismTemplate);
    return pmth;
  }
  static std::string Write(CMechanismTemplateHolder *pmth) {
    // An empty result is reported here but does not stop the test; the caller still gets the
    // string.
    const std::string str = mrgHolderBytes(pmth);
    EXPECT_FALSE(str.empty());
    return str;
  }
  // The holder in the bytes; null (the error in strError) when they hold none.
  static Ptr<CMechanismTemplateHolder> Read(const std::string &strBytes, std::string &strError) {
    return mrgReadHolder(strBytes, strError);
  }
};

// Takes the editing data of holders.
class CMttEditing : public CModelEditingInterface {
public:
  std::vector<const CEditMechanismTemplateHolder *> me_apemth;
  void OnMeshRead(CMesh *) override {}
  void OnMeshCopied(CMesh *) override {}
  void TakeEditMesh(CMesh *, CEditMesh *) override {}
  BOOL DrawsMesh(CMesh *) override { return FALSE; }
  BOOL RayTestMesh(CMesh *, const Vector3f &, const Vector3f &, FLOAT &) override { return FALSE; }
  BOOL ClaimsSkeleton(CSkeleton *) override { return FALSE; }
  void TakeEditMechanismHolder(CMechanismTemplateHolder *, CEditMechanismTemplateHolder *pemth) override {
    // The interface takes over the editing data it is handed, so it is deleted here. The stored
    // pointer serves for counting and comparing and must not be dereferenced.
    me_apemth.push_back(pemth);
    obDeleteObject(pemth);
  }
};

}  // namespace

TEST_F(MechanismTemplateTest, NewRecordsHaveTheirDefaults) {
  // Made by type name, so the defaults checked are those of an object created through reflection,
  // not through a direct constructor call.
  CMechanismTemplate *pmt = (CMechanismTemplate *)mrgNewByName("CMechanismTemplate");
  ASSERT_NE(pmt, nullptr);
  EXPECT_EQ(pmt->mt_idTemplateName, IDENT("Unnamed"));
  EXPECT_EQ(pmt->mt_fTotalMass, 100.0f);
  EXPECT_TRUE(pmt->mt_bForceSphereInertia);
  // Joined with "or", so one set flag is enough to fail the check.
  EXPECT_FALSE(pmt->mt_bQuickSleep || pmt->mt_bDamping || pmt->mt_bRootControlsSleeping);
  EXPECT_EQ(pmt->mt_mptRoot.mpt_fRelativeMass, 1.0f);
  EXPECT_EQ(pmt->mt_mptRoot.mpt_qvRelPlacement, QuatVect::Identity());
  EXPECT_EQ(pmt->mt_mptRoot.mpt_pbtBody, nullptr);
  obDeleteObject(pmt);

  CMechanismPartParametersWheel *pppw =
    (CMechanismPartParametersWheel *)mrgNewByName("CMechanismPartParametersWheel");
  ASSERT_NE(pppw, nullptr);
  EXPECT_FALSE(pppw->mppw_bDriving || pppw->mppw_bSteering || pppw->mppw_bInvertSteering);
  obDeleteObject(pppw);

  CWheelData *pwd = (CWheelData *)mrgNewByName("CWheelData");
  ASSERT_NE(pwd, nullptr);
  EXPECT_EQ(pwd->wd_fRadius, 1.0f);
  EXPECT_EQ(pwd->wd_fDrivingAngularVelocity, 1.0f);
  EXPECT_EQ(pwd->wd_fI, 1.0f);
  EXPECT_EQ(pwd->wd_fSteeringLimitLo, 0.0f);
  EXPECT_EQ(pwd->wd_fSteeringLimitHi, 0.0f);
  EXPECT_EQ(pwd->wd_fCurrentSteeringLimitDeg, 0.0f);
  obDeleteObject(pwd);

  // These two are plain locals, so their constructors supply the values and nothing has to be
  // deleted.
  CMechanismShapeTemplate mst;
  EXPECT_EQ(mst.mst_fRelativeDensity, 1.0f);
  EXPECT_FALSE(mst.mst_bVirtual);
  CMechanismPartMassProperties mpmp;
  EXPECT_EQ(mpmp.mpmp_fMass, 0.0f);
  EXPECT_EQ(mpmp.mpmp_vInertia, Vector3f(0, 0, 0));
  EXPECT_EQ(mpmp.mpmp_qvOffset, QuatVect::Identity());
}

TEST_F(MechanismTemplateTest, AHolderReadsBackAsItWasWritten) {
  Ptr<CMechanismTemplateHolder> pmth = Holder();
  std::string strError;
  // The temporary string lives until the end of the full expression, so Read can take it by
  // reference.
  Ptr<CMechanismTemplateHolder> pmthRead = Read(Write(pmth.Get()), strError);
  ASSERT_NE(pmthRead.Get(), nullptr) << strError;
  ASSERT_EQ(pmthRead->mts_cmtMechanisms.Count(), 2);
  EXPECT_EQ(pmthRead->FindTemplate(IDENT("Cart")), 0);
  EXPECT_EQ(pmthRead->FindTemplate(IDENT("Unnamed")), 1);
  EXPECT_EQ(pmthRead->FindTemplate(IDENT("Bike")), -1);
  const CMechanismTemplate &mt = *pmthRead->mts_cmtMechanisms[0];
  EXPECT_EQ(mt.mt_fTotalMass, 250.0f);
  ASSERT_EQ(mt.mt_aubIntercollisionTable.Count(), 1);
  EXPECT_EQ(mt.mt_aubIntercollisionTable[0], 0x12);
  ASSERT_NE(mt.mt_pmaMaterial.Get(), nullptr);
  EXPECT_EQ(mt.mt_pmaMaterial->ma_fFriction, 0.25f);
  // The cast checks that the concrete class survived the trip, which a non-null base pointer would
  // not show.
  ASSERT_NE(dynamic_cast<CDynamicBodyTemplate *>(mt.mt_mptRoot.mpt_pbtBody), nullptr);
  ASSERT_EQ(mt.mt_mptRoot.mpt_aptChildren.Count(), 1);
  const CMechanismPartTemplate &mptWheel = mt.mt_mptRoot.mpt_aptChildren[0];
  EXPECT_EQ(mptWheel.mpt_idPartName, IDENT("Wheel"));
  EXPECT_EQ(mptWheel.mpt_qvRelPlacement.v, Vector3f(1, -0.5f, 0));
  const auto *pppw = dynamic_cast<const CMechanismPartParametersWheel *>(mptWheel.mpt_pmppParameters);
  ASSERT_NE(pppw, nullptr);
  EXPECT_TRUE(pppw->mppw_bSteering);
  ASSERT_EQ(mptWheel.mpt_astShapes.Count(), 2);
  EXPECT_TRUE(mptWheel.mpt_astShapes[1].mst_bVirtual);
  EXPECT_EQ(mptWheel.mpt_astShapes[1].mst_fRelativeDensity, 3.0f);
  // The first shape has to come back with the wheel's own 0.5 box, the hull moved across in
  // Holder(), and not the unit box of the virtual shape.
  const auto *pht = dynamic_cast<const CPrimitiveHullTemplate *>(mptWheel.mpt_astShapes[0].mst_phtHull);
  ASSERT_NE(pht, nullptr);
  EXPECT_EQ(pht->pht_pdPrimitive.GetSize(), Vector3f(0.5f, 0.5f, 0.5f));
  // The flag names parent 1, so it hangs below the wheel and not below the root. It has a hull
  // shape but no body, hence the null below.
  ASSERT_EQ(mptWheel.mpt_aptChildren.Count(), 1);
  EXPECT_EQ(mptWheel.mpt_aptChildren[0].mpt_idPartName, IDENT("Flag"));
  EXPECT_EQ(mptWheel.mpt_aptChildren[0].mpt_pbtBody, nullptr);
}

TEST_F(MechanismTemplateTest, AHolderCutShortIsAnErrorNotACrash) {
  Ptr<CMechanismTemplateHolder> pmth = Holder();
  const std::string strWhole = Write(pmth.Get());
  // More than 64 bytes keeps the cuts below distinct and rising: even at 65 bytes a quarter is 16,
  // past the fixed cut at 8. A holder of 1200 bytes would be cut at 0, 8, 300, 400, 600 and 800.
  ASSERT_GT(strWhole.size(), 64u);
  // Cut inside the objects (the reader forgives a missing footer).
  for (size_t ct : {(size_t)0, (size_t)8, strWhole.size() / 4, strWhole.size() / 3, strWhole.size() / 2,
                    strWhole.size() * 2 / 3}) {
    // Fresh for each cut, so an error left by an earlier one cannot satisfy the check.
    std::string strError;
    Ptr<CMechanismTemplateHolder> pmthRead = Read(strWhole.substr(0, ct), strError);
    EXPECT_EQ(pmthRead.Get(), nullptr) << ct;
    EXPECT_FALSE(strError.empty()) << ct;
  }
}

TEST_F(MechanismTemplateTest, TheHolderFileTypeComesAndGoesWithItsService) {
  // The browse list has to be running before the template service adds its entry to it, and it is
  // stopped last for the same reason.
  svcStartResourceBrowseInfo();
  const auto CountHolders = []() {
    INDEX ct = 0;
    const CStaticStackArray<SResourceBrowseInfo> *pabi = resGetBrowseInfo();
    // Each comparison adds 1 for a match and 0 otherwise.
    for (INDEX i = 0; i < pabi->Count(); i++) ct += (*pabi)[i].rbi_strFilter == CString("*.mch");
    return ct;
  };
  // Counting against a starting value keeps the test independent of entries that are already
  // listed.
  const INDEX ctBefore = CountHolders();
  svcStartMechanismTemplate();
  EXPECT_EQ(CountHolders(), ctBefore + 1);
  svcStopMechanismTemplate();
  EXPECT_EQ(CountHolders(), ctBefore);
  svcStopResourceBrowseInfo();
}

TEST_F(MechanismTemplateTest, AHoldersEditingDataGoesBackToTheEditor) {
  CMttEditing me;
  mdlSetEditingInterface(&me);
  Ptr<CMechanismTemplateHolder> pmth = Holder();
  CEditMechanismTemplateHolder *pemth = new (mdTypeOf<CEditMechanismTemplateHolder>()) CEditMechanismTemplateHolder;
  pmth->mts_pemthEdit = pemth;
  // Drops the sole reference while the interface is still installed, so the holder's deletion
  // hands the editing data to it. The interface is a local object and is uninstalled before it
  // goes out of scope.
  pmth = nullptr;
  mdlSetEditingInterface(nullptr);
  ASSERT_EQ(me.me_apemth.size(), 1u);
  EXPECT_EQ(me.me_apemth[0], pemth);
}

TEST_F(MechanismTemplateTest, DeletingAHolderReleasesEveryTemplateItOwnsOnce) {
  phytDeclareTypes();
  // The order here fixes the indices used below: 0 bodies, 1 hulls, 2 joints, 3 wheel parameters.
  CDataType *const apdt[] = {mdTypeOf<CDynamicBodyTemplate>(), mdTypeOf<CPrimitiveHullTemplate>(),
                             mdTypeOf<CTestPointJointTemplate>(), mdTypeOf<CMechanismPartParametersWheel>()};
  const auto Live = [&apdt]() {
    std::vector<SLONG> asl;
    for (CDataType *pdt : apdt) asl.push_back(memGetTypeCounters(pdt).mc_slLiveObjects);
    return asl;
  };
  const std::vector<SLONG> aslBefore = Live();
  Ptr<CMechanismTemplateHolder> pmth = Holder();
  // The cart's two parts with bodies get joints; its hull templates are the
  // body's, the wheel's two and the flag's.
  ASSERT_EQ(mrgAddJointTemplates(pmth->mts_cmtMechanisms[0]->mt_mptRoot, "CTestPointJointTemplate",
                                 QuatVect::Identity()),
            2);
  // Bodies are Body and Wheel, which makes 2. Hulls are 1 + 2 + 1 = 4, since the flag has a shape
  // without a body. There is one joint for each body, and one set of wheel parameters.
  const std::vector<SLONG> aslMade = Live();
  EXPECT_EQ(aslMade[0] - aslBefore[0], 2);
  EXPECT_EQ(aslMade[1] - aslBefore[1], 4);
  EXPECT_EQ(aslMade[2] - aslBefore[2], 2);
  EXPECT_EQ(aslMade[3] - aslBefore[3], 1);
  pmth = nullptr;
  // The counts must match exactly: a higher one means something was kept, a lower one that
  // something was released more than once.
  EXPECT_EQ(Live(), aslBefore);
}
