// The running game's entities that rank above the common ones in its
// replication: a Ved-Ozi and a player brain gain their own urgency every
// packet, not the entities' 2.

#include "Network/Replication/EntityReplication.h"
#include "Network/Replication/UpdateWriter.h"
#include "Network/Messages/EntityMessages.h"
#include "Game/Tests/Support/GameTypesFixture.h"
#include "Game/Player/Brain/PlayerBrainEntity.h"
#include "Game/PuppetKinds/FirstEpisode/VedOzi/VedOziPuppetEntity.h"
#include "Engine/World/Properties/WorldProperties.h"
#include "Engine/World/Scripting/ScriptingDomain.h"
#include "Engine/World/Simulation/Simulation.h"
#include "Engine/World/Worlds/CurrentWorld.h"
#include "Engine/World/Worlds/World.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "ScriptLua/Tests/ScriptLuaTestSupport.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Measures how much priority entities gather in replication while none of their updates is sent.
// The link answers what the replication asks of a connection and the sink refuses each update, so
// the sums only grow; the fixture supplies the script interface, simulation and world the entities
// live in. The test adds three kinds of entity and checks their records after each of three
// passes.
class CPriorityLink : public IReplicationLink {
public:
  std::vector<std::unique_ptr<CNetworkMessage>> pl_apnmQueued;
  SLONG GetNextGeneralSequence(void) const override { return 1; }
  // Takes ownership of the raw pointer; the message is freed when the list is cleared in TearDown.
  void QueueReliable(CNetworkMessage *pnm) override { pl_apnmQueued.emplace_back(pnm); }
  BOOL GetClassIndexes(CEntity *, INDEX &iModule, INDEX &iClass) override {
    iModule = 0;
    iClass = 1;
    return TRUE;
  }
};

// Takes no update: every record keeps what it accumulates.
class CFullSink : public IUpdateSink {
public:
  BOOL Add(CNMUpdateEntity *) override { return FALSE; }
};

CScriptInterface *ReplicationPriorityCreateInterface(void) { return scrCreateInterface(); }

class ReplicationPriority : public GameTypesFixture {
protected:
  CWorld *rp_pwo = nullptr;
  CPriorityLink rp_pl;
  // Puppets measure their visibility by the game's time.
  CSimulation rp_sim;
  CSimulation *rp_psimWas = nullptr;

  void SetUp(void) override {
    GameTypesFixture::SetUp();
    sltDeclareScriptLua("Engine");
    scrSetInterfaceFactory(&ReplicationPriorityCreateInterface);
    // Kept so that TearDown can put back whatever simulation was current before.
    rp_psimWas = simGetCurrentSimulation();
    simSetCurrentSimulation(&rp_sim);
    rp_pwo = new (mdTypeOf<CWorld>()) CWorld;
    wldSetCurrentWorld(rp_pwo, FALSE);
  }
  void TearDown(void) override {
    rp_pl.pl_apnmQueued.clear();
    wldSetCurrentWorld(nullptr, FALSE);
    simSetCurrentSimulation(rp_psimWas);
    scrSetInterfaceFactory(nullptr);
    // The update writer is shared rather than owned by the fixture, so it is reset for whatever
    // runs next.
    netGetUpdateWriter().Reset();
  }
};

TEST_F(ReplicationPriority, AVedOziAndAPlayerBrainGainTheirOwnUrgencyEachPacket) {
  CEntity *penVedOzi = new (mdTypeOf<CVQ1VedOziPuppetEntity>()) CVQ1VedOziPuppetEntity;
  CEntity *penBrain = new (mdTypeOf<CPlayerBrainEntity>()) CPlayerBrainEntity;
  CEntity *penPlain = new (mdTypeOf<CBaseEntity>()) CBaseEntity;
  const struct {
    CEntity *pen;
    FLOAT fGain;
    const char *strKind;
  } aCases[] = {{penVedOzi, 8.0f, "Ved-Ozi"}, {penBrain, 10.0f, "player brain"}, {penPlain, 2.0f, "entity"}};
  for (const auto &c : aCases) wldAddEntity(c.pen);

  // Each pass through the virtual that replication reads.
  for (const auto &c : aCases) EXPECT_EQ(c.pen->GetNetworkPriority(), c.fGain) << c.strKind;

  // A local that refers to the fixture's link; it is gone before TearDown clears the link's
  // messages.
  CEntityReplication er(rp_pl);
  for (const auto &c : aCases) er.AddEntity(Handle<CEntity>(c.pen), FALSE);
  CFullSink fs;
  for (INDEX iPass = 1; iPass <= 3; iPass++) {
    // The deadline lies ten seconds ahead, so that running out of time does not end a pass before
    // it has reached the three entities.
    er.PackUpdates(0, fs, std::chrono::steady_clock::now() + std::chrono::seconds(10));
    for (const auto &c : aCases) {
      const SReplicatedEntity *pre = er.FindRecord(Handle<CEntity>(c.pen));
      ASSERT_NE(pre, nullptr) << c.strKind;
      // The gain adds up linearly: after the third pass the Ved-Ozi stands at 24, the player brain
      // at 30 and the plain entity at 6.
      EXPECT_FLOAT_EQ(pre->re_fAccumulatedPriority, c.fGain * (FLOAT)iPass) << c.strKind;
    }
  }
}

}  // namespace
