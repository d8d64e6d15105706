#pragma once
// A file of console-variable assignments on any bytes: reading, comparing
// and executing it agree on its lines, every line run holds "=", and no
// variable changes (the console only keeps what it is given).

#include "Game/Fuzz/ResetCvarsFuzzing.h"
#include "Game/Menus/Framework/Services/CvarPresetFiles.h"
#include <cstring>

inline void menfuzzPresetFile(const uint8_t *pubData, size_t ctSize) {
  const std::string strPath = std::string(filGetRootFolder().ConstData()) + "Temp/Preset.cfg";
  std::filesystem::create_directories(std::filesystem::path(strPath).parent_path());
  FILE *pf = fopen(strPath.c_str(), "wb");
  FUZZ_CHECK(pf != nullptr);
  if (ctSize > 0) FUZZ_CHECK(fwrite(pubData, 1, ctSize, pf) == ctSize);
  fclose(pf);
  CResetCvarsConsole rcc;
  CScriptInterface *psiWas = conGetMainConsole();
  conSetMainConsole(&rcc);
  const std::vector<SResetCvarsValue> arcvBefore = menfuzzTakeCvarValues();
  CStaticStackArray<CWidgetCvarOption> awcoRead, awcoDiffering;
  cvarReadFileAssignments("Temp/Preset.cfg", awcoRead);
  cvarCompareWithFile("Temp/Preset.cfg", awcoDiffering);
  cvarExecuteFile("Temp/Preset.cfg");
  conSetMainConsole(psiWas);
  FUZZ_CHECK((size_t)awcoRead.Count() == rcc.rcc_astrRun.size());
  FUZZ_CHECK(awcoDiffering.Count() <= awcoRead.Count());
  for (const std::string &strRun : rcc.rcc_astrRun) FUZZ_CHECK(strRun.find('=') != std::string::npos);
  const std::vector<SResetCvarsValue> arcvAfter = menfuzzTakeCvarValues();
  FUZZ_CHECK(arcvAfter.size() == arcvBefore.size());
  for (size_t i = 0; i < arcvBefore.size(); i++) FUZZ_CHECK(arcvAfter[i].rcv_strValue == arcvBefore[i].rcv_strValue);
}
