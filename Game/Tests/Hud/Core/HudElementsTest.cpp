// The HUD's elements made from the parameter database (order, records that
// make none, two records of one class, a class without records), the frame
// pass over a recording device (camera modes, the camera draw port, the
// running layout state), the visibility rules and the resolution scale.

#include "Game/Hud/Core/HudEntity.h"
#include "Game/Hud/Core/HudElementParams.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Profile/ProfileOptionCvars.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Engine/Base/Curves/GraphKinds.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Tests/Drawing/DrawingTestDevice.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

extern FLOAT gfx_fSafeAreaX, gfx_fSafeAreaY;

namespace {

std::vector<std::string> _astrProbeNotes;

// A record with a tag its element notes, so that the notes tell which
// record an element uses.
class CProbeHudElementParams : public CHudElementParams {
public:
  INDEX php_iTag = 0;
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CProbeHudElementParams>(); }
};

// Notes every pass, with its record's tag and the draw port it draws in;
// shows while pe_bShow is set, and moves the running offset by its tag.
class CProbeHudElement : public CHudElement {
public:
  BOOL pe_bShow = TRUE;
  std::string pe_strName;  // noted in place of the tag when set
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CProbeHudElement>(); }
  std::string Tag(void) const {
    if (!pe_strName.empty()) return pe_strName;
    const CProbeHudElementParams *php = dynamic_cast<const CProbeHudElementParams *>(he_hhepParams.Get());
    return php != nullptr ? std::to_string(php->php_iTag) : std::string("-");
  }
  void Note(const std::string &str) { _astrProbeNotes.push_back(Tag() + str); }
  void Reset(void) override { Note(".reset"); }
  void Step(void) override {
    Note(".step");
    he_bIsVisible = pe_bShow;
  }
  INDEX Render(Vector2f *pvPos, FLOAT *pfOffset) override {
    const CDrawPort *pdp = gfx_pGfxDevice->gd_pdpCurrent;
    Note(".render " + std::to_string(pdp->GetFullWidth()) + "x" + std::to_string(pdp->GetFullHeight()) + "@" +
         std::to_string((int)*pfOffset));
    *pfOffset += 10.0f;
    pvPos->x += 1.0f;
    return 0;
  }
  void PrepareInView(void) override { Note(".prepare"); }
  BOOL RenderInView(void) override {
    Note(".inview");
    return TRUE;
  }
};

// A second probe class, with records of its own.
class CProbe2HudElementParams : public CProbeHudElementParams {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CProbe2HudElementParams>(); }
};
class CProbe2HudElement : public CProbeHudElement {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CProbe2HudElement>(); }
};

// Records of no element: one whose element class does not exist, one whose
// class name does not end in "Params".
class CGhostHudElementParams : public CHudElementParams {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CGhostHudElementParams>(); }
};
class CHudProbeRecord : public CHudElementParams {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CHudProbeRecord>(); }
};
// An element class without a record class.
class CUnpairedHudElement : public CHudElement {
public:
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CUnpairedHudElement>(); }
};

constexpr SDeclMember _admProbeHudElementParams[] = {
  MD_MEMBER(CProbeHudElementParams, php_iTag, "INDEX"),
};
constexpr SDeclRecord _adrHudElementsTest[] = {
  mdStruct<CProbeHudElementParams>("CProbeHudElementParams").Base("CHudElementParams")
    .Members(_admProbeHudElementParams),
  mdStruct<CProbeHudElement>("CProbeHudElement").Base("CHudElement"),
  mdStruct<CProbe2HudElementParams>("CProbe2HudElementParams").Base("CProbeHudElementParams"),
  mdStruct<CProbe2HudElement>("CProbe2HudElement").Base("CProbeHudElement"),
  mdStruct<CGhostHudElementParams>("CGhostHudElementParams").Base("CHudElementParams"),
  mdStruct<CHudProbeRecord>("CHudProbeRecord").Base("CHudElementParams"),
  mdStruct<CUnpairedHudElement>("CUnpairedHudElement").Base("CHudElement"),
};

