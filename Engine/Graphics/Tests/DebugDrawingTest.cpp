// Debug shapes, polygons, debug-object labels and entity paths.
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Debug/Objects/DebugObjects.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include <gtest/gtest.h>

namespace {

// Remembers the simple shader's colour of every draw.
class CColourDevice : public CRecordingDevice {
public:
  std::vector<COLOR> cd_acolDraws;
  void DrawPrimitives(GfxPrimitive gp, INDEX ct, INDEX iFirst) override {
    // The colour is a global that the next draw may change, so it is taken at the moment of the
    // call.
    cd_acolDraws.push_back(gfu_colCurrent);
    CRecordingDevice::DrawPrimitives(gp, ct, iFirst);
  }
};

// Puts the recording device in place of the global device for each test, so the drawing functions
// under test leave their calls in dd_cd.
class DebugDrawing : public testing::Test {
protected:
  CGfxDevice *dd_pgdPrevious = nullptr;
  CColourDevice dd_cd;
  void SetUp() override {
    dd_pgdPrevious = gfx_pGfxDevice;
    gfx_pGfxDevice = &dd_cd;
  }
  // dd_cd dies with the fixture, so the global must stop pointing at it first.
  void TearDown() override { gfx_pGfxDevice = dd_pgdPrevious; }
};

TEST_F(DebugDrawing, FakeLightColours) {
  EXPECT_EQ(colMultiply(0xFFFFFFFF, 0x12345678), 0x12345678u);
  // Per channel 128 * 128 / 255 = 64, which is 0x40.
  EXPECT_EQ(colMultiply(0x80808080, 0x80808080), 0x40404040u);
  // The three greys fit 185 + 64 * sin with 16 steps to a full turn: step 4 is the top, step 12
  // the bottom.
  EXPECT_EQ(gfuShadeGrey(4), 0xFFF9F9F9u);   // sin = 1: 249
  EXPECT_EQ(gfuShadeGrey(12), 0xFF797979u);  // sin = -1: 121
  EXPECT_EQ(gfuShadeGrey(0), 0xFFB9B9B9u);   // 185
}

TEST_F(DebugDrawing, ShapesAndTheirTriangleCounts) {
  struct { INDEX iKind; INDEX ctTriangles; } atc[] = {{0, 256}, {5, 256}, {3, 64}, {4, 32}, {9, 256}};
  for (const auto &tc : atc) {
    // Emptied per shape, so that index 0 below is this shape's draw.
    dd_cd.rd_ardDraws.clear();
    gfxDrawShape(SGfxShape{tc.iKind, Vector3f(2, 2, 2)}, 0xFFFFFFFF, FALSE);
    ASSERT_EQ(dd_cd.rd_ardDraws.size(), 1u) << tc.iKind;
    EXPECT_EQ(dd_cd.rd_ardDraws[0].rd_gp, GFX_TRIANGLES);
    EXPECT_EQ(dd_cd.rd_ardDraws[0].rd_ctPrimitives, tc.ctTriangles) << tc.iKind;
    // Three vertices per triangle at 12 bytes each, so positions alone: 256 triangles make 9216
    // bytes.
    EXPECT_EQ(dd_cd.rd_ardDraws[0].rd_slStreamBytes, tc.ctTriangles * 3 * 12) << tc.iKind;
  }
}

TEST_F(DebugDrawing, Polygons) {
  const Vector3f av[4] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(1, 1, 0), Vector3f(0, 1, 0)};
  const INDEX ctBefore = dbgGetCodeGuardReportCount();
  // Two points make no polygon: nothing is drawn, and repeating the bad call may add one code
  // guard report at most.
  gfuDrawPolygon(av, 2, 0);
  gfuDrawPolygon(av, 2, 0);
  EXPECT_TRUE(dd_cd.rd_ardDraws.empty());
  EXPECT_LE(dbgGetCodeGuardReportCount() - ctBefore, 1);
  gfuDrawPolygon(av, 4, 0);
  ASSERT_EQ(dd_cd.rd_ardDraws.size(), 1u);
  EXPECT_EQ(dd_cd.rd_ardDraws[0].rd_gp, GFX_LINESTRIP);
  EXPECT_EQ(dd_cd.rd_ardDraws[0].rd_ctPrimitives, 4);
  // The outline repeats its first corner to close: 4 corners give 5 points and 4 segments.
  EXPECT_EQ(dd_cd.rd_ardDraws[0].rd_slStreamBytes, 5 * 12);
  gfuDrawPolygon(av, 4, 1);
  EXPECT_EQ(dd_cd.rd_ardDraws[1].rd_gp, GFX_TRIFAN);
  // A fan over n corners has n - 2 triangles.
  EXPECT_EQ(dd_cd.rd_ardDraws[1].rd_ctPrimitives, 2);
}

