// Level logic wired in a world file: an entity names its target and the
// EventEType to send it; read back, the link delivers that event.

#include "Engine/World/Tests/Worlds/WorldTestSupport.h"
#include "Engine/World/Events/EntityEventSender.h"
#include "Engine/World/Entities/SBaseEntity.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Game/Tests/Project/FixedTimeGame.h"
#include <vector>

namespace {

// Passes every start it receives on to its target as its event type, with
// the start's causer; records the IDs of what it received.
class CEvtLinkEntity : public SBaseEntity {
public:
  EventEType le_eetEvent = EET_IGNORE;
  CEvtLinkEntity *le_penTarget = nullptr;
  std::vector<INDEX> le_aiReceived;
  std::vector<ULONG> le_aulCausers;

  CDataType *mdGetDataType(void) const override { return mdTypeOf<CEvtLinkEntity>(); }
  INDEX HandleEvent(const CEntityEvent &ee) override {
    le_aiReceived.push_back(ee.ee_iEventID);
    const CCausedEntityEvent *pce = dynamic_cast<const CCausedEntityEvent *>(&ee);
    le_aulCausers.push_back(pce != nullptr ? pce->ee_henCaused.GetValue() : 0);
    if (ee.ee_iEventID != EEID_START) return 0;
    return SendEntityEvent(this, le_penTarget, le_eetEvent, pce->ee_henCaused.Get());
  }
};

constexpr SDeclMember _admEvtLinkEntity[] = {
  MD_MEMBER(CEvtLinkEntity, le_eetEvent, "EventEType"),
  MD_MEMBER(CEvtLinkEntity, le_penTarget, mdByIndex(0)),
};
constexpr SDeclRecord _adrEvtLink[] = {
  mdPointerType(0, "CEvtLinkEntity*", "CEvtLinkEntity"),
  mdStruct<CEvtLinkEntity>("CEvtLinkEntity").Base("SBaseEntity").Members(_admEvtLinkEntity),
};
MD_DECLARE_BLOCK("EntityEventLinkTest", "Types", _adrEvtLink);

}  // namespace

TEST_F(WorldFixture, EntitiesWiredInAWorldFileDeliverTheirEvents) {
  // The game module declares the chapter entity an SBaseEntity refers to.
  for (const char *strModule : {"BrovikVimo_Project", "EntityEventLinkTest"}) {
    if (modFindModule(strModule) == nullptr) mdDeclareModule(strModule);
  }
  CFixedTimeGame game;
  prjSetProjectInstance(&game);
  // Relay A starts B with a trigger; B passes its starts on to nobody.
  CWorld *pwo = NewFileWorld();
  CEvtLinkEntity *penA = new (mdTypeOf<CEvtLinkEntity>()) CEvtLinkEntity;
  CEvtLinkEntity *penB = new (mdTypeOf<CEvtLinkEntity>()) CEvtLinkEntity;
  penA->le_eetEvent = EET_TRIGGER;
  penA->le_penTarget = penB;
  penB->le_eetEvent = EET_STOP;
  pwo->wo_cenEntities.Add(penA);
  pwo->wo_cenEntities.Add(penB);
  ASSERT_EQ(wldtWriteFile("Temp/Events/Link.wld", wldtWriteToMemory(pwo)), "");
  DeleteFileOf(pwo);

  Ptr<CResource> pres;
  CWorld *pwoRead = wldtObtainWorld("Temp/Events/Link.wld", pres);
  ASSERT_NE(pwoRead, nullptr);
  ASSERT_EQ(pwoRead->wo_cenEntities.Count(), 2);
  CEvtLinkEntity *penReadA = static_cast<CEvtLinkEntity *>(pwoRead->wo_cenEntities[0]);
  CEvtLinkEntity *penReadB = static_cast<CEvtLinkEntity *>(pwoRead->wo_cenEntities[1]);
  ASSERT_EQ(penReadA->le_penTarget, penReadB);
  EXPECT_EQ(penReadA->le_eetEvent, EET_TRIGGER);
  EXPECT_EQ(penReadB->le_penTarget, nullptr);

  // A start of A with B as its causer reaches B as a trigger caused by B.
  EXPECT_EQ(SendEntityEvent(nullptr, penReadA, EET_START, penReadB), 0);
  EXPECT_EQ(penReadA->le_aiReceived, std::vector<INDEX>{EEID_START});
  EXPECT_EQ(penReadB->le_aiReceived, std::vector<INDEX>{EEID_TRIGGER});
  ASSERT_EQ(penReadB->le_aulCausers.size(), 1u);
  EXPECT_EQ(Handle<SBaseEntity>::FromValue(penReadB->le_aulCausers[0]).Get(), penReadB);
  // B's own link has no target: its start is delivered and goes no further.
  EXPECT_EQ(SendEntityEvent(penReadA, penReadB, EET_START, nullptr), 0);
  EXPECT_EQ(penReadB->le_aiReceived, (std::vector<INDEX>{EEID_TRIGGER, EEID_START}));
  prjSetProjectInstance(nullptr);
}