class CMenusOpen : public CMenuFramework {
public:
  BOOL IsAnyScreenOpen(void) override { return TRUE; }
};

class HudElements : public GameTypesFixture {
protected:
  Ptr<CHudElementsParamsDatabase> he_phedWas;
  CHudElementsParamsDatabase *he_phed = nullptr;
  CHUD *he_phud = nullptr;
  FLOAT he_fScaleWas = hud_fCustomScale;
  BOOL he_bShowInfoWas = hud_bShowInfo;
  FLOAT he_fSafeXWas = gfx_fSafeAreaX, he_fSafeYWas = gfx_fSafeAreaY;
  // The recording device and its canvas, made by UseDevice.
  CGfxDevice *he_pgdWas = nullptr;
  CDrawingTestDevice *he_pdev = nullptr;
  CWindowCanvas *he_pwc = nullptr;
  CDrawPort he_dp;

  void SetUp(void) override {
    GameTypesFixture::SetUp();
    if (modFindModule("HudElementsTest") == nullptr) {
      mdDeclareModule("HudElementsTest");
    } else {
      mdDeclareModuleBlocks("HudElementsTest");
    }
    he_phedWas = hudGetElementsParamsDatabase();
    he_phed = new (mdTypeOf<CHudElementsParamsDatabase>()) CHudElementsParamsDatabase;
    hudSetElementsParamsDatabase(he_phed);
    he_phud = memNewTypedObject<CHUD>(mdTypeOf<CHUD>());
    _astrProbeNotes.clear();
  }
  void TearDown(void) override {
    obDeleteObject(he_phud);
    if (he_pdev != nullptr) {
      he_pdev->gd_pcvCurrent = nullptr;
      he_pdev->gd_pdpCurrent = nullptr;
      delete he_pwc;
      GfxTestForgetTables();
      gfx_pGfxDevice = he_pgdWas;
      gfx_gaCurrentAPI = GFX_API_NULL;
      gfx_ulCapabilities = 0;
      delete he_pdev;
    }
    hudSetElementsParamsDatabase(he_phedWas.Get());
    hud_fCustomScale = he_fScaleWas;
    hud_bShowInfo = he_bShowInfoWas;
    gfx_fSafeAreaX = he_fSafeXWas;
    gfx_fSafeAreaY = he_fSafeYWas;
    _astrProbeNotes.clear();
  }
  // A record of the class, tagged when it is a probe record.
  template<class T> T *AddRecord(INDEX iTag = 0) {
    T *php = memNewTypedObject<T>(mdTypeOf<T>());
    if constexpr (std::is_base_of_v<CProbeHudElementParams, T>) php->php_iTag = iTag;
    he_phed->hed_chepHudElementsParams.Add(php);
    return php;
  }
  CProbeHudElement *Probe(INDEX i) { return dynamic_cast<CProbeHudElement *>(he_phud->hud_cheHudElements[i]); }
  void UseDevice(PIX pixW, PIX pixH) {
    he_pgdWas = gfx_pGfxDevice;
    GfxTestForgetTables();
    he_pdev = new CDrawingTestDevice;
    CExceptionContext ec;
    PIX w = 0, h = 0;
    he_pdev->Initialize(ec, w, h, 0);
    gfx_pGfxDevice = he_pdev;
    he_pwc = new CWindowCanvas(he_pdev, new SCanvasSurface, pixW, pixH);
    he_dp.InitForCanvas(he_pwc);
    he_pdev->gd_pcvCurrent = he_pwc;
    he_pdev->gd_pdpCurrent = &he_dp;
  }
  static std::vector<std::string> TakeNotes(void) {
    std::vector<std::string> astr;
    astr.swap(_astrProbeNotes);
    return astr;
  }
};

using VS = std::vector<std::string>;

}  // namespace

MD_DECLARE_BLOCK("HudElementsTest", "HudElementsTest", _adrHudElementsTest);