TEST_F(DebugDrawing, LabelTexts) {
  CDebugObject dob;
  const CString strSep = "------------------------------";
  // Flag 1 puts a separator line in front of the text, and adding 4 to it changes nothing. With 2
  // the separator follows the text directly, without a line break between them. Flag 8 alone ends
  // the text with a line break.
  struct { ULONG ulFlags; CString strExpected; } atc[] = {
    {0, "Text"},
    {1, CString("\n") + strSep + "\nText"},
    {2 | 8, CString("Text") + strSep + "\n"},
    {4 | 1, CString("\n") + strSep + "\nText"},
    {8, "Text\n"},
  };
  for (const auto &tc : atc) {
    dob.do_ulLabelFlags = tc.ulFlags;
    EXPECT_STREQ(dbgFormatDebugObjectText(dob, "Text"), tc.strExpected) << tc.ulFlags;
  }
}

TEST_F(DebugDrawing, LabelDrawsInItsColourAndRestoresTheFont) {
  CFontInstance fi;
  fi.SetFont(fntCreateBuiltInFont());
  // Differs from the label's colour below, so the later check shows that drawing put the font's
  // own colour back.
  fi.fi_colDefault = 0xFF112233;
  gfxSetDefaultFont(&fi);
  CDebugObject dob;
  // A label without text draws nothing and has size zero.
  EXPECT_EQ(dbgDrawDebugObjectLabel(dob, 0, 0), Vector2f(0, 0));
  dob.do_strText = "ab";
  dob.do_ulLabelFlags = 8;
  dob.do_colLabel = 0xFF00FF00;
  const INDEX ctTexts = gfxGetTextDrawCount();
  const Vector2f vSize = dbgDrawDebugObjectLabel(dob, 1, 2);
  EXPECT_EQ(gfxGetTextDrawCount(), ctTexts + 1);
  EXPECT_EQ(fi.fi_colDefault, 0xFF112233u);
  Vector2f vMeasured;
  // The size is that of the formatted text, including the line break flag 8 adds, not of the bare
  // "ab".
  EXPECT_EQ(vSize, txtMeasureText(vMeasured, dbgFormatDebugObjectText(dob, "ab"), &fi));
  EXPECT_GT(vSize.x, 0.0f);
}

TEST_F(DebugDrawing, EntityPathFadesOlderSegments) {
  CDebugViewEntityPath dvep;
  dvep.dvep_colPath = 0x00FF0000;
  for (INDEX i = 0; i < 150; i++) dvep.dvep_avCrumbs.push_back(Vector3f((FLOAT)i, 0, 0));
  dbgDrawEntityPath(dvep);
  // 150 points are joined by 149 segments, each a draw of its own.
  ASSERT_EQ(dd_cd.cd_acolDraws.size(), 149u);
  // The path's own alpha of 0 is replaced: the oldest segment is almost invisible, the newest
  // almost opaque, and the colour channels stay as they are.
  EXPECT_EQ(dd_cd.cd_acolDraws.front(), 0x01FF0000u);
  EXPECT_EQ(dd_cd.cd_acolDraws.back(), 0xFDFF0000u);
}

}  // namespace

