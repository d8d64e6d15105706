// Placed properties: entity IDs from the world, the entity made again when a
// member changes, the referring entities told, placement kept through
// re-parenting, and what reading and copying clear.

#include "Engine/World/Tests/Properties/PropertiesTestSupport.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Reflection/Types/DataType.h"

namespace {

// The two fixed angles tilt the rotation away from a single axis. Such rotations do not commute,
// so placements composed in the wrong order would give a different result.
QuatVect PrpPlacement(FLOAT fHeading, FLOAT fX, FLOAT fY, FLOAT fZ) {
  return QuatVect(mthAnglesToQuaternion(Vector3f(fHeading, 0.3f, -0.2f)), Vector3f(fX, fY, fZ));
}

}  // namespace

TEST_F(PropertiesFixture, PlacedPropertiesGetConsecutiveIDsAndKeepThem) {
  CPrpTestProperties *pepA = NewPlaced("A");
  CPrpTestProperties *pepB = NewPlaced("B");
  // IDs start at 0 in the fixture's world, so 0 is a valid ID; unplaced properties have 0xFFFFFFFF
  // instead.
  EXPECT_EQ(pepA->ep_ulEntityID, 0u);
  EXPECT_EQ(pepB->ep_ulEntityID, 1u);
  ASSERT_NE(EntityOf(pepB), nullptr);
  EXPECT_EQ(EntityOf(pepB)->en_ulEntityID, 1u);
  // The entity carries the ID of its properties twice, as its own ID and as its template ID.
  EXPECT_EQ(EntityOf(pepB)->en_ulTemplateID, 1u);
  EXPECT_EQ(EntityOf(pepB)->en_strName, "B");
  EXPECT_EQ(m_pwo->wo_cepProperties.Count(), 2);
  EXPECT_EQ(wldFindEntityProperties(EntityOf(pepB)), pepB);

  // An entity deleted on its own leaves its properties without one; placed
  // properties keep their ID when their entity is made again.
  EntityOf(pepA)->Delete();
  EXPECT_EQ(pepA->ep_penEntity, nullptr);
  // The qualified call picks the version that places the properties in the world.
  // CBaseProperties::CreateEntity spawns an entity without doing so.
  pepA->CEntityProperties::CreateEntity();
  EXPECT_EQ(pepA->ep_ulEntityID, 0u);
  EXPECT_EQ(EntityOf(pepA)->en_ulEntityID, 0u);
  EXPECT_EQ(m_pwo->wo_cepProperties.Count(), 2);
  EXPECT_EQ(m_pwo->wo_cenEntities.Count(), 2);
  // Holds the last ID handed out. Two placements leave it at 1; drawing a new ID for the entity
  // made again would have left it at 2.
  EXPECT_EQ(m_pwo->wo_ulEntityID, 1u);
}

TEST_F(PropertiesFixture, ChangingTheNameMakesTheEntityAgainAndTellsTheReferrers) {
  CPrpTestProperties *pepTarget = NewPlaced("Target");
  CPrpTestProperties *pepReferrer = NewProperties("Referrer");
  pepReferrer->tp_pepTarget = pepTarget;
  // Creating the entity is also what enters the pair of referrer and target in the world's table;
  // setting tp_pepTarget comes first for that reason.
  pepReferrer->CEntityProperties::CreateEntity();
  // A reference to itself enters no pair.
  CPrpTestProperties *pepSelf = NewProperties("Self");
  pepSelf->tp_pepTarget = pepSelf;
  pepSelf->CEntityProperties::CreateEntity();
  CDynamicContainer<CEntityProperties> cepReferred;
  pepSelf->CollectReferencedProperties(cepReferred);
  EXPECT_EQ(cepReferred.Count(), 0);
  pepReferrer->CollectReferencedProperties(cepReferred);
  ASSERT_EQ(cepReferred.Count(), 1);
  EXPECT_EQ(cepReferred[0], pepTarget);

  // A handle rather than a pointer, so that it can be asked after the change whether the old
  // entity is gone.
  const Handle<CEntity> henOld = pepTarget->ep_penEntity;
  const INDEX ctReferrerUpdates = EntityOf(pepReferrer)->te_ctUpdates;
  const INDEX ctSelfUpdates = EntityOf(pepSelf)->te_ctUpdates;
  pepTarget->ep_strName = "Renamed";
  // The edit is reported after the member is written, and the member's address tells which one
  // changed.
  EXPECT_EQ(pepTarget->mdPostChange(CMetaPointer(), CMetaPointer(mdTypeOf<CString>(), &pepTarget->ep_strName)), 1);

  EXPECT_EQ(henOld.Get(), nullptr);
  ASSERT_NE(EntityOf(pepTarget), nullptr);
  EXPECT_EQ(EntityOf(pepTarget)->en_ulEntityID, pepTarget->ep_ulEntityID);
  EXPECT_EQ(EntityOf(pepTarget)->en_strName, "Renamed");
  // The one referrer is told exactly once, while the entity of pepSelf, which does not refer to
  // the target, sees no update.
  EXPECT_EQ(EntityOf(pepReferrer)->te_ctUpdates, ctReferrerUpdates + 1);
  EXPECT_EQ(EntityOf(pepSelf)->te_ctUpdates, ctSelfUpdates);
  // Still three: the new entity replaces the old one and the properties are not entered again.
  EXPECT_EQ(m_pwo->wo_cenEntities.Count(), 3);
  EXPECT_EQ(m_pwo->wo_cepProperties.Count(), 3);

  // Properties that go leave no pair behind on either side.
  pepTarget->DeleteEntity();
  obDeleteObject(pepTarget);
  EXPECT_EQ(m_pwo->wo_cepProperties.Count(), 2);
  cepReferred.Clear();
  pepReferrer->CollectReferencedProperties(cepReferred);
  EXPECT_EQ(cepReferred.Count(), 0);
  // The pair goes with the target, although the referrer and its entity live on.
  EXPECT_EQ(m_pwo->wo_pprtReferences->Count(), 0);
}

