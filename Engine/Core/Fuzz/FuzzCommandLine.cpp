// Command lines from any bytes: split, queued as assignments and logged. The
// logged line does not depend on the values the assignment pass gives to
// secrets, and holds no line break but its last; an argument vector joined
// into a line splits back into itself.

#include "Engine/Base/Fuzz/FuzzSupport.h"
#include "Engine/Core/Startup/CommandLine.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Core/Cvars/CvarAssignment.h"
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pubData, size_t ctBytes) {
  fuzzQuietLog();
  const std::string strAll((const char *)pubData, ctBytes);
  const std::string strLine = strAll.substr(0, strAll.find('\0'));

  sysSetCommandLine(strLine.c_str());
  const CCommandLine &cl = sys_clArguments;
  FUZZ_CHECK(cl.cl_ctArguments >= 1 && cl.cl_ctArguments <= CMD_MAXENTRIES);
  FUZZ_CHECK(cl.cl_ctIgnored >= 0);
  cvarClearAssignments();
  cvarQueueCommandLine(cl);
  cvarClearAssignments();

  const std::string strLogged(sysFormatCommandLogLine().ConstData());
  FUZZ_CHECK(!strLogged.empty() && strLogged.back() == '\n');
  FUZZ_CHECK(strLogged.find_first_of("\r\n") == strLogged.size() - 1);
  sysFormatIgnoredArgumentsLine();

  // The logged line never depends on a value the assignment pass gives to a
  // secret: with every such value replaced by another, it stays the same. (A
  // value may well appear in the line by chance: in the prefix, in another
  // argument, across two of them.)
  CString strName, strValue;
  std::vector<std::pair<INDEX, char *>> aSecretValues;
  static char achOtherValue[] = "another value";
  for (INDEX i = 1; (i = cl.FindAssignment(i, strName, strValue)) < cl.cl_ctArguments; i += 2) {
    if (i + 1 >= cl.cl_ctArguments || !cvarIsSecretName(strName)) continue;
    aSecretValues.push_back({i + 1, sys_clArguments.cl_apchArguments[i + 1]});
    sys_clArguments.cl_apchArguments[i + 1] = achOtherValue;
  }
  const std::string strLoggedOther(sysFormatCommandLogLine().ConstData());
  for (const auto &pr : aSecretValues) sys_clArguments.cl_apchArguments[pr.first] = pr.second;
  FUZZ_CHECK(strLoggedOther == strLogged);

  // The rest of the input as an argument vector (split at zero bytes).
  std::vector<std::string> astrArguments{"vimo"};
  size_t iStart = strLine.size() + 1;
  while (iStart < strAll.size() && astrArguments.size() < 120) {
    const size_t iEnd = strAll.find('\0', iStart);
    astrArguments.push_back(strAll.substr(iStart, iEnd == std::string::npos ? std::string::npos : iEnd - iStart));
    if (iEnd == std::string::npos) break;
    iStart = iEnd + 1;
  }
  std::vector<const char *> apch;
  for (const std::string &str : astrArguments) apch.push_back(str.c_str());
  const CString strBuilt = sysBuildCommandLine((INDEX)apch.size(), apch.data());
  CCommandLine clBack;
  clBack.Split(strBuilt);
  if (strBuilt.Length() <= CMD_MAXLENGTH && apch.size() <= (size_t)CMD_MAXENTRIES) {
    FUZZ_CHECK((size_t)clBack.cl_ctArguments == apch.size());
    for (size_t i = 1; i < apch.size(); i++) {
      std::string strExpected = astrArguments[i];
      strExpected.erase(std::remove(strExpected.begin(), strExpected.end(), '"'), strExpected.end());
      FUZZ_CHECK(strExpected == clBack.cl_apchArguments[i]);
    }
  }
  return 0;
}
