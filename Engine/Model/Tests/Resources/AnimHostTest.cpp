// Anim hosts: search order, following a reloaded set, and the model
// configuration's lookups.
#include "Engine/Model/Tests/AnimTestSupport.h"
#include "Engine/Model/Instances/ModelInstance.h"
#include "Engine/Base/Log/CodeGuard.h"

namespace {

// Checks how an anim host finds animations by name in its sets, and how a model configuration and
// a model instance pass their own lookups on to that host. The fixture adds nothing to its base;
// each test builds its sets in memory, adds them to a host and compares the animation pointers
// that come back. One small subclass of the anim set stands in for a set that a reload has
// replaced.
class AnimHost : public CAnimTestFixture {};

// A set a reload has replaced by another.
class CReloadedAnimSet : public CAnimSet {
public:
  Ptr<CAnimSet> ras_pasSuccessor;
  // Hands out the successor without giving up the reference held here; the successor loses that
  // reference only when this set is destroyed.
  CSmartObject *Resolve(void) override { return ras_pasSuccessor.Get(); }
};

}  // namespace

TEST_F(AnimHost, TheEarlierSetWinsAndEmptyReferencesAreSkipped) {
  Ptr<CAnimSet> pas1 = mdlNewAnimSet(), pas2 = mdlNewAnimSet();
  CAnimation *panJump1 = atsAddAnimation(pas1, "Jump", 0, 5, 10.0f);
  atsAddAnimation(pas2, "Jump", 0, 9, 10.0f);
  CAnimation *panDuck = atsAddAnimation(pas2, "Duck", 0, 9, 10.0f);
  Ptr<CAnimHost> pah = mdlNewAnimHost();
  // The null goes in first, so a search that stopped at it would find neither "Jump" nor "Duck" in
  // the sets behind it.
  pah->AddAnimSet(nullptr);
  pah->AddAnimSet(pas1);
  pah->AddAnimSet(pas2);
  EXPECT_EQ(CAnimHost::FindAnimation(pah, IDENT("Jump")), panJump1);
  EXPECT_EQ(CAnimHost::FindAnimation(pah, IDENT("Duck")), panDuck);
  EXPECT_EQ(CAnimHost::FindAnimation(pah, IDENT("Fly")), nullptr);
  EXPECT_EQ(CAnimHost::FindAnimation(nullptr, IDENT("Jump")), nullptr);
}

TEST_F(AnimHost, AReloadedSetIsFollowedAndKept) {
  Ptr<CAnimSet> pasNew = mdlNewAnimSet();
  CAnimation *panNew = atsAddAnimation(pasNew, "Jump", 0, 5, 10.0f);
  CReloadedAnimSet *pasOld = new (mdTypeOf<CAnimSet>()) CReloadedAnimSet;
  atsAddAnimation(pasOld, "Jump", 0, 5, 10.0f);
  pasOld->ras_pasSuccessor = pasNew;
  Ptr<CAnimHost> pah = mdlNewAnimHost();
  pah->AddAnimSet(pasOld);
  // Set only after the set is in the host, so the lookup below is what has to notice the flag and
  // swap the entry.
  pasOld->so_ulFlags |= SOF_REPLACED;
  // The old set loses the host's reference and goes; the host keeps the new one.
  EXPECT_EQ(CAnimHost::FindAnimation(pah, IDENT("Jump")), panNew);
  EXPECT_EQ(pah->ah_aasiAnimSets[0].asi_pasAnimSet.ptr_pso, pasNew.Get());
  // One reference is the local pasNew and one is the host's entry. The third, ras_pasSuccessor,
  // went with the old set, so a count of 3 would mean that the old set is still alive.
  EXPECT_EQ(pasNew->so_ctReferences, 2);
}

TEST_F(AnimHost, SetEntriesAreNamedByTheSetsOwnNameOutsideFiles) {
  Ptr<CAnimSet> pas = mdlNewAnimSet();
  EXPECT_EQ(pas->as_idAnimSetName, IDENT("Invalid"));
  pas->as_idAnimSetName = IDENT("Soldier");
  CAnimSetInstance asi;
  EXPECT_STREQ(asi.mdGetName().ConstData(), "");
  asi.asi_pasAnimSet = pas;
  EXPECT_STREQ(asi.mdGetName().ConstData(), "Soldier");
}

TEST_F(AnimHost, ConfigurationsLookUpInTheirOwnHost) {
  Ptr<CModelConfiguration> pmc = CModelConfiguration::CreateObject();
  CModelConfiguration &mc = *pmc;
  ASSERT_NE(mc.mc_pahAnimHost.Get(), nullptr);
  EXPECT_EQ(mc.mc_pahAnimHost->ah_aasiAnimSets.Count(), 0);
  Ptr<CAnimSet> pas = mdlNewAnimSet();
  atsAddAnimation(pas, "Wave", 0, 5, 10.0f);
  mc.mc_pahAnimHost->AddAnimSet(pas);
  EXPECT_TRUE(CModelConfiguration::HasAnimation(&mc, IDENT("Wave")));
  EXPECT_FALSE(CModelConfiguration::HasAnimation(&mc, IDENT("Bow")));
  EXPECT_EQ(CModelConfiguration::FindAnimation(&mc, IDENT("Wave")), pas->FindAnimation(IDENT("Wave")));
  EXPECT_EQ(CModelConfiguration::FindAnimation(&mc, IDENT("Bow")), nullptr);
  // Re-arming lets the guard report again even if an earlier test has already set it off. Two
  // lookups on a null configuration follow, yet the count may rise by just one.
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  EXPECT_FALSE(CModelConfiguration::HasAnimation(nullptr, IDENT("Wave")));
  EXPECT_EQ(CModelConfiguration::FindAnimation(nullptr, IDENT("Wave")), nullptr);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);

  EXPECT_EQ(mdlResolveAnimName(&mc, IDENT("Wave")), IDENT("Wave"));
  EXPECT_EQ(mdlResolveAnimName(&mc, IDENT()), IDENT());
  // Without a configuration the result is the empty identifier, not the name that was passed in.
  EXPECT_EQ(mdlResolveAnimName(nullptr, IDENT("Wave")), IDENT());

  // The instance's queue looks up in its configuration's host.
  CModelInstance mi;
  EXPECT_EQ(mi.mi_aqAnimQueue.GetEvaluationHost(), nullptr);
  EXPECT_FALSE(mi.HasAnimation(IDENT("Wave")));
  mi.mi_pmcConfiguration = pmc;
  EXPECT_EQ(mi.mi_aqAnimQueue.GetEvaluationHost(), mc.mc_pahAnimHost.Get());
  EXPECT_TRUE(mi.HasAnimation(IDENT("Wave")));
  EXPECT_FALSE(mi.HasAnimation(IDENT("Bow")));
}