TEST_F(PropertiesFixture, ReferrersOfPropertiesAreAppendedFromTheWorldsTable) {
  CPrpTestProperties *pepTarget = NewPlaced("Target");
  CPrpTestProperties *pepOther = NewPlaced("Other");
  CPrpTestProperties *apepReferrer[2] = {NewProperties("R0"), NewProperties("R1")};
  for (CPrpTestProperties *pep : apepReferrer) {
    pep->tp_pepTarget = pepTarget;
    pep->CEntityProperties::CreateEntity();
  }
  // The list is appended to, not cleared.
  CDynamicContainer<CEntityProperties> cepReferrers;
  // Stands in the list as a marker: one entry plus two referrers makes 3, and the marker has to
  // stay at index 0.
  cepReferrers.Add(pepOther);
  CEntityProperties::GetReferrers(pepTarget, cepReferrers);
  ASSERT_EQ(cepReferrers.Count(), 3);
  EXPECT_EQ(cepReferrers[0], pepOther);
  EXPECT_TRUE(cepReferrers.Contains(apepReferrer[0]));
  EXPECT_TRUE(cepReferrers.Contains(apepReferrer[1]));
  cepReferrers.Clear();
  // Properties that nobody refers to and a null pointer both add nothing to the emptied list.
  CEntityProperties::GetReferrers(pepOther, cepReferrers);
  CEntityProperties::GetReferrers(nullptr, cepReferrers);
  EXPECT_EQ(cepReferrers.Count(), 0);

  // A referrer made again is entered once more, not twice.
  apepReferrer[0]->RecreateEntity();
  CEntityProperties::GetReferrers(pepTarget, cepReferrers);
  EXPECT_EQ(cepReferrers.Count(), 2);

  // Without a current world nothing is found.
  cepReferrers.Clear();
  // GetReferrers takes no world as an argument and goes by the current one. It is taken away for a
  // single call and put back at once.
  CWorld *pwo = wldSwapCurrentWorldUncounted(nullptr);
  CEntityProperties::GetReferrers(pepTarget, cepReferrers);
  wldSwapCurrentWorldUncounted(pwo);
  EXPECT_EQ(cepReferrers.Count(), 0);
}

