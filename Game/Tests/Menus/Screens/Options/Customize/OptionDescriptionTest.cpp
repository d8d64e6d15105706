// Option description files read item by item: what each kind of widget
// element gives, the order in which the rows and the records are handed on,
// and where each kind of damage stops the reading.
#include "Game/Menus/Screens/Options/Customize/OptionDescription.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Files/Streams/StreamTextInput.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Each hand-over as a line: "row <cvar> <type> ..." or "item <cvar>".
class COdtSink : public COptionDescriptionSink {
public:
  // Rows and records go into one list, so that comparing it also checks their order among each
  // other.
  std::vector<std::string> os_astrEvents;
  // The range is written for sliders alone, the choices for any kind that has them. std::to_string
  // gives six decimals, so min="0.5" max="2" becomes "0.500000..2.000000". The brackets and the
  // bar keep an empty name or tooltip visible, as in "[K|]".
  void OnItemWidget(const COptionDescriptionItem &odi) override {
    std::string str = std::string("row ") + odi.odi_strCvar.ConstData() + " " + odi.odi_strType.ConstData();
    if (odi.odi_eKind == OWK_SLIDER) str += " " + std::to_string(odi.odi_fMin) + ".." + std::to_string(odi.odi_fMax);
    for (INDEX i = 0; i < odi.odi_awcoChoices.Count(); i++) {
      str += std::string(" ") + odi.odi_awcoChoices[i].wco_strValue.ConstData() + "=" +
             odi.odi_awcoChoices[i].wco_strName.ConstData();
    }
    str += " [" + std::string(odi.odi_strName.ConstData()) + "|" + odi.odi_strTooltip.ConstData() + "] line " +
           std::to_string(odi.odi_iWidgetLine);
    os_astrEvents.push_back(str);
  }
  void OnItemEnd(const COptionDescriptionItem &odi) override {
    os_astrEvents.push_back(std::string("item ") + odi.odi_strCvar.ConstData());
  }
};

struct SOdtRead {
  std::vector<std::string> or_astrEvents;
  std::string or_strError;
};

// Reads the whole text through a memory stream, which is why the errors name "<memory stream>".
// Damage is reported in the exception context and not thrown, so the events gathered before it are
// returned together with the error text; without damage the text is empty.
SOdtRead OdtRead(const std::string &strFile) {
  CStream strm;
  CExceptionContext ec;
  strm.CreateMemoryStream_t(ec, strFile.data(), (SLONG)strFile.size());
  CStreamTextInput sti(strm);
  COdtSink os;
  menReadOptionDescription_t(ec, sti, os);
  return SOdtRead{os.os_astrEvents, ec.HasException() ? ec.GetText() : ""};
}

const std::string _strOdtDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
// Just the start tag: the cases add the widget and the end tag themselves, whole or damaged.
const std::string _strItemA = "<item cvar=\"a\" name=\"A\" tooltip=\"\">";

TEST(OptionDescription, EveryWidgetKindInFileOrderWithRowsBeforeTheirRecords) {
  const SOdtRead odr = OdtRead(_strOdtDecl +
                               "<menu>\n"
                               "  <item cvar=\"gfx_fGamma\" name=\"M.Gamma=Gamma\" tooltip=\"a &amp;lt; b &lt; c\">\n"
                               "    <widget type=\"slider\" min=\"0.5\" max=\"2\"/>\n"
                               "  </item>\n"
                               "  <item\ncvar=\"v\"\tname=\"V\"  tooltip=\"&quot;&apos;&gt;\"><widget type=\"checkbox\"></widget></item>\n"
                               "  <item cvar=\"s\" name=\"S\" tooltip=\"\">\n"
                               "    <widget type=\"multichoice\">\n"
                               "      <choice value=\"0\" name=\"M.Off=Off\"/>\n"
                               "      <choice value=\"1\" name=\"M.On=On\"></choice>\n"
                               "    </widget>\n"
                               "  </item>\n"
                               "  <item cvar=\"k\" name=\"K\" tooltip=\"\"><widget type=\"knob\"/></item>\n"
                               "  <item cvar=\"e\" name=\"E\" tooltip=\"\"><widget type=\"multichoice\"/></item>\n"
                               "  <item cvar=\"n\" name=\"N\" tooltip=\"\"><widget type=\"slider\" min=\"x\" max=\"\"/></item>\n"
                               "</menu>\n");
  EXPECT_EQ(odr.or_strError, "");
  // A row stands before the record of its item. The unknown type "knob" and the multichoice
  // without choices are handed on like the others; it is not the reader that refuses them.
  const std::vector<std::string> astrExpected = {
    "row gfx_fGamma slider 0.500000..2.000000 [M.Gamma=Gamma|a &lt; b < c] line 4",
    "item gfx_fGamma",
    "row v checkbox [V|\"'>] line 7",
    "item v",
    "row s multichoice 0=M.Off=Off 1=M.On=On [S|] line 9",
    "item s",
    "row k knob [K|] line 14",
    "item k",
    "row e multichoice [E|] line 15",
    "item e",
    // Numbers that do not read are 0.
    "row n slider 0.000000..0.000000 [N|] line 16",
    "item n",
  };
  EXPECT_EQ(odr.or_astrEvents, astrExpected);
}