TEST_F(HudElements, RecordsThatMakeNoElementAreLoggedAndTheRestKeepTheDatabasesOrder) {
  AddRecord<CProbe2HudElementParams>(1);
  AddRecord<CGhostHudElementParams>();
  AddRecord<CProbeHudElementParams>(2);
  AddRecord<CHudProbeRecord>();
  // The record base itself names the element base, which is no element.
  AddRecord<CHudElementParams>();
  CLogLines ll(LL_ERROR);
  he_phud->CreateElements();
  EXPECT_EQ(ll.Lines(), (VS{"Error creating hud element from params of type CGhostHudElementParams!\n",
                            "Error creating hud element from params of type CHudProbeRecord!\n",
                            "Error creating hud element from params of type CHudElementParams!\n"}));
  ASSERT_EQ(he_phud->hud_cheHudElements.Count(), 2);
  // Each element joined the HUD and was reset once, in list order.
  EXPECT_EQ(TakeNotes(), (VS{"1.reset", "2.reset"}));
  EXPECT_EQ(Probe(0)->he_hhud.Get(), he_phud);
  // By the exact class: the derived element first in the list is not the
  // base class's.
  EXPECT_EQ(he_phud->FindElement(IDENT("CProbe2HudElement")), Probe(0));
  EXPECT_EQ(he_phud->FindElement(IDENT("CProbeHudElement")), Probe(1));
  EXPECT_EQ(he_phud->FindElement(IDENT("CHudElement")), nullptr);
}

TEST_F(HudElements, TwoRecordsOfOneClassMakeTwoElementsThatBothUseTheFirst) {
  CProbeHudElementParams *phpFirst = AddRecord<CProbeHudElementParams>(1);
  phpFirst->hep_hcrmRenderOnCamera = HCRM_RENDER_IN_CAMERA_DRAWPORT;
  CProbeHudElementParams *phpSecond = AddRecord<CProbeHudElementParams>(2);
  he_phud->CreateElements();
  ASSERT_EQ(he_phud->hud_cheHudElements.Count(), 2);
  EXPECT_EQ(Probe(0)->he_hhepParams.Get(), phpFirst);
  EXPECT_EQ(Probe(1)->he_hhepParams.Get(), phpFirst);
  EXPECT_EQ(Probe(1)->he_hcrmRenderOnCamera, HCRM_RENDER_IN_CAMERA_DRAWPORT);
  // Looked up again after the first record went, both find the second.
  he_phed->hed_chepHudElementsParams.RemoveAndDelete(phpFirst);
  he_phud->ReapplyParams();
  EXPECT_EQ(Probe(0)->he_hhepParams.Get(), phpSecond);
  EXPECT_EQ(Probe(1)->he_hhepParams.Get(), phpSecond);
  // Made again, the old elements go and the new ones reset.
  TakeNotes();
  he_phud->CreateElements();
  EXPECT_EQ(he_phud->hud_cheHudElements.Count(), 1);
  EXPECT_EQ(TakeNotes(), (VS{"2.reset"}));
}

TEST_F(HudElements, AfterTheDatabaseIsReplacedTheFramePassFindsTheNewRecords) {
  UseDevice(640, 480);
  AddRecord<CProbeHudElementParams>(1);
  he_phud->CreateElements();
  TakeNotes();
  he_phud->Render(FALSE, 1.0f);
  EXPECT_EQ(TakeNotes(), (VS{"1.step", "1.render 640x480@0"}));
  // The old database and its records go once nothing holds them.
  CHudElementsParamsDatabase *phedNew = new (mdTypeOf<CHudElementsParamsDatabase>()) CHudElementsParamsDatabase;
  CProbeHudElementParams *php = memNewTypedObject<CProbeHudElementParams>(mdTypeOf<CProbeHudElementParams>());
  php->php_iTag = 7;
  phedNew->hed_chepHudElementsParams.Add(php);
  hudSetElementsParamsDatabase(phedNew);
  he_phed = phedNew;
  EXPECT_EQ(Probe(0)->he_hhepParams.Get(), nullptr);
  he_phud->hud_fVerticalOffset = 0.0f;
  he_phud->Render(FALSE, 1.0f);
  EXPECT_EQ(TakeNotes(), (VS{"7.step", "7.render 640x480@0"}));
  EXPECT_EQ(Probe(0)->he_hhepParams.Get(), php);
}