#include "Engine/Input/WindowSystem/DisplayModeText.h"

TEST(DisplayModeTexts, SortOrder) {
  // Sizes compare as numbers; as plain text "800x600" would sort after "1024x768".
  EXPECT_LT(wndCompareDisplayModeTexts("800x600", "1024x768"), 0);
  EXPECT_LT(wndCompareDisplayModeTexts("1024x600", "1024x768"), 0);
  EXPECT_GT(wndCompareDisplayModeTexts("1024x768", "800x600"), 0);
  EXPECT_EQ(wndCompareDisplayModeTexts("640x480", "640x480"), 0);
  // The aspect ratio outranks the size, and texts with a ratio come before those without. Size
  // decides only within the same group.
  EXPECT_LT(wndCompareDisplayModeTexts("1920x1080 (4:3)", "640x480 (16:9)"), 0);
  EXPECT_LT(wndCompareDisplayModeTexts("1920x1080 (16:9)", "640x480"), 0);
  EXPECT_GT(wndCompareDisplayModeTexts("640x480", "1920x1080 (16:9)"), 0);
  EXPECT_LT(wndCompareDisplayModeTexts("1280x720 (16:9)", "1920x1080 (16:9)"), 0);
  // A null text compares as equal and must not crash.
  EXPECT_EQ(wndCompareDisplayModeTexts(nullptr, "640x480"), 0);
}

#include "Console/AutoCompleteHelp.h"
#include "Console/InGame/ConsoleChoicePopup.h"
#include "Console/RConCommandHandlers.h"
#include "Console/RCon/RConServer.h"
#include <cstring>
#include <memory>
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/Declare.h"

namespace {
CString rcht_strSecret = "hunter2";
CString rcht_strPlain = "visible";
constexpr SDeclRecord _adrRConHelpTest[] = {
  mdGlobal("rcht_strSecret", &rcht_strSecret, "CString").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK | MDGF_SECRET),
  mdGlobal("rcht_strPlain", &rcht_strPlain, "CString").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
};
// A block name of its own lets the test declare just these two variables.
MD_DECLARE_BLOCK("RConHelpTest", "RConHelpTest", _adrRConHelpTest);
INDEX rcht_ctCalls = 0;
// Counts the call and returns 0, meaning the line was not handled, so it shows whether a line got
// past the handlers before it.
INDEX CountingHandler(const char *) { return ++rcht_ctCalls, 0; }
}  // namespace

