#pragma once
// An option description read from any bytes, for the fuzz entry point and
// the test that runs its seeds. Whatever the bytes, the reading ends with
// either no error or one message "<memory stream>(<line>): ..." whose line
// lies within the bytes' lines; each item's record follows its widget; a
// slider makes a row only with a finite, non-empty range; and a description
// read without an error, written again in the plain form, reads back to the
// same items.

#include "Game/Menus/Screens/Options/Customize/OptionDescription.h"
#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Files/Streams/StreamTextInput.h"
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

struct SOdfItem {
  std::string oi_strCvar, oi_strName, oi_strTooltip, oi_strType;
  EOptionWidgetKind oi_eKind = OWK_OTHER;
  FLOAT oi_fMin = 0, oi_fMax = 0;
  std::vector<std::pair<std::string, std::string>> oi_aChoices;  // value, name
  BOOL oi_bRow = FALSE;
  bool operator==(const SOdfItem &oi) const {
    auto SameNumber = [](FLOAT f1, FLOAT f2) { return f1 == f2 || (std::isnan(f1) && std::isnan(f2)); };
    return oi_strCvar == oi.oi_strCvar && oi_strName == oi.oi_strName && oi_strTooltip == oi.oi_strTooltip &&
           oi_strType == oi.oi_strType && oi_eKind == oi.oi_eKind && SameNumber(oi_fMin, oi.oi_fMin) &&
           SameNumber(oi_fMax, oi.oi_fMax) && oi_aChoices == oi.oi_aChoices && oi_bRow == oi.oi_bRow;
  }
};

struct SOptionDescriptionRun {
  std::vector<SOdfItem> odr_aoiWidgets;  // in the order their widgets were read
  INDEX odr_ctRecords = 0;
  std::string odr_strError;
};

class COdfSink : public COptionDescriptionSink {
public:
  SOptionDescriptionRun &os_odr;
  explicit COdfSink(SOptionDescriptionRun &odr) : os_odr(odr) {}
  void OnItemWidget(const COptionDescriptionItem &odi) override {
    SOdfItem oi;
    oi.oi_strCvar = odi.odi_strCvar.ConstData();
    oi.oi_strName = odi.odi_strName.ConstData();
    oi.oi_strTooltip = odi.odi_strTooltip.ConstData();
    oi.oi_strType = odi.odi_strType.ConstData();
    oi.oi_eKind = odi.odi_eKind;
    oi.oi_fMin = odi.odi_fMin, oi.oi_fMax = odi.odi_fMax;
    for (INDEX i = 0; i < odi.odi_awcoChoices.Count(); i++) {
      oi.oi_aChoices.emplace_back(odi.odi_awcoChoices[i].wco_strValue.ConstData(),
                                  odi.odi_awcoChoices[i].wco_strName.ConstData());
    }
    oi.oi_bRow = menOptionItemHasRow(odi);
    if (oi.oi_bRow && odi.odi_eKind == OWK_SLIDER) {
      FUZZ_CHECK(std::isfinite(odi.odi_fMin) && std::isfinite(odi.odi_fMax) && odi.odi_fMax - odi.odi_fMin > 0.0f);
    }
    FUZZ_CHECK(oi.oi_bRow == (odi.odi_eKind != OWK_OTHER) || odi.odi_eKind == OWK_SLIDER);
    os_odr.odr_aoiWidgets.push_back(oi);
  }
  void OnItemEnd(const COptionDescriptionItem &odi) override {
    FUZZ_CHECK(os_odr.odr_ctRecords + 1 == (INDEX)os_odr.odr_aoiWidgets.size());
    FUZZ_CHECK(os_odr.odr_aoiWidgets.back().oi_strCvar == odi.odi_strCvar.ConstData());
    os_odr.odr_ctRecords++;
  }
};

inline SOptionDescriptionRun odfRead(const std::string &strBytes) {
  SOptionDescriptionRun odr;
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream_t(ec, strBytes.data(), (SLONG)strBytes.size());
  FUZZ_CHECK(!ec.HasException());
  CStreamTextInput sti(strm);
  COdfSink os(odr);
  menReadOptionDescription_t(ec, sti, os);
  if (ec.HasException()) odr.odr_strError = ec.GetText();
  return odr;
}

// The value as a quoted attribute reads it back: "&" first, so that the
// entities written after it are not escaped again.
inline std::string odfEscape(const std::string &str) {
  std::string strOut;
  for (char ch : str) {
    switch (ch) {
      case '&': strOut += "&amp;"; break;
      case '<': strOut += "&lt;"; break;
      case '>': strOut += "&gt;"; break;
      case '"': strOut += "&quot;"; break;
      case '\'': strOut += "&apos;"; break;
      default: strOut += ch;
    }
  }
  return strOut;
}

inline std::string odfNumber(FLOAT f) {
  char ach[64];
  snprintf(ach, sizeof(ach), "%.9g", (double)f);
  return ach;
}

inline std::string odfWrite(const std::vector<SOdfItem> &aoi) {
  std::string str = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<menu>\n";
  for (const SOdfItem &oi : aoi) {
    str += "  <item cvar=\"" + odfEscape(oi.oi_strCvar) + "\" name=\"" + odfEscape(oi.oi_strName) + "\" tooltip=\"" +
           odfEscape(oi.oi_strTooltip) + "\">\n    <widget type=\"" + odfEscape(oi.oi_strType) + "\"";
    if (oi.oi_eKind == OWK_SLIDER) str += " min=\"" + odfNumber(oi.oi_fMin) + "\" max=\"" + odfNumber(oi.oi_fMax) + "\"";
    if (oi.oi_eKind == OWK_MULTICHOICE) {
      str += ">\n";
      for (const auto &choice : oi.oi_aChoices) {
        str += "      <choice value=\"" + odfEscape(choice.first) + "\" name=\"" + odfEscape(choice.second) + "\"/>\n";
      }
      str += "    </widget>\n";
    } else {
      str += "/>\n";
    }
    str += "  </item>\n";
  }
  return str + "</menu>\n";
}

inline SOptionDescriptionRun odfFuzzOptionDescription(const uint8_t *pubData, size_t ctBytes) {
  const std::string strBytes(ctBytes > 0 ? (const char *)pubData : "", ctBytes);
  SOptionDescriptionRun odr = odfRead(strBytes);
  if (!odr.odr_strError.empty()) {
    const std::string strPrefix = "<memory stream>(";
    FUZZ_CHECK(odr.odr_strError.compare(0, strPrefix.size(), strPrefix) == 0);
    const INDEX iLine = atoi(odr.odr_strError.c_str() + strPrefix.size());
    const INDEX ctLines = 1 + (INDEX)std::count(strBytes.begin(), strBytes.end(), '\n');
    FUZZ_CHECK(iLine >= 1 && iLine <= ctLines);
    FUZZ_CHECK(odr.odr_ctRecords == (INDEX)odr.odr_aoiWidgets.size() ||
               odr.odr_ctRecords + 1 == (INDEX)odr.odr_aoiWidgets.size());
    return odr;
  }
  FUZZ_CHECK(odr.odr_ctRecords == (INDEX)odr.odr_aoiWidgets.size());
  // Values end at a line feed or a quote, and no entity makes either.
  const SOptionDescriptionRun odrBack = odfRead(odfWrite(odr.odr_aoiWidgets));
  FUZZ_CHECK(odrBack.odr_strError.empty());
  FUZZ_CHECK(odrBack.odr_aoiWidgets == odr.odr_aoiWidgets);
  return odr;
}