TEST_F(HudElements, AnElementClassWithoutARecordClassWarnsAndKeepsNoParameters) {
  CUnpairedHudElement *phe = memNewTypedObject<CUnpairedHudElement>(mdTypeOf<CUnpairedHudElement>());
  he_phud->AddElement(phe);
  CLogLines ll(LL_WARNING);
  phe->Initialize(Handle<CHUD>(he_phud));
  EXPECT_EQ(ll.Lines(), (VS{"Can't find data type for params class: CUnpairedHudElementParams to create parameters.\n"}));
  EXPECT_EQ(phe->he_hhud.Get(), he_phud);
  EXPECT_EQ(phe->he_hhepParams.Get(), nullptr);
  EXPECT_EQ(phe->he_hcrmRenderOnCamera, HCRM_NOT_RENDERED);
  // A record class with no record in the database is no warning.
  he_phud->CreateElements();
  CProbeHudElement *pheProbe = memNewTypedObject<CProbeHudElement>(mdTypeOf<CProbeHudElement>());
  he_phud->AddElement(pheProbe);
  pheProbe->Initialize(Handle<CHUD>(he_phud));
  EXPECT_EQ(pheProbe->he_hhepParams.Get(), nullptr);
  EXPECT_EQ(ll.Lines().size(), 1u);
}

TEST_F(HudElements, TheFramePassStepsEveryElementAndDrawsTheVisibleOnesInOrder) {
  UseDevice(800, 600);
  for (INDEX i = 0; i < 3; i++) AddRecord<CProbeHudElementParams>();
  he_phud->CreateElements();
  for (INDEX i = 0; i < 3; i++) Probe(i)->pe_strName = std::string(1, (char)('a' + i));
  TakeNotes();
  Probe(1)->pe_bShow = FALSE;
  // What the last frame left is no part of this one's stack.
  he_phud->hud_fVerticalOffset = 5.0f;
  he_phud->Render(FALSE, 1.0f);
  // The running offset goes from one element to the next.
  EXPECT_EQ(TakeNotes(), (VS{"a.step", "a.render 800x600@0", "b.step", "c.step", "c.render 800x600@10"}));
  EXPECT_FLOAT_EQ(he_phud->hud_fVerticalOffset, 20.0f);
  EXPECT_FLOAT_EQ(he_phud->hud_vFirstRelElmPos.x, 2.0f);
  // The pass leaves the draw port it found current.
  EXPECT_EQ(he_pdev->gd_pdpCurrent, &he_dp);
  // The view pass: all prepare, the visible ones draw.
  he_phud->RenderInView(FALSE);
  EXPECT_EQ(TakeNotes(), (VS{"a.prepare", "a.inview", "b.prepare", "c.prepare", "c.inview"}));
  // Without a current draw port nothing steps or draws.
  he_pdev->gd_pdpCurrent = nullptr;
  he_phud->Render(FALSE, 1.0f);
  EXPECT_TRUE(TakeNotes().empty());
}

