// What scripts and the server tell a player, from outside bytes: any
// sequence of text, log, speech and assistant-message calls, with any
// texts (templates among them) and flags, leaves the player's texts, log
// and notice sound.

#include "Game/Player/Fuzz/PlayerTextsFuzzing.h"
#include "Engine/Core/System/OutputOnceEnvironment.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <gtest/gtest.h>
#include <string>

namespace {

class PlayerTextsBytes : public ::testing::Test {
protected:
  void SetUp(void) override {
    thrRegisterMainThread();
    pupFuzzDeclareTypes();
    svcStartConsole();
  }
  void TearDown(void) override { svcStopConsole(); }

  static std::string Record(UBYTE ubOperation, UBYTE ubFlags, const std::string &strText) {
    std::string str(PTF_RECORD_BYTES, '\0');
    str[0] = (char)ubOperation;
    str[1] = (char)ubFlags;
    str[2] = (char)strText.size();
    memcpy(&str[4], strText.data(), strText.size());
    return str;
  }
  static BOOL Run(const std::string &str) {
    return plrFuzzTextCalls(reinterpret_cast<const uint8_t *>(str.data()), str.size());
  }
};

}  // namespace

TEST_F(PlayerTextsBytes, AnyCallsLeaveTheTextsLogAndNoticeSound) {
  SPlayerFuzzServer &pfs = plrFuzzServer();
  // A log line with '+', refreshed; then templates as texts.
  EXPECT_TRUE(Run(Record(9, 0, "Analyzing+.") + Record(9, 0, "analyzing+..") + Record(0, 0x10, "%1%2%s") +
                  Record(13, 0, "%1 %%")));
  CHUD *phud = pfs.pfs_appup[0]->en_hhudHeadUpDisplay.Get();
  ASSERT_NE(phud, nullptr);
  ASSERT_EQ(phud->hud_ahllLogLines.Count(), 1);
  EXPECT_STREQ(phud->hud_ahllLogLines[0].hll_strLine.ConstData(), "analyzing+..");
  // Assistant messages of every flag, with and without text.
  std::string strMessages;
  for (INDEX i = 0; i < 64; i++) strMessages += Record(12, (UBYTE)(0x20 | i), "");
  EXPECT_TRUE(Run(strMessages));

  // Bytes of a fixed sequence, records of every kind.
  ULONG ulState = 0x7654321u;
  std::string str;
  for (INDEX i = 0; i < PTF_RECORD_BYTES * 128; i++) {
    ulState = ulState * 1664525u + 1013904223u;
    str.push_back((char)(ulState >> 24));
  }
  EXPECT_TRUE(Run(str));
  EXPECT_TRUE(Run(str.substr(0, PTF_RECORD_BYTES - 1)));
}
