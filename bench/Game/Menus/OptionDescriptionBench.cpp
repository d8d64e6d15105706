// An option description file of 2,000 items (sliders, check boxes and
// multi-choices of five choices each, in turn, over the program's console
// variables) read from memory into the customise screen's item records:
// the engine's XML reader handing each item on (menReadOptionDescription_t)
// against tinyxml2 parsing the same bytes into its document and walking it
// into the same items and records (bench/Game/Menus/OptionDescriptionPeer.h).
// Both look each variable's declared default up the same way.
//
//   ./VimoBench --benchmark_filter=OptionDescription
#include "bench/Game/Menus/OptionDescriptionPeer.h"
#include "bench/Runner/BenchGoals.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Files/Modules/ModuleServices.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Files/Streams/StreamTextInput.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Game/Menus/Screens/Options/Customize/OptionDescription.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The two BM_ names are the function names given to BENCHMARK below, so a renamed function needs
// its string here changed too.
constexpr SBenchGoal _abgOptionDescription[] = {
  {"option description of 2,000 items read into the customise records ÷ tinyxml2", "BM_OptionDescriptionEngine",
   "BM_OptionDescriptionTinyXML2", 1.0},
};
BENCH_GOALS(_abgOptionDescription);

#define ODB_ITEMS 2000

// Builds the XML text both readers get. The variables are reused in turn: with 400 of them, item
// 400 names variable 0 again. The list must not be empty, since its size is the divisor of the
// modulo.
std::string OdbFile(const std::vector<std::string> &astrCvars) {
  std::string str = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<menu>\n";
  for (INDEX i = 0; i < ODB_ITEMS; i++) {
    const std::string strCvar = astrCvars[(size_t)i % astrCvars.size()];
    const std::string strIndex = std::to_string(i);
    // Name and tooltip carry a key, an equals sign and the text. The &amp; gives both readers an
    // entity to decode in each tooltip.
    str += "  <item cvar=\"" + strCvar + "\" name=\"RORUMenu.Option" + strIndex + "=Option " + strIndex +
           "\" tooltip=\"RORUMenu.Option" + strIndex + "Tooltip=Sets " + strCvar + " &amp; its effects.\">\n";
    // The turn of three gives 667 sliders, 667 check boxes and 666 multi-choices in 2,000 items.
    switch (i % 3) {
      // The upper end runs from 2 to 8, so it stays above the lower end of 0.5: item 9 gets 2 + 9
      // % 7 = 4.
      case 0: str += "    <widget type=\"slider\" min=\"0.5\" max=\"" + std::to_string(2 + i % 7) + "\"/>\n"; break;
      case 1: str += "    <widget type=\"checkbox\"/>\n"; break;
      default:
        str += "    <widget type=\"multichoice\">\n";
        for (INDEX iChoice = 0; iChoice < 5; iChoice++) {
          str += "      <choice value=\"" + std::to_string(iChoice) + "\" name=\"RORUMenu.Level" +
                 std::to_string(iChoice) + "=Level " + std::to_string(iChoice) + "\"/>\n";
        }
        str += "    </widget>\n";
        break;
    }
    str += "  </item>\n";
  }
  return str + "</menu>\n";
}

// Holds the generated text, made once, so that the two benchmarks read identical bytes.
struct SOptionDescriptionScene {
  std::string ods_strFile;
  bool Start(void) {
    mdDeclareBuiltinTypes();
    // Other benchmarks of the same program may have declared a module already, so each one is
    // looked up before it is declared.
    if (modFindModule("Core") == nullptr) modDeclareCoreModule("Core");
    for (const char *strModule :
         {"Engine", "Input", "Shaders", "ScriptLua", "ProcRender", "CodecVideo_Theora", "BrovikVimo_Project"}) {
      if (modFindModule(strModule) == nullptr) mdDeclareModule(strModule);
    }
    // Comes after the modules have declared their variables and before cvarFormatValues, which
    // gives a default beside the current value.
    cvarTakeDefaultCopies();
    std::vector<std::string> astrCvars;
    CStaticStackArray<CDeclaredGlobal *> &apdg = GetDeclaredGlobals();
    // Takes at most the first 400 variables that pass the filters; secret ones and those whose
    // values can't be formatted are left out.
    for (INDEX i = 0; i < apdg.Count() && astrCvars.size() < 400; i++) {
      CString strCurrent, strDefault;
      if (!cvarIsConsoleVariable(apdg[i]) || cvarIsSecret(apdg[i])) continue;
      if (!cvarFormatValues(apdg[i], strCurrent, strDefault)) continue;
      astrCvars.push_back(apdg[i]->dg_idName.GetName());
    }
    if (astrCvars.empty()) {
      fprintf(stderr, "no console variables declared\n");
      return false;
    }
    ods_strFile = OdbFile(astrCvars);
    return true;
  }
};