TEST_F(HudElements, OverACameraEachElementDrawsByItsCameraMode) {
  UseDevice(800, 600);
  const HudCameraRenderingMode ahcrm[] = {HCRM_NOT_RENDERED, HCRM_RENDER_IN_NORMAL_DRAWPORT,
                                          HCRM_RENDER_IN_CAMERA_DRAWPORT, (HudCameraRenderingMode)7};
  for (INDEX i = 0; i < 4; i++) AddRecord<CProbeHudElementParams>();
  he_phud->CreateElements();
  for (INDEX i = 0; i < 4; i++) {
    Probe(i)->pe_strName = std::string(1, (char)('a' + i));
    Probe(i)->he_hcrmRenderOnCamera = ahcrm[i];
  }
  TakeNotes();
  const struct {
    FLOAT fAspect;
    const char *strCamera;
  } aCases[] = {
    {16.0f / 9.0f, "800x450"},                // wider than the port: bars above and below
    {1.0f, "600x600"},                        // narrower: bars beside
    {800.0f / 600.0f * 1.0009f, "800x600"},   // within a thousandth: the full port
    {0.0005f, "800x600"},                     // no ratio to speak of
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.fAspect);
    he_phud->hud_fVerticalOffset = 0.0f;
    he_phud->Render(TRUE, c.fAspect);
    // Not rendered, and a mode past the values, are stepped but not drawn.
    EXPECT_EQ(TakeNotes(), (VS{"a.step", "b.step", "b.render 800x600@0", "c.step",
                               std::string("c.render ") + c.strCamera + "@10", "d.step"}));
    EXPECT_EQ(he_pdev->gd_pdpCurrent, &he_dp);
  }
  // Without the camera flag every visible element draws in the full port.
  he_phud->hud_fVerticalOffset = 0.0f;
  he_phud->Render(FALSE, 1.0f);
  EXPECT_EQ(TakeNotes(), (VS{"a.step", "a.render 800x600@0", "b.step", "b.render 800x600@10", "c.step",
                             "c.render 800x600@20", "d.step", "d.render 800x600@30"}));
  // The view pass over a camera leaves out only the elements not rendered.
  he_phud->RenderInView(TRUE);
  EXPECT_EQ(TakeNotes(), (VS{"a.prepare", "b.prepare", "b.inview", "c.prepare", "c.inview", "d.prepare", "d.inview"}));
}

TEST_F(HudElements, VisibilityFollowsTheRecordsChoiceTheInfoSwitchAndTheMenus) {
  CProbeHudElementParams *php = AddRecord<CProbeHudElementParams>();
  he_phud->CreateElements();
  CHudElement *phe = Probe(0);
  const struct {
    const char *strCase;
    INDEX iRender;  // -1: no record
    BOOL bNeeded, bShowInfo, bShown;
  } aCases[] = {
    {"no record", -1, TRUE, TRUE, TRUE},
    {"no record, nothing to show", -1, FALSE, TRUE, FALSE},
    {"no record, info hidden", -1, TRUE, FALSE, FALSE},
    {"auto", RHE_AUTO, TRUE, TRUE, TRUE},
    {"auto, nothing to show", RHE_AUTO, FALSE, TRUE, FALSE},
    {"if the HUD shows, nothing to show", RHE_IF_HUD_IS_RENDERED, FALSE, TRUE, TRUE},
    {"if the HUD shows, info hidden", RHE_IF_HUD_IS_RENDERED, TRUE, FALSE, FALSE},
    {"when needed, info hidden", RHE_ALWAYS_WHEN_NEEDED, TRUE, FALSE, TRUE},
    {"when needed, nothing to show", RHE_ALWAYS_WHEN_NEEDED, FALSE, TRUE, FALSE},
    {"always", RHE_ALWAYS, FALSE, FALSE, TRUE},
    {"never", RHE_HIDDEN, TRUE, TRUE, FALSE},
    {"past the values", 12, TRUE, TRUE, FALSE},
  };
  for (const auto &c : aCases) {
    SCOPED_TRACE(c.strCase);
    phe->he_hhepParams = c.iRender < 0 ? Handle<CHudElementParams>() : Handle<CHudElementParams>(php);
    php->hep_rheRender = (RenderHudElement)(c.iRender < 0 ? RHE_AUTO : c.iRender);
    hud_bShowInfo = c.bShowInfo;
    EXPECT_EQ(phe->IsRenderedNow(c.bNeeded), c.bShown);
  }
  // With a menu screen open nothing shows, whatever the record says.
  CMenusOpen mo;
  CMenuFramework *pmfWas = menGetFramework();
  menSetFramework(&mo);
  phe->he_hhepParams = php;
  php->hep_rheRender = RHE_ALWAYS;
  const BOOL bAlways = phe->IsRenderedNow(TRUE);
  phe->he_hhepParams = Handle<CHudElementParams>();
  const BOOL bWithout = phe->IsRenderedNow(TRUE);
  menSetFramework(pmfWas);
  EXPECT_FALSE(bAlways);
  EXPECT_FALSE(bWithout);
}