TEST_F(PropertiesFixture, ReparentingKeepsTheAbsolutePlacementAndRefusesLoops) {
  CPrpTestProperties *pepParent = NewPlaced("Parent");
  CPrpTestProperties *pepChild = NewPlaced("Child");
  CPrpTestProperties *pepGrandChild = NewProperties("GrandChild");
  // Written directly while the three have no parent, when the stored placement and the absolute
  // one are the same.
  pepParent->ep_qvPlacement = PrpPlacement(0.7f, 1, 2, 3);
  pepChild->ep_qvPlacement = PrpPlacement(-1.1f, -4, 5, 0.5f);
  pepGrandChild->ep_qvPlacement = PrpPlacement(2.0f, 7, -1, 2);
  const QuatVect qvChild = pepChild->GetAbsolutePlacement();
  const QuatVect qvGrandChild = pepGrandChild->GetAbsolutePlacement();

  // SetParent rewrites the stored placement relative to the new parent, so that the absolute one
  // stays. The grandchild comes second and is then placed through two levels.
  pepChild->SetParent(pepParent);
  pepGrandChild->SetParent(pepChild);
  EXPECT_TRUE(prtNear(pepChild->GetAbsolutePlacement(), qvChild));
  EXPECT_TRUE(prtNear(pepGrandChild->GetAbsolutePlacement(), qvGrandChild));
  EXPECT_EQ(pepParent->ep_pepFirstChild, pepChild);
  EXPECT_TRUE(pepGrandChild->IsDescendantOf(pepParent));
  EXPECT_FALSE(pepParent->IsDescendantOf(pepGrandChild));

  // A child (or a further descendant, or the object itself) as the parent
  // of its own parent leaves the properties unparented where they were.
  for (CEntityProperties *pepNewParent : {(CEntityProperties *)pepChild, (CEntityProperties *)pepGrandChild,
                                          (CEntityProperties *)pepParent}) {
    const QuatVect qvParent = pepParent->GetAbsolutePlacement();
    // Each candidate would close a loop: the child, the grandchild and the object itself. The
    // parent is a root before each call and has to remain one without moving.
    pepParent->SetParent(pepNewParent);
    EXPECT_EQ(pepParent->ep_pepParent, nullptr);
    EXPECT_TRUE(prtNear(pepParent->GetAbsolutePlacement(), qvParent));
  }

  // Re-parenting through an edit of the member: the entity follows.
  const Handle<CEntity> henOld = pepChild->ep_penEntity;
  // Has to run before the member is written: it takes the child out of the old parent's chain
  // while ep_pepParent still names that parent. The type in the pointer is null, so the member is
  // known by its address.
  pepChild->mdPreChange(CMetaPointer(), CMetaPointer(nullptr, &pepChild->ep_pepParent));
  EXPECT_EQ(pepParent->ep_pepFirstChild, nullptr);
  pepChild->ep_pepParent = pepGrandChild;  // refused: a descendant
  // Checks the parent that was written and links it or refuses it. The refusal leaves a root at
  // the old absolute placement, and the entity is made again all the same.
  pepChild->mdPostChange(CMetaPointer(), CMetaPointer(nullptr, &pepChild->ep_pepParent));
  EXPECT_EQ(pepChild->ep_pepParent, nullptr);
  EXPECT_TRUE(prtNear(pepChild->GetAbsolutePlacement(), qvChild));
  EXPECT_EQ(henOld.Get(), nullptr);
  EXPECT_NE(pepChild->ep_penEntity, nullptr);
  // Deleting a child also takes it out of its parent's chain, so pepChild keeps no pointer to it.
  obDeleteObject(pepGrandChild);
  EXPECT_EQ(pepChild->ep_pepFirstChild, nullptr);

  // Placed properties that go leave their parent without making their
  // entity again; the world deletes the entity on its own.
  pepChild->SetParent(pepParent);
  const Handle<CEntity> henChild = pepChild->ep_penEntity;
  const INDEX ctEntities = m_pwo->wo_cenEntities.Count();
  obDeleteObject(pepChild);
  EXPECT_EQ(pepParent->ep_pepFirstChild, nullptr);
  EXPECT_EQ(m_pwo->wo_cenEntities.Count(), ctEntities);
  // The entity outlives its properties here, and the unchanged entity count shows that none was
  // made in its place.
  EXPECT_NE(henChild.Get(), nullptr);
  EXPECT_EQ(m_pwo->wo_cepProperties.Count(), 1);
}

TEST_F(PropertiesFixture, SetPlacementStoresANormalisedRelativePlacement) {
  CPrpTestProperties *pepParent = NewProperties("Parent");
  CPrpTestProperties *pepChild = NewProperties("Child");
  // A quaternion of length 0 cannot be normalised and becomes the identity. The next one has
  // length 2 and is divided by it, which also gives (0, 0, 0, 1).
  pepChild->SetPlacement(QuatVect(Quaternion(0, 0, 0, 0), Vector3f(1, 2, 3)));
  EXPECT_EQ(pepChild->ep_qvPlacement.q, Quaternion(0, 0, 0, 1));
  pepChild->SetPlacement(QuatVect(Quaternion(0, 0, 0, 2), Vector3f(1, 2, 3)));
  EXPECT_EQ(pepChild->ep_qvPlacement.q, Quaternion(0, 0, 0, 1));

  pepParent->ep_qvPlacement = PrpPlacement(1.3f, 5, 0, -2);
  pepChild->SetParent(pepParent);
  const QuatVect qvAbsolute = PrpPlacement(-0.4f, 3, 3, 3);
  // The argument is an absolute placement, while the member keeps it relative to the parent.
  pepChild->SetPlacement(qvAbsolute);
  EXPECT_TRUE(prtNear(pepChild->GetAbsolutePlacement(), qvAbsolute));
  // Deleting the parent leaves the child a root at the same place.
  obDeleteObject(pepParent);
  EXPECT_EQ(pepChild->ep_pepParent, nullptr);
  // Compares the stored member itself: for a root it has to hold the absolute placement, so
  // deleting the parent must have converted it.
  EXPECT_TRUE(prtNear(pepChild->ep_qvPlacement, qvAbsolute));
  obDeleteObject(pepChild);
}

