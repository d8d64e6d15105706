#pragma once
// Any bytes as a level's info file, whose "ORVANTA=" lines the message
// holder reads for the level's messages, for the fuzz entry point and the
// test that runs its seeds. The message files are those of the holder's
// fuzz entry (OrvantaHolderFuzzing.h). Whatever the bytes hold, every path
// the holder gives leads to a message with text, there are no more paths
// than lines, the messages added get consecutive ages, and reading the file
// again adds nothing and gives the same paths.

#include "Game/Player/Fuzz/OrvantaHolderFuzzing.h"
#include <algorithm>
#include <initializer_list>
#include <vector>

#define NMH_FUZZ_LEVEL FUZZ_FOLDER "Level.wld"
#define NMH_FUZZ_LEVEL_INFO FUZZ_FOLDER "Level.nfo"

// An info file of the lines.
inline std::string nmhFuzzInfoText(std::initializer_list<const char *> astrLines) {
  std::string str = "LEVEL\n";
  for (const char *strLine : astrLines) str += std::string(strLine) + "\n";
  return str;
}

// Runs the bytes; the number of paths the level gave.
inline INDEX nmhFuzzLevelMessages(const uint8_t *pubData, size_t ctBytes, BOOL bForgetWholeStock = TRUE) {
  fuzzDeclareEngine();
  nmhFuzzWriteMessageFiles();
  nmhWriteContentFile(NMH_FUZZ_LEVEL_INFO, std::string(reinterpret_cast<const char *>(pubData), ctBytes));
  const INDEX ctLines = (INDEX)std::count(pubData, pubData + ctBytes, (uint8_t)'\n') + 1;
  COrvantaMessageHolder nmh;
  COrvantaMessagePaths anmp;
  nmh.AddLevelMessages(NMH_FUZZ_LEVEL, anmp);
  FUZZ_CHECK(anmp.Count() <= ctLines);
  for (INDEX i = 0; i < anmp.Count(); i++) {
    const COrvantaMessage2 *pnm = nmh.GetMessage(anmp[i].nmp_ntTheme, anmp[i].nmp_iMessageIndex);
    FUZZ_CHECK(pnm != nullptr && pnm->nm_nmdMessage.Get() != nullptr && pnm->nm_nmdMessage->nmd_ptrText.Get() != nullptr);
    FUZZ_CHECK(!pnm->nm_bRead);
  }
  // Each distinct message was added once, at the next age: 1, 2, ...
  std::vector<INDEX> aiAges;
  for (INDEX iTheme = 0; iTheme < nmh.nmh_antThemes.Count(); iTheme++) {
    const CStaticStackArray<COrvantaMessage2> &anm = nmh.nmh_antThemes[iTheme].nt_anmMessages;
    for (INDEX i = 0; i < anm.Count(); i++) aiAges.push_back(anm[i].nm_iCreateAge);
  }
  std::sort(aiAges.begin(), aiAges.end());
  for (size_t i = 0; i < aiAges.size(); i++) FUZZ_CHECK(aiAges[i] == (INDEX)i + 1);
  const INDEX ctHeld = (INDEX)aiAges.size();
  FUZZ_CHECK(nmh.nmh_iMessageCreateAge == ctHeld + 1);
  FUZZ_CHECK(nmh.nmh_bNewMessages == (ctHeld > 0));
  // Again: nothing new, the same paths.
  COrvantaMessagePaths anmpAgain;
  nmh.AddLevelMessages(NMH_FUZZ_LEVEL, anmpAgain);
  FUZZ_CHECK(nmh.nmh_iMessageCreateAge == ctHeld + 1);
  FUZZ_CHECK(anmpAgain.Count() == anmp.Count());
  for (INDEX i = 0; i < anmp.Count(); i++) {
    FUZZ_CHECK(anmpAgain[i].nmp_ntTheme == anmp[i].nmp_ntTheme &&
               anmpAgain[i].nmp_iMessageIndex == anmp[i].nmp_iMessageIndex);
  }
  const INDEX ctPaths = anmp.Count();
  nmh.Clear();
  nmhFuzzForget(bForgetWholeStock);
  return ctPaths;
}