TEST_F(HudElements, TheScaleTakesTheResolutionGraphAtTheDrawPortsHeight) {
  hud_fCustomScale = 2.0f;
  // Without a graph, or without a draw port, only the custom scale.
  EXPECT_FLOAT_EQ(hudGetScale(), 2.0f);
  const Vector2f avPoints[] = {Vector2f(480.0f, 1.0f), Vector2f(1080.0f, 1.5f)};
  he_phed->hed_pgrResolutionScaleGraph = grNewGraph<CLinearGraph>(avPoints, (INDEX)2);
  EXPECT_FLOAT_EQ(hudGetScale(), 2.0f);
  UseDevice(1920, 1080);
  EXPECT_FLOAT_EQ(hudGetScale(), 3.0f);
  // Sizes and distances from the anchors grow with it.
  gfx_fSafeAreaX = gfx_fSafeAreaY = 1.0f;
  const Box2f box = CHudElement::MapRectToScreen(Box2f(10.0f, 400.0f, 30.0f, 410.0f));
  EXPECT_NEAR(box.x0, 30.0f, 1e-3f);
  EXPECT_NEAR(box.y0, 1080.0f - 3.0f * 80.0f, 1e-3f);
  EXPECT_NEAR(box.x1 - box.x0, 60.0f, 1e-3f);
  EXPECT_NEAR(box.y1 - box.y0, 30.0f, 1e-3f);
  // A graph or a custom scale that gives no usable factor counts as 1.
  grDeleteGraph(he_phed->hed_pgrResolutionScaleGraph);
  he_phed->hed_pgrResolutionScaleGraph = grNewGraph<CValueGraph>(std::numeric_limits<FLOAT>::quiet_NaN());
  EXPECT_FLOAT_EQ(hudGetScale(), 2.0f);
  for (FLOAT fBad : {0.0f, -1.0f, std::numeric_limits<FLOAT>::infinity()}) {
    hud_fCustomScale = fBad;
    EXPECT_FLOAT_EQ(hudGetScale(), 1.0f) << fBad;
  }
}

TEST_F(HudElements, TheSafeAreaMovesTheOuterThirdsOfAWidePort) {
  UseDevice(1920, 1080);
  hud_fCustomScale = 1.0f;
  gfx_fSafeAreaY = 1.0f;
  const FLOAT afX[] = {100.0f, 320.0f, 600.0f};
  Vector2f avFull[3], avSafe[3];
  gfx_fSafeAreaX = 1.0f;
  for (INDEX i = 0; i < 3; i++) avFull[i] = CHudElement::MapToScreen(Vector2f(afX[i], 240.0f));
  gfx_fSafeAreaX = 0.9f;
  for (INDEX i = 0; i < 3; i++) avSafe[i] = CHudElement::MapToScreen(Vector2f(afX[i], 240.0f));
  EXPECT_NEAR(avSafe[0].x - avFull[0].x, 96.0f, 1e-3f);
  EXPECT_NEAR(avSafe[1].x - avFull[1].x, 0.0f, 1e-3f);
  EXPECT_NEAR(avSafe[2].x - avFull[2].x, -96.0f, 1e-3f);
  // Each third keeps to its edge of the wide port.
  EXPECT_NEAR(avFull[0].x, 100.0f, 1e-3f);
  EXPECT_NEAR(avFull[1].x, 960.0f, 1e-3f);
  EXPECT_NEAR(avFull[2].x, 1920.0f - 40.0f, 1e-3f);
}