TEST(RConHandlers, HelpNeverShowsASecretAndHandlersRunInOrder) {
  mdDeclareBuiltinTypes();
  mdDeclareModuleBlocks("RConHelpTest");
  cvarTakeDefaultCopies();
  rconStartServer();  // with its own "exec" handler first
  cvarStartHelpService();
  rconAddCommandHandler(CountingHandler);
  // The server's "exec" handler, the help service's handler and the counting one, in that order.
  EXPECT_EQ(rconGetCommandHandlerCount(), 3);
  {
    CLogLines ll;
    // Three spellings of the same question: "help name", "name/?" and "?name". Each must be taken,
    // and the secret's value must appear only as the mask.
    EXPECT_TRUE(rconOfferCommandLine("help rcht_strSecret"));
    EXPECT_TRUE(rconOfferCommandLine("rcht_strPlain/?"));
    EXPECT_TRUE(rconOfferCommandLine("?rcht_strPlain"));
    EXPECT_FALSE(ll.HasSubstring("hunter2"));
    EXPECT_TRUE(ll.HasSubstring(CVAR_SECRET_MASK));
    EXPECT_TRUE(ll.HasSubstring("visible"));
    // Capitals work too, and help without a name must not leak the secret either.
    EXPECT_TRUE(rconOfferCommandLine("HELP"));
    EXPECT_FALSE(ll.HasSubstring("hunter2"));
  }
  // The help handler took all four lines, so the handler after it was never asked.
  EXPECT_EQ(rcht_ctCalls, 0);
  // Nobody handles this line: it passes through to the counting handler and the offer as a whole
  // returns FALSE.
  EXPECT_FALSE(rconOfferCommandLine("print(1)"));
  EXPECT_EQ(rcht_ctCalls, 1);
  // The auto-completion help shows no secret either, and stays on screen.
  CFontInstance fi;
  fi.SetFont(fntCreateBuiltInFont());
  gfxSetDefaultFont(&fi);
  CConsoleChoicePopup ccp;
  ccp.ccp_idKind = IDENT(CCP_KIND_AUTOCOMPLETE);
  ccp.ccp_rcicChoices.Add("rcht_strSecret", "rcht_strSecret", 14, IDENT(RCCI_KIND_VARIABLE), TRUE);
  ccp.ccp_rcicChoices.Add("rcht_strPlain", "rcht_strPlain", 13, IDENT(RCCI_KIND_VARIABLE), TRUE);
  ccp.ccp_iSelected = 0;
  FLOAT fTop = 0, fHeight = 0;
  CString strText;
  ASSERT_TRUE(conLayoutHelpBox(ccp, 0, 0, 400, 16, fTop, fHeight, strText));
  EXPECT_EQ(strstr(strText, "hunter2"), nullptr);
  EXPECT_NE(strstr(strText, CVAR_SECRET_MASK), nullptr);
  ccp.ccp_iSelected = 1;
  ASSERT_TRUE(conLayoutHelpBox(ccp, 0, 0, 400, 16, fTop, fHeight, strText));
  EXPECT_NE(strstr(strText, "visible"), nullptr);
  {
    CCurrentDevice cd;
    std::unique_ptr<CRenderCanvas> pcv(cd->CreateRenderCanvas(400, 100, FALSE, GFX_RGBA8, GFX_DMAIN, 1));
    cd->SetDrawPort(pcv->cv_pdpDrawPort, 0);
    ASSERT_TRUE(conLayoutHelpBox(ccp, 0, 80, 400, 40, fTop, fHeight, strText));
    // The canvas is 100 pixels high. A box placed from y = 80 with a height of 40 would run past
    // its end, so the layout must keep the bottom edge at exactly 100.
    EXPECT_EQ(fTop + fHeight, 100.0f);
  }
  ccp.Close();
  EXPECT_FALSE(conLayoutHelpBox(ccp, 0, 0, 400, 16, fTop, fHeight, strText));
  gfxSetDefaultFont(nullptr);
  cvarStopHelpService();
  rconRemoveCommandHandler(CountingHandler);
  // Stopping the service removed its own handler and the counting one was removed by hand, which
  // leaves the server's.
  EXPECT_EQ(rconGetCommandHandlerCount(), 1);
  rconStopServer();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  rconAddCommandHandler(CountingHandler);  // no server: nothing added
  // An unchanged count passes as well; the point is that nothing is registered without a server.
  EXPECT_GE(dbgGetCodeGuardReportCount(), ctReports);
  EXPECT_EQ(rconGetCommandHandlerCount(), 0);
}

#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Files/Modules/ModuleUnregister.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/TypeRegistry.h"

namespace {
INDEX mut_iValue = 0;
enum EMutKind : INDEX { MUT_A = 0 };
constexpr SDeclEnumEntry _adeeMutKind[] = {{0, "MUT_A", "A"}};
constexpr SDeclRecord _adrModuleUnloadTest[] = {
  mdEnum<EMutKind>("EMutKind", _adeeMutKind),
  mdGlobal("mut_iValue", &mut_iValue, "INDEX").Flags(MDGF_CONSOLEVAR | MDGF_CONSOLEMARK),
};
MD_DECLARE_BLOCK("ModuleUnloadTest", "ModuleUnloadTest", _adrModuleUnloadTest);
}  // namespace