TEST_F(PropertiesFixture, ReadOrCopiedPropertiesDropALiveEntityPointer) {
  CPrpTestProperties *pepPlaced = NewPlaced("Placed");
  CPrpTestProperties *pepParent = NewProperties("Parent");
  CPrpTestProperties *pepLoose = NewProperties("Loose");
  const SLONG ctReferences = m_pecTest->so_ctReferences;
  // The first pass goes through reading and the second through copying. Both start with the entity
  // pointer of other properties and have to clear it with an error.
  for (INDEX iCopy = 0; iCopy < 2; iCopy++) {
    CLogLines ll(LL_ERROR);
    pepLoose->ep_penEntity = pepPlaced->ep_penEntity;
    pepLoose->ep_ulEntityID = 42;
    if (iCopy) {
      pepLoose->ep_pepParent = pepParent;
      pepLoose->mdPostCopy();
      EXPECT_EQ(pepParent->ep_pepFirstChild, pepLoose);
      // By now the entity pointer is null and the object is already in the chain. Linking it again
      // could make it its own sibling.
      pepLoose->mdPostCopy();  // linked once only
      EXPECT_EQ(pepLoose->ep_pepNextSibling, nullptr);
    } else {
      pepLoose->mdPostRead();
    }
    EXPECT_EQ(pepLoose->ep_penEntity, nullptr);
    EXPECT_TRUE(ll.Has("Entity properties (ID: 42) should have a NULL pointer to the entity.\n"));
  }
  // Each read or copy holds the class once more; reading runs the derived
  // values' step first.
  EXPECT_EQ(m_pecTest->so_ctReferences, ctReferences + 3);
  EXPECT_EQ(pepLoose->tp_ctScriptPostReads, 1);
  obDeleteObject(pepLoose);
  obDeleteObject(pepParent);
}

TEST_F(PropertiesFixture, EntityCreationRepairsAMissingClassAndReportsFailures) {
  CPrpTestProperties *pep = NewProperties("NoClass");
  // With no class set, CreateEntity has to find it again from the type of the properties, and it
  // logs a warning when it does.
  pep->ep_pecClass = nullptr;
  {
    CLogLines ll(LL_WARNING);
    pep->CEntityProperties::CreateEntity();
    EXPECT_TRUE(ll.Has("Invaild ep_pecClass pointer saved. Please report.\n"));
  }
  EXPECT_EQ(pep->ep_pecClass.Get(), m_pecTest);
  EXPECT_NE(pep->ep_penEntity, nullptr);

  // A class whose entity type cannot be made: no entity, no ID, no pairs.
  CEntityClass *pecAbstract = new (mdTypeOf<CEntityClass>()) CEntityClass("CEntity", "CPrpTestProperties");
  CEntityClass::RegisterInModule(pecAbstract, m_prfModule, 2);
  CPrpTestProperties *pepFailing = NewProperties("Failing");
  pepFailing->ep_pecClass = pecAbstract;
  pepFailing->tp_pepTarget = pep;
  CLogLines ll(LL_ERROR);
  pepFailing->CEntityProperties::CreateEntity();
  EXPECT_EQ(pepFailing->ep_penEntity, nullptr);
  EXPECT_EQ(pepFailing->ep_ulEntityID, 0xFFFFFFFFu);
  EXPECT_EQ(ll.Lines().size(), 1u);
  // tp_pepTarget is set, yet no pair is entered, since the entity could not be made.
  EXPECT_EQ(m_pwo->wo_pprtReferences->Count(), 0);
  obDeleteObject(pepFailing);
}