TEST(OptionDescription, TheFirstDamageStopsTheReadingAndKeepsWhatCameBefore) {
  const struct {
    const char *c_strCase;
    std::string c_strBody;  // after the declaration
    const char *c_strError;
    // What was handed on before the damage stays. A widget is handed on once it has been read
    // whole, so the multichoice with a swapped choice gives no row, while a wrong end tag of the
    // item comes after the row and costs the record alone.
    std::vector<std::string> c_astrEvents;
  } acase[] = {
    {"attributes run together", "<menu>\n<item cvar=\"a\"name=\"A\" tooltip=\"\">",
     "<memory stream>(3): Expected whitespace, but found 'n'.", {}},
    {"attribute out of order", "<menu>\n<item name=\"A\" cvar=\"a\" tooltip=\"\">",
     "<memory stream>(3): Expected 'cvar=', but found 'n'.", {}},
    {"value broken by a line feed", "<menu><item cvar=\"a\" name=\"A\ncontinued\" tooltip=\"\">",
     "<memory stream>(3): Expected '\"', but found '\n'.", {}},
    {"another root", "<menus>", "<memory stream>(2): Expected '<menu>', but found '<menus>'.", {}},
    {"no widget", "<menu>" + _strItemA + "\n<gadget type=\"slider\"/>",
     "<memory stream>(3): Expected '<widget>', but found '<gadget>'.", {}},
    {"an attribute too many", "<menu>" + _strItemA + "<widget type=\"checkbox\" extra=\"1\"/>",
     "<memory stream>(2): Expected end of '<widget>' tag but found '<extra=\"1\"/>'.", {}},
    {"the item's end tag wrong: its row is made, its record not",
     "<menu>" + _strItemA + "<widget type=\"checkbox\"/>\n</items>",
     "<memory stream>(3): Expected '</item>', but found '</items>'.", {"row a checkbox [A|] line 2"}},
    {"an unclosed menu after a whole item",
     "<menu>" + _strItemA + "<widget type=\"checkbox\"/></item>\n",
     "<memory stream>(3): Expected '</', but found ''.", {"row a checkbox [A|] line 2", "item a"}},
    {"a choice with its attributes swapped",
     "<menu>" + _strItemA + "<widget type=\"multichoice\"><choice name=\"x\" value=\"1\"/>",
     "<memory stream>(2): Expected 'value=', but found 'n'.", {}},
  };
  for (const auto &c : acase) {
    const SOdtRead odr = OdtRead(_strOdtDecl + c.c_strBody);
    EXPECT_EQ(odr.or_strError, c.c_strError) << c.c_strCase;
    EXPECT_EQ(odr.or_astrEvents, c.c_astrEvents) << c.c_strCase;
  }
}

// The letter case of the encoding makes no difference, and an empty encoding counts as a wrong
// one.
TEST(OptionDescription, AnEncodingOtherThanUTF8WarnsOnceAndTheReadingGoesOn) {
  const struct {
    const char *c_strEncoding;
    size_t c_ctWarnings;
  } acase[] = {{"UTF-8", 0}, {"utf-8", 0}, {"Utf-8", 0}, {"latin1", 1}, {"", 1}};
  for (const auto &c : acase) {
    // Made anew for each case, so that the count of one case does not carry over into the next.
    CLogLines ll(LL_WARNING | LL_ERROR);
    const SOdtRead odr = OdtRead(std::string("<?xml version=\"1.0\" encoding=\"") + c.c_strEncoding +
                                 "\"?>\n<menu>" + _strItemA + "<widget type=\"checkbox\"/></item></menu>");
    EXPECT_EQ(odr.or_strError, "") << c.c_strEncoding;
    // Two events, the row and the record, show that the item was read to its end in spite of the
    // warning.
    EXPECT_EQ(odr.or_astrEvents.size(), 2u) << c.c_strEncoding;
    // Fatal, because the text check below takes the first line and needs it to exist.
    ASSERT_EQ(ll.Lines().size(), c.c_ctWarnings) << c.c_strEncoding;
    if (c.c_ctWarnings > 0) {
      EXPECT_EQ(ll.Lines()[0], std::string("<memory stream>(1): Wrong encoding. Using ") + c.c_strEncoding +
                                   " instead of UTF-8. This may cause invalid characters to be loaded.\n");
    }
  }
}

}  // namespace
