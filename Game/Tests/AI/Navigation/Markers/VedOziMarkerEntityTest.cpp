// The Ved-Ozi's markers: what a trigger commands the devil's brain, where
// they stand, their visual and what a read record may hold.
#include "Game/Tests/PuppetKinds/FirstEpisode/VedOzi/VedOziTestSupport.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/World/Events/EntityEvents.h"
#include "Network/NetworkState.h"
#include <limits>

namespace {

// Fires triggers at Ved-Ozi markers and checks what changes in the devil and its brain. Trigger
// sends the event under the current network state, or under a temporary one that makes this
// machine a connected client, and then restores the state. NewMarker supplies markers bound to the
// fixture's devil, and Chain links them for actions that move on to a next marker. Other tests
// edit a marker's record or fields directly and check what OnUpdateProperties and mdPostRead make
// of them.
class VedOziMarker : public VedOziFixture {
protected:
  // The marker's trigger on a server (or local game), or on a client.
  void Trigger(CVQ1VedOziMarkerEntity *pen, BOOL bClient = FALSE) {
    // A full copy, so that the state can be put back after the event; otherwise later triggers in
    // the same test would also run as a client.
    SNetworkState ns = netGetState();
    if (bClient) {
      SNetworkState nsClient = ns;
      nsClient.ns_bInterface = TRUE;
      nsClient.ns_bConnectedClient = TRUE;
      netSetState(nsClient);
    }
    pen->HandleEvent(ETrigger());
    netSetState(ns);
  }
};

}  // namespace

TEST_F(VedOziMarker, ATriggerOnTheServerGrabsTheLowerWeaponsAndOnAClientNothing) {
  CVQ1VedOziMarkerEntity *pen = NewMarker(DAT_GRAB_LOWER_WEAPONS);
  // The client case comes first: after the server's trigger the devil would already be in the
  // attack state and the check could not tell the two apart.
  Trigger(pen, TRUE);
  EXPECT_NE(vo_pen->en_psState, UZS_STARTING_LOW_POWER_ATTACK);
  Trigger(pen);
  EXPECT_EQ(vo_pen->en_psState, UZS_STARTING_LOW_POWER_ATTACK);
  EXPECT_EQ(vo_pbr->en_bsState, BS_EXECUTING_GENERIC_ACTION);
  EXPECT_EQ(vo_pbr->en_idDesiredState, IDENT("LowPowerAttack"));
  EXPECT_EQ(vo_pen->en_tsCurrentThreatSensitivity, TS_INFINITE_SENSE);
}

TEST_F(VedOziMarker, NextActionOnTheLastMarkerAndTheObsoleteTypesDoNothing) {
  // A marker value: any action that set the range would replace the 50.
  vo_pen->en_fAllowedMovingRange = 50.0f;
  const PuppetState psBefore = vo_pen->en_psState;
  for (DevilActionType dat : {DAT_NEXT_ACTION, DAT_PUNCH_LEFT, DAT_PUNCH_RIGHT, DAT_JUMP, DAT_SMASH_LEFT,
                              DAT_SMASH_RIGHT, DAT_WALK, DAT_ROAR}) {
    CVQ1VedOziMarkerEntity *pen = NewMarker(dat);
    // Makes this marker the devil's current action, so a trigger that moved on or cleared the
    // action would show in GetActionMarker.
    vo_pen->en_penAction = pen;
    Trigger(pen);
    EXPECT_EQ(vo_pen->GetActionMarker(), pen) << dat;
  }
  EXPECT_FALSE(vo_pbr->en_bExecutingMarkerCommands);
  EXPECT_EQ(vo_pen->en_fAllowedMovingRange, 50.0f);
  EXPECT_EQ(vo_pen->en_psState, psBefore);
  // With a next marker it forces that action.
  CVQ1VedOziMarkerEntity *pen = NewMarker(DAT_NEXT_ACTION);
  CVQ1VedOziMarkerEntity *penNext = NewMarker(DAT_ROAR);
  Chain({pen, penNext});
  Trigger(pen);
  // The action moves on from the triggered marker to the linked one, although a trigger on a
  // DAT_ROAR marker itself did nothing above.
  EXPECT_EQ(vo_pen->GetActionMarker(), penNext);
  EXPECT_TRUE(vo_pbr->en_bExecutingMarkerCommands);
}