TEST_F(PropertiesFixture, TemplatePropertiesSpawnAnEntityWithoutPlacingThemselves) {
  CPrpTestProperties *pep = NewProperties("Template");
  pep->ep_pecClass = nullptr;
  // Spawns an entity from the properties as a template. It also fills in the class set to null
  // above, but leaves ep_penEntity and the ID alone.
  CEntity *pen = pep->CBaseProperties::CreateEntity();
  ASSERT_NE(pen, nullptr);
  CPrpTestEntity *pente = static_cast<CPrpTestEntity *>(pen);
  EXPECT_EQ(pep->ep_pecClass.Get(), m_pecTest);
  EXPECT_EQ(pep->ep_penEntity, nullptr);
  EXPECT_EQ(pep->ep_ulEntityID, 0xFFFFFFFFu);
  // The spawned entity has neither an ID nor a template ID, as there are no placed properties for
  // it to lead back to.
  EXPECT_EQ(pen->en_ulEntityID, 0xFFFFFFFFu);
  EXPECT_EQ(pen->en_ulTemplateID, 0xFFFFFFFFu);
  EXPECT_EQ(pente->te_ctBoots, 1);
  EXPECT_EQ(pente->te_ctUpdates, 1);
  // The entity is in the world's list, while the properties it was made from are not.
  EXPECT_EQ(m_pwo->wo_cenEntities.Count(), 1);
  EXPECT_EQ(m_pwo->wo_cepProperties.Count(), 0);
  obDeleteObject(pep);
}

TEST_F(PropertiesFixture, NamesAndTemplatesByClassName) {
  CPrpTestProperties *pep = NewProperties("Door");
  // Handles to properties work before they are placed anywhere.
  EXPECT_NE(hndFindHandle(pep), 0u);
  EXPECT_EQ(pep->GetHandle().Get(), pep);
  EXPECT_EQ(pep->mdGetName(), "Door (CPrpTestProperties)");
  EXPECT_EQ(pep->GetName(), "Door");
  EXPECT_EQ(m_pecTest->mdGetName(), "CPrpTestEntity");
  obDeleteObject(pep);

  CLogLines ll(LL_INFO);
  EXPECT_EQ(jorrCreateEntityProperties(""), nullptr);
  EXPECT_TRUE(ll.Has("jorrCreateEntityProperties(): Invalid class given as argument.\n"));
  // The first name is not declared, the second is the base class of properties and the third is an
  // entity type. All of them end in null and the same message.
  for (const char *strClass : {"CNoSuchProperties", "CEntityProperties", "CPrpTestEntity"}) {
    EXPECT_EQ(jorrCreateEntityProperties(strClass), nullptr) << strClass;
    EXPECT_TRUE(ll.Has(std::string("jorrCreateEntityProperties(): Cannot create object of class \"") + strClass + "\".\n"));
  }
  CEntityProperties *pepTemplate = jorrCreateEntityProperties("CPrpTestProperties");
  ASSERT_NE(pepTemplate, nullptr);
  EXPECT_EQ(pepTemplate->mdGetDataType(), mdTypeOf<CPrpTestProperties>());
  EXPECT_EQ(m_pwo->wo_cepProperties.Count(), 0);
  obDeleteObject(pepTemplate);
}

TEST_F(PropertiesFixture, PropertiesWithALiveEntityAreCollectedAsEditData) {
  CPrpTestProperties *pepTarget = NewProperties("Target");
  // The two differ in having an entity, which decides below whether they count as edit data.
  CPrpTestProperties *apep[2] = {NewProperties("Loose"), NewPlaced("Placed")};
  for (CPrpTestProperties *pep : apep) {
    pep->tp_pepTarget = pepTarget;
    CObjectGraphContext *pogc = mdCreateObjectGraphContext();
    pogc->ogc_ulMode = OGM_OWNERSHIP;
    mdAddObjectGraphRoot(pogc, pep->mdGetDataType(), pep, MDF_OWNS);
    CExceptionContext ec;
    mdWalkObjectGraph_t(ec, pogc);
    EXPECT_FALSE(ec.HasException());
    const BOOL bLive = pep->ep_penEntity != nullptr;
    // The properties are the only root added, so their entry in the graph is number 0.
    EXPECT_EQ(pogc->IsEditOnly(0), bLive) << pep->ep_strName;
    EXPECT_EQ((pogc->ogc_aulMemberFlags[0] & MDF_EDITONLY) != 0, bLive) << pep->ep_strName;
    // What it points to is found all the same.
    EXPECT_GE(pogc->FindObject(mdTypeOf<CPrpTestProperties>(), pepTarget), 0) << pep->ep_strName;
    mdFreeObjectGraphContext(pogc);
  }
  obDeleteObject(apep[0]);
  obDeleteObject(pepTarget);
}
