// The README's "Playing" table is the keyboard's and mouse's default
// bindings: a row per command the binding screens list (and the free
// camera), in the command tables' order, with every control bound to it (and
// to the hidden commands of the same text, such as the mouse's look), in
// binding order. The table is made here from the bindings and must be the
// one in the README; when it is not, the test prints the table to put there.
#include "Engine/Input/Tests/FakeInputDevices.h"
#include "Engine/Input/Bindings/PlayerCommands.h"
#include "Engine/Input/Bindings/SystemCommands.h"
#include "Engine/Base/Tests/SourceRoot.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// System commands the table lists although the binding screens do not.
const char *const dkt_astrShownHidden[] = {"syscmdCamToggle"};

std::string DisplayText(const CString &strText) {
  const std::string str = strText.ConstData();
  const size_t iEquals = str.find('=');
  return iEquals == std::string::npos ? str : str.substr(iEquals + 1);
}

// The rows of one map: "| text | `key`, `key` |".
void AddRows(CInputBindings &ib, BOOL bShownHidden, std::vector<std::string> &astrRows) {
  CInputCommandDescTable &icdt = *ib.GetTable();
  const CInputBindingsImp &ibi = *ib.ip_pibi;
  std::vector<std::string> astrDone;
  for (INDEX iCommand = 0; iCommand < icdt.GetCommandCount(); iCommand++) {
    const std::string strText = DisplayText(icdt.GetCommandText(iCommand));
    BOOL bListed = !(icdt.GetCommandFlags(iCommand) & ICF_HIDDEN);
    for (const char *strShown : dkt_astrShownHidden) {
      if (bShownHidden && icdt.GetCommandID(iCommand) == IDENT(strShown)) bListed = TRUE;
    }
    if (!bListed || strText.empty() || std::find(astrDone.begin(), astrDone.end(), strText) != astrDone.end()) continue;
    astrDone.push_back(strText);
    std::string strKeys;
    for (INDEX i = 0; i < ibi.ibi_aicbCommandBindings.Count(); i++) {
      const CInputCommandBinding &icb = ibi.ibi_aicbCommandBindings[i];
      if (!(icb.icb_strBindingDevice == INP_KEYBOARD_MOUSE)) continue;
      const INDEX iBound = icdt.FindCommand(icb.icb_idCommand);
      if (iBound < 0 || DisplayText(icdt.GetCommandText(iBound)) != strText) continue;
      if (iBound != iCommand && !(icdt.GetCommandFlags(iBound) & ICF_HIDDEN)) continue;
      strKeys += (strKeys.empty() ? "`" : ", `") + std::string(icb.icb_strBindingControl.ConstData()) + "`";
    }
    if (!strKeys.empty()) astrRows.push_back("| " + strText + " | " + strKeys + " |");
  }
}

// The table's rows in the README's "Playing" section, header and rule left
// out.
std::vector<std::string> ReadmeRows(void) {
  std::ifstream is(testSourcePath("README.md"));
  std::vector<std::string> astrRows;
  std::string strLine;
  BOOL bInSection = FALSE;
  INDEX ctTableLines = 0;
  while (std::getline(is, strLine)) {
    if (strLine.rfind("## ", 0) == 0) {
      if (bInSection) break;
      bInSection = strLine == "## Playing";
      continue;
    }
    if (!bInSection) continue;
    if (strLine.rfind("|", 0) != 0) {
      if (ctTableLines > 0) break;
      continue;
    }
    if (ctTableLines++ >= 2) astrRows.push_back(strLine);
  }
  return astrRows;
}

}  // namespace

class DefaultKeysTable : public fid::CInputFixture {};

TEST_F(DefaultKeysTable, TheReadmeListsTheDefaultKeys) {
  CInputBindings ibPlayer, ibSystem;
  ibPlayer.RemoveInvalidBindings(inpGetPlayerCommands(), INP_PLAYER_BINDINGS_VERSION);
  inpAddDefaultPlayerBindings(ibPlayer);
  inpSetupSystemBindings(ibSystem);
  std::vector<std::string> astrRows;
  AddRows(ibPlayer, FALSE, astrRows);
  AddRows(ibSystem, TRUE, astrRows);
  ASSERT_GT(astrRows.size(), 20u);
  std::ostringstream osTable;
  osTable << "| Action | Keys |\n| --- | --- |\n";
  for (const std::string &str : astrRows) osTable << str << "\n";
  EXPECT_EQ(ReadmeRows(), astrRows) << "the README's \"## Playing\" table is to be:\n" << osTable.str();
}