// The static's initialiser runs once, on the first call. A failed start is remembered as null, so
// later callers get the same answer without a second try, and a scene that started lives until the
// program ends.
SOptionDescriptionScene *OdbScene(void) {
  static SOptionDescriptionScene *pods = [] {
    auto *podsNew = new SOptionDescriptionScene;
    if (!podsNew->Start()) {
      delete podsNew;
      return (SOptionDescriptionScene *)nullptr;
    }
    return podsNew;
  }();
  return pods;
}

// Receives the items as the engine's reader meets them: the row is judged when the widget is
// known, the record is appended when the item ends. The array belongs to the caller and must
// outlive the sink.
class COdbSink : public COptionDescriptionSink {
public:
  CStaticStackArray<CWidgetCvarOption> &os_awcoItems;
  INDEX os_ctRows = 0;
  explicit COdbSink(CStaticStackArray<CWidgetCvarOption> &awco) : os_awcoItems(awco) {}
  void OnItemWidget(const COptionDescriptionItem &odi) override { os_ctRows += menOptionItemHasRow(odi) ? 1 : 0; }
  void OnItemEnd(const COptionDescriptionItem &odi) override { menRecordOptionItem(os_awcoItems, odi.odi_strCvar); }
};

// Both counts must be 2,000, so a reader that drops an item, or finds one without a row, is
// reported as an error instead of as a fast time. The rates multiply one file's items and bytes by
// the iterations.
void OdbReport(benchmark::State &state, INDEX ctItems, INDEX ctRows, const SOptionDescriptionScene &ods) {
  if (ctItems != ODB_ITEMS || ctRows != ODB_ITEMS) state.SkipWithError("not every item was read");
  state.SetItemsProcessed(state.iterations() * ODB_ITEMS);
  state.SetBytesProcessed(state.iterations() * (int64_t)ods.ods_strFile.size());
  state.counters["Items"] = (double)ctItems;
  state.counters["Bytes"] = (double)ods.ods_strFile.size();
}

void BM_OptionDescriptionEngine(benchmark::State &state) {
  SOptionDescriptionScene *pods = OdbScene();
  if (pods == nullptr) {
    state.SkipWithError("no console variables declared");
    return;
  }
  INDEX ctItems = 0, ctRows = 0;
  for (auto _ : state) {
    // A new array each time round, here and in the tinyxml2 loop, so that both pay for growing it
    // from empty in steps of 16.
    CStaticStackArray<CWidgetCvarOption> awcoItems;
    awcoItems.SetAllocationStep(16);
    CExceptionContext ec;
    CStream strm;
    strm.CreateMemoryStream_t(ec, pods->ods_strFile.data(), (SLONG)pods->ods_strFile.size());
    CStreamTextInput sti(strm);
    COdbSink os(awcoItems);
    menReadOptionDescription_t(ec, sti, os);
    // One check serves the stream's creation and the read, since both report into ec. Returning
    // here skips OdbReport, whose counts would mean nothing.
    if (ec.HasException()) {
      state.SkipWithError(ec.GetText());
      return;
    }
    ctItems = awcoItems.Count();
    ctRows = os.os_ctRows;
    // Marks the filled array as used, so that the compiler can't drop the work that filled it.
    benchmark::DoNotOptimize(awcoItems.sa_pItems);
  }
  OdbReport(state, ctItems, ctRows, *pods);
}
BENCHMARK(BM_OptionDescriptionEngine);

#if VIMO_BENCH_TINYXML2
// The same scene, array set-up and report as the engine's benchmark; the timed part differs in the
// reader, which here builds a document first.
void BM_OptionDescriptionTinyXML2(benchmark::State &state) {
  SOptionDescriptionScene *pods = OdbScene();
  if (pods == nullptr) {
    state.SkipWithError("no console variables declared");
    return;
  }
  INDEX ctItems = 0, ctRows = 0;
  for (auto _ : state) {
    CStaticStackArray<CWidgetCvarOption> awcoItems;
    awcoItems.SetAllocationStep(16);
    // The peer adds to the count it is given, so it is zeroed each iteration; without this the
    // second iteration would report 4,000 rows. The engine's loop gets its zero from a new sink.
    ctRows = 0;
    if (!benchTinyXML2ReadOptionDescription(pods->ods_strFile.data(), pods->ods_strFile.size(), awcoItems, ctRows)) {
      state.SkipWithError("tinyxml2 did not parse the file");
      return;
    }
    ctItems = awcoItems.Count();
    benchmark::DoNotOptimize(awcoItems.sa_pItems);
  }
  OdbReport(state, ctItems, ctRows, *pods);
}
BENCHMARK(BM_OptionDescriptionTinyXML2);
#endif

}  // namespace
