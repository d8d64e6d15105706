// The calls a server receives for its players, from outside bytes: any
// sender, any target and any arguments leave every player sound, and only
// the sender's own player acts.
#include "Game/Player/Fuzz/PlayerCallsFuzzing.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Tests/FuzzFinding.h"
#include "Engine/Core/System/OutputOnceEnvironment.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

class PlayerCallsBytes : public ::testing::Test {
protected:
  void SetUp(void) override {
    thrRegisterMainThread();
    pupFuzzDeclareTypes();
    svcStartConsole();
  }
  void TearDown(void) override { svcStopConsole(); }

  // A ClientAction record from the sender (-1..2) on the target brain.
  static std::string Record(INDEX iSender, INDEX iTarget, UBYTE ubFire, const Vector3f &vLook, const Vector3f &vMove,
                            const Vector3f &vPos) {
    std::string str(52, '\0');
    str[0] = (char)(iSender + 1);
    str[1] = (char)iTarget;
    str[2] = (char)(0x10 | iTarget);  // the target's own puppet as mover
    str[3] = (char)ubFire;
    memcpy(&str[4], &vLook, 12);
    memcpy(&str[16], &vMove, 12);
    memcpy(&str[28], &vPos, 12);
    return str;
  }
  static BOOL Run(const std::string &str) {
    return plrFuzzReceivedCalls(reinterpret_cast<const uint8_t *>(str.data()), str.size());
  }
};

TEST_F(PlayerCallsBytes, AnySenderAndArgumentsLeaveThePlayersSoundAndActOnlyOnTheSendersOwn) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  // The server is made first: the guards its setting up may trip are not
  // the calls'.
  SPlayerFuzzServer &pfs = plrFuzzServer();
  const INDEX ctGuards = dbgGetCodeGuardReportCount();

  // The owner's action acts; a stranger's and broken ones do not.
  EXPECT_TRUE(Run(Record(0, 0, 0xFF, Vector3f(1, 0, 0), Vector3f(5, -5, 0), Vector3f(0, 0, 0))));
  EXPECT_EQ(pfs.pfs_apbr[0]->en_vOperatorLookDirEul, Vector3f(1, 0, 0));
  EXPECT_EQ(pfs.pfs_apbr[0]->en_vOperatorRelMove, Vector3f(1, -1, 0));
  EXPECT_TRUE(Run(Record(1, 0, 1, Vector3f(2, 0, 0), Vector3f(0, 0, 1), Vector3f(0, 0, 0))));
  EXPECT_EQ(pfs.pfs_apbr[0]->en_vOperatorLookDirEul, Vector3f(0, 0, 0));
  EXPECT_TRUE(Run(Record(1, 1, 1, Vector3f(fNaN, 0, 0), Vector3f(0, fInf, 1), Vector3f(-fInf, 0, 0))));
  EXPECT_TRUE(Run(Record(-1, 1, 1, Vector3f(0, 0, 0), Vector3f(0, 0, 1), Vector3f(3e38f, -3e38f, 3e38f))));

  // Bytes of a fixed sequence, records of every kind.
  ULONG ulState = 0x1234567u;
  std::string str;
  for (INDEX i = 0; i < 52 * 64; i++) {
    ulState = ulState * 1664525u + 1013904223u;
    str.push_back((char)(ulState >> 24));
  }
  EXPECT_TRUE(Run(str));
  EXPECT_TRUE(Run(str.substr(0, 51)));
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards);
}

TEST_F(PlayerCallsBytes, FloorAndMoverHandlesOfObjectsThatAreNoEntitiesCountAsNone) {
  SPlayerFuzzServer &pfs = plrFuzzServer();
  // Found: handle values that name live objects of other classes.
  for (const char *strName : {"floor-handle-of-non-entity", "mover-handle-of-non-entity"}) {
    const std::string strFound = testReadFuzzFinding("Game", "PlayerCallsFuzz", strName);
    ASSERT_FALSE(strFound.empty()) << strName;
    EXPECT_TRUE(Run(strFound)) << strName;
  }
  // The power-up database is a live object with a handle, and no entity.
  const ULONG ulNoEntity = Handle<CPowerUpEffectDatabase>(pfs.pfs_puedEmpty.Get()).GetValue();
  const ULONG ulPuppet = Handle<CEntity>(pfs.pfs_appup[0]).GetValue();
  SClientActionArgs caa{0, Vector3f(0, 0, 0), Vector3f(0, 0, 0), Vector3f(0, 0, 0), ulNoEntity, ulNoEntity};
  EXPECT_TRUE(pfs.pfs_apbr[0]->SanitizeClientAction(caa));
  EXPECT_EQ(caa.caa_ulFloor, 0u);
  EXPECT_EQ(caa.caa_ulMover, 0u);
  // A puppet of the world passes as either.
  CPuppetFuzzScope pfsScope(pupFuzzWorld());
  caa.caa_ulFloor = caa.caa_ulMover = ulPuppet;
  EXPECT_TRUE(pfs.pfs_apbr[0]->SanitizeClientAction(caa));
  EXPECT_EQ(caa.caa_ulFloor, ulPuppet);
  EXPECT_EQ(caa.caa_ulMover, ulPuppet);
}

}  // namespace