TEST_F(VedOziMarker, RadiusMarkersSetTheRangeAroundThemselves) {
  CVQ1VedOziMarkerEntity *pen = NewMarker(DAT_FORCE_ATTACK_RADIUS, Vector3f(10, 0, 20));
  EXPECT_EQ(pen->en_fAttackRadius, 100.0f);
  Trigger(pen);
  EXPECT_EQ(vo_pen->en_fAllowedMovingRange, 100.0f);
  // The range is centred on the marker's position, not on where the devil stands.
  EXPECT_EQ(vo_pen->en_vStartPoint, Vector3f(10, 0, 20));
  // Works on the range the previous trigger left, so the order matters: 100 becomes 80.
  Trigger(NewMarker(DAT_DECREASE_ATTACK_RADIUS));
  EXPECT_EQ(vo_pen->en_fAllowedMovingRange, 80.0f);
}

TEST_F(VedOziMarker, AMarkerWithoutADevilOrWhoseDevilHasNoBrainIgnoresTriggers) {
  vo_pen->en_fAllowedMovingRange = 50.0f;
  CVQ1VedOziMarkerEntity *pen = NewMarker(DAT_DECREASE_ATTACK_RADIUS);
  // First case: no devil at all. The second case below has a devil whose brain link is empty.
  pen->en_penVedOzi = nullptr;
  Trigger(pen);
  pen->en_penVedOzi = vo_pen;
  vo_pen->en_henBrain = nullptr;
  Trigger(pen);
  // One check covers both triggers, since either one taking effect would have lowered the 50.
  EXPECT_EQ(vo_pen->en_fAllowedMovingRange, 50.0f);
  // Restores the link that the test cleared, so the fixture ends with its devil and brain
  // connected as before.
  vo_pen->en_henBrain = vo_pbr;
}

TEST_F(VedOziMarker, TheDevilOfTheRecordMustBeAVedOzi) {
  CVQ1VedOziMarkerEntity *pen = NewMarker(DAT_NONE);
  // The devil's record names another puppet.
  CAicPuppet *penOther = NewPuppet(0);
  CEntityProperties *pepOther = new (mdTypeOf<CBrainProperties>()) CBrainProperties;
  pepOther->ep_penEntity = penOther;
  // The newest record in the list is the one NewMarker has just added for pen.
  CVQ1VedOziMarkerProperties *pep = vo_apep.back();
  pep->ep_pepVedOzi = pepOther;
  pen->OnUpdateProperties(pep);
  // The record is valid but its entity is another kind of puppet, so the link becomes empty and
  // does not hold a wrongly typed pointer.
  EXPECT_EQ(pen->GetVedOzi(), nullptr);
  // Cleared before the other record is deleted, so the marker's record is not left pointing at
  // freed memory.
  pep->ep_pepVedOzi = nullptr;
  obDeleteObject(pepOther);
}

TEST_F(VedOziMarker, ItStandsWhereItsRecordPutsItUnderThreePrimitives) {
  CVQ1VedOziMarkerEntity *pen = NewMarker(DAT_WALK, Vector3f(5, 1, -7));
  EXPECT_EQ(pen->GetPlacement().v, Vector3f(5, 1, -7));
  ASSERT_NE(pen->en_hre.Get(), nullptr);
  EXPECT_EQ(pen->en_hre.Get()->re_pdPrimitive.pd_prtType, PRT_BOX);
  // The second bar and the cone hang below the first.
  INDEX ctChildren = 0;
  // Children form a chain of siblings. Two of them plus the parent box make the three primitives.
  for (CAspect *pas = pen->en_hre.Get()->as_pasFirstChild; pas != nullptr; pas = pas->as_pasNextSibling) ctChildren++;
  EXPECT_EQ(ctChildren, 2);
}

TEST_F(VedOziMarker, ARecordOutsideItsValuesTakesItsDefaults) {
  CLogLines ll(LL_WARNING);
  CVQ1VedOziMarkerProperties *pep = new (mdTypeOf<CVQ1VedOziMarkerProperties>()) CVQ1VedOziMarkerProperties;
  vo_apep.push_back(pep);
  // One value above the valid types here and a negative one for the entity below, so both ends of
  // the range are checked.
  pep->ep_datType = (DevilActionType)21;
  pep->ep_fAttackRadius = std::numeric_limits<FLOAT>::quiet_NaN();
  pep->mdPostRead();
  EXPECT_EQ(pep->ep_datType, DAT_NONE);
  // A bad radius falls back to 0, not to the 100 that a marker from NewMarker starts with.
  EXPECT_EQ(pep->ep_fAttackRadius, 0.0f);
  CVQ1VedOziMarkerEntity *pen = NewMarker(DAT_NONE);
  pen->en_datType = (DevilActionType)-4;
  pen->en_fAttackRadius = std::numeric_limits<FLOAT>::infinity();
  // The entity checks its own fields after reading, independently of the record, and infinity is
  // refused just as NaN is.
  pen->mdPostRead();
  EXPECT_EQ(pen->en_datType, DAT_NONE);
  EXPECT_EQ(pen->en_fAttackRadius, 0.0f);
}