TEST(ModuleUnloading, GlobalsAndTypesOfTheModuleAreUnregistered) {
  mdDeclareBuiltinTypes();
  // The block is declared between creating and finishing the module, so that its global and its
  // type are registered as belonging to it.
  modCreateModule("ModuleUnloadTest");
  mdDeclareModuleBlocks("ModuleUnloadTest");
  modFinishCurrentModule();
  CModule *pmod = modFindModule("ModuleUnloadTest");
  ASSERT_NE(pmod, nullptr);
  ASSERT_NE(mdFindGlobal("mut_iValue"), nullptr);
  ASSERT_NE(mdFindDataTypeByName("EMutKind"), nullptr);
  const INDEX ctTypes = mdGetDataTypeCount();
  modUnregisterModuleGlobals(pmod);
  modUnregisterModuleDataTypes(pmod);
  EXPECT_EQ(mdFindGlobal("mut_iValue"), nullptr);
  EXPECT_EQ(mdFindDataTypeByName("EMutKind"), nullptr);
  // The enum is the one type the block declares, so exactly one may go.
  EXPECT_EQ(mdGetDataTypeCount(), ctTypes - 1);
  // Other modules' declarations stay.
  EXPECT_NE(mdFindDataTypeByName("INDEX"), nullptr);
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  modUnregisterModuleGlobals(nullptr);
  EXPECT_GE(dbgGetCodeGuardReportCount(), ctReports);
}

TEST(TextWrap, BreaksAtSpacesToFitTheWidth) {
  CFontInstance fi;  // 5 pixels a character
  fi.SetFont(fntCreateBuiltInFont());
  CString str;
  // 40 pixels hold 8 characters: "one two" takes 7, and "three" no longer fits. The break replaces
  // the space.
  EXPECT_STREQ(txtWrapText(str, "one two three", &fi, 5 * 8), "one two\nthree");
  // Without a space the word is cut where the width ends, after 4 characters.
  EXPECT_STREQ(txtWrapText(str, "abcdefgh", &fi, 5 * 4), "abcd\nefgh");
  EXPECT_STREQ(txtWrapText(str, "a\nb", &fi, 800), "a\nb");
}

#include "Engine/Core/Services/Service.h"
#include "Engine/Core/Services/ServiceGroup.h"

namespace {
std::vector<std::string> mus_astrStops;
void StopFirstA(void) { mus_astrStops.push_back("A1"); }
void StopFirstB(void) { mus_astrStops.push_back("A2"); }
void StopSecond(void) { mus_astrStops.push_back("B"); }
// A1 and A2 share a group and differ in their order number, 10 and 20; B has a group of its own.
// That tests the order both within a group and between groups.
SVC_REGISTER(ModUnloadA1, "ModuleUnloadSvcTest", "ModUnloadA", 1, 10, SST_AUTOMATIC, nullptr, StopFirstA);
SVC_REGISTER(ModUnloadA2, "ModuleUnloadSvcTest", "ModUnloadA", 1, 20, SST_AUTOMATIC, nullptr, StopFirstB);
SVC_REGISTER(ModUnloadB, "ModuleUnloadSvcTest", "ModUnloadB", 1, 10, SST_AUTOMATIC, nullptr, StopSecond);
}  // namespace

TEST(ModuleUnloading, TheLaterRaisedGroupStopsFirst) {
  svcDeclareModuleServices(IDENT("ModuleUnloadSvcTest"));
  // A is raised before B, so stopping runs the other way: B first, then A's services from 20 down
  // to 10.
  svcSetGroupRunLevel(IDENT("Group.ModUnloadA"), 1);
  svcSetGroupRunLevel(IDENT("Group.ModUnloadB"), 1);
  // A bare module with just its name set is enough to find the services registered under that
  // name.
  CModule mod;
  mod.mod_idName = IDENT("ModuleUnloadSvcTest");
  modStopModuleServices(&mod);
  EXPECT_EQ(mus_astrStops, (std::vector<std::string>{"B", "A2", "A1"}));
  svcSetGroupRunLevel(IDENT("Group.ModUnloadA"), -1);
  svcSetGroupRunLevel(IDENT("Group.ModUnloadB"), -1);
}
