// The in-game console's fuzz body over the seeds it starts from: choice
// lists that end early or lie about their counts, input-line reports with
// cursors out of range, and pasted texts with control characters.
#include "Console/Fuzz/GameConsoleFuzzing.h"
#include "Console/Completion/RConInputChoices.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::vector<UBYTE> MessageBytes(UBYTE ubMode, void (*pfWrite)(CRConMessage &)) {
  CRConMessage rcm;
  pfWrite(rcm);
  SLONG slSize = 0;
  const UBYTE *pub = rcm.TakeAllInMemory(slSize);
  std::vector<UBYTE> aub = {ubMode};
  aub.insert(aub.end(), pub, pub + slSize);
  return aub;
}

TEST(GameConsoleFuzz, TheSeedsPassTheBody) {
  std::vector<std::vector<UBYTE>> aaubSeeds = {
    {1},
    {1, 'a', '\t', 'b', '\r', '\n', 'c', 0x7F, 0xC3, 0xA9},
    {1, 'o', 'n', 'e'},
    {0, 0xFF, 0xFF, 0xFF, 0x7F},
    {2, 3, 0, 0, 0},
    {4, 1, 0, 0, 0, 3, 0, 0, 0, 'a', 'b', 'c', 2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F},
    {6, 0x11, 0, 0, 0},
  };
  aaubSeeds.push_back(MessageBytes(0, [](CRConMessage &rcm) {
    CRConInputChoices rcic;
    rcic.Add("alpha", "alpha", 5, IDENT(RCCI_KIND_VARIABLE), TRUE);
    rcic.Add("alpine", "x alpine", 8, IDENT(RCCI_KIND_VARIABLE), FALSE);
    rcic.Write(rcm);
    rcm.WriteString("al");
    rcm.WriteIndex(-7);
  }));
  aaubSeeds.push_back(MessageBytes(2, [](CRConMessage &rcm) {
    CRConInputChoices rcic;
    for (INDEX i = 0; i < 30; i++) rcic.Add("entry", "entry", 0, IDENT(RCCI_KIND_HISTORY), TRUE);
    rcic.Write(rcm);
    rcm.WriteString("");
    rcm.WriteIndex(0x7FFFFFFF);
  }));
  aaubSeeds.push_back(MessageBytes(6, [](CRConMessage &rcm) {
    rcm.WriteIndex(RMT_INPUTCHANGED);
    rcm.WriteIndex(1);
    rcm.WriteString("line");
    rcm.WriteIndex(2);
    rcm.WriteIndex(-40);
    rcm.WriteIndex(-1);
  }));
  CLogLines ll(LL_WARNING);  // the seeds make warnings on purpose
  for (const std::vector<UBYTE> &aub : aaubSeeds) confuzzGameConsoleInput(aub.data(), aub.size());
}

}  // namespace
