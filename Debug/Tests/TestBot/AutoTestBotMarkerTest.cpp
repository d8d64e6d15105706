// The test bot's markers: the defaults and links of their properties, the
// wait time level content gives, the older teleport flag moving onto the
// next marker when the record is copied, and the registered names.
#include "Debug/Tests/TestBot/AutoTestBotSupport.h"
#include "Game/Tests/AI/Navigation/Markers/MarkerTestSupport.h"
#include <limits>

namespace {
// Adds nothing to the fixture; it only gives the marker tests a suite of their own.
class AutoTestBotMarker : public AutoTestBotFixture {};
}  // namespace

TEST_F(AutoTestBotMarker, TheWaitTimeAndFlagsComeFromThePropertiesAndAnUnusableWaitIsNone) {
  const FLOAT fNaN = std::numeric_limits<FLOAT>::quiet_NaN();
  const FLOAT fInf = std::numeric_limits<FLOAT>::infinity();
  const struct {
    FLOAT fWait, fExpected;
  } acase[] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {2.5f, 2.5f}, {fNaN, 0.0f}, {fInf, 0.0f}, {-fInf, 0.0f}};
  for (const auto &c : acase) {
    SCOPED_TRACE(c.fWait);
    CAutoTestBotMarkerProperties *pmp = NewMarkerProperties(Vector3f(0, 0, 0));
    // The defaults have to be checked before the case overwrites them. The default wait of -1 is
    // itself one of the negative values that end up as no wait.
    EXPECT_EQ(pmp->ep_fWaitTime, -1.0f);
    EXPECT_EQ(pmp->ep_colColor, 0xFF00FF00UL);
    pmp->ep_fWaitTime = c.fWait;
    pmp->ep_ulMarkerFlags = ATBMF_IGNORE_ITEMS | ATBMF_SHOOT_USE_ENTITY;
    // The entity is built by hand, as the record must hold the case's values by the time OnCreate
    // reads them.
    CAutoTestBotMarkerEntity *pen = new (mdTypeOf<CAutoTestBotMarkerEntity>()) CAutoTestBotMarkerEntity;
    wldAddEntity(pen);
    pmp->ep_penEntity = pen;
    pen->OnCreate(pmp);
    // A NaN that slipped through would fail here as well, since it compares equal to nothing.
    EXPECT_EQ(pen->GetWaitTime(), c.fExpected);
    EXPECT_EQ(pen->en_ulMarkerFlags, (ULONG)(ATBMF_IGNORE_ITEMS | ATBMF_SHOOT_USE_ENTITY));
  }
}

// The record links to other records, the entity to other entities: OnUpdateProperties goes from
// the linked record to its ep_penEntity and keeps that.
TEST_F(AutoTestBotMarker, TheUseEntitiesAreTheLiveEntitiesOfTheirPropertiesOrNone) {
  CAutoTestBotMarkerProperties *pmp = nullptr;
  CAutoTestBotMarkerEntity *pen = NewMarker(Vector3f(0, 0, 0), &pmp);
  EXPECT_EQ(pen->en_henUse.Get(), nullptr);
  CWitEntity *penSwitch = NewEntity("switch", nullptr);
  CAutoTestBotMarkerProperties *pmpSwitch = NewMarkerProperties(Vector3f(1, 0, 0));
  pmpSwitch->ep_penEntity = penSwitch;
  // This record is never given an entity, so a link to it is set and yet resolves to none.
  CAutoTestBotMarkerProperties *pmpNoEntity = NewMarkerProperties(Vector3f(2, 0, 0));
  pmp->ep_hepUse = pmpSwitch;
  pmp->ep_hepUsePositionTarget = pmpNoEntity;
  pen->OnUpdateProperties(pmp);
  EXPECT_EQ(pen->en_henUse.Get(), penSwitch);
  EXPECT_EQ(pen->en_henUsePositionTarget.Get(), nullptr);
  // A second update with the link cleared must also clear the entity's handle; an update that only
  // copied links that are set would leave the old switch in place.
  pmp->ep_hepUse = nullptr;
  pen->OnUpdateProperties(pmp);
  EXPECT_EQ(pen->en_henUse.Get(), nullptr);
}

// The path marker's links as the bot's markers take them from their
// properties: the next one learns its previous one, and the route is the
// chain of the entities.
TEST_F(AutoTestBotMarker, TheNextLinkOfThePropertiesChainsTheMarkersBothWays) {
  CAutoTestBotMarkerProperties *pmpA = nullptr, *pmpB = nullptr;
  CAutoTestBotMarkerEntity *penA = NewMarker(Vector3f(0, 0, 0), &pmpA);
  CAutoTestBotMarkerEntity *penB = NewMarker(Vector3f(5, 0, 0), &pmpB);
  EXPECT_EQ(penA->en_henNextMarker.Get(), nullptr);
  // The link is typed for the base path marker record, hence the explicit handle of that type
  // around a bot marker's record.
  pmpA->ep_hepNextMarker = Handle<CPathMarkerProperties>(pmpB);
  // Only A is updated. B's link back to A must therefore be written by A's update, as B's own has
  // not run since.
  penA->OnUpdateProperties(pmpA);
  EXPECT_EQ(penA->en_henNextMarker.Get(), penB);
  EXPECT_EQ(penB->en_henPrevMarker.Get(), penA);
  EXPECT_EQ(penA->GetNextBotMarker(), penB);
  EXPECT_EQ(penB->GetNextBotMarker(), nullptr);
  // Linked elsewhere, B forgets A.
  CAutoTestBotMarkerEntity *penC = NewMarker(Vector3f(9, 0, 0));
  Chain({penA, penC});
  // B's link back is looked at only after B's own update, which has to notice that A no longer
  // leads to it.
  penB->OnUpdateProperties(pmpB);
  EXPECT_EQ(penB->en_henPrevMarker.Get(), nullptr);
}

// The teleport moves from the marker before onto its destination, and
// only onto a test bot marker; the older flag is cleared in any case.
TEST_F(AutoTestBotMarker, CopyingMovesTheOlderTeleportFlagOntoTheNextTestBotMarker) {
  // pmpNext exists in every case but is linked only in the "bot" one; in the others it shows that
  // an unlinked record is left alone.
  const struct {
    const char *strNext;
    BOOL bGains;
  } acase[] = {{"bot", TRUE}, {"plain", FALSE}, {"none", FALSE}};
  for (const auto &c : acase) {
    SCOPED_TRACE(c.strNext);
    CAutoTestBotMarkerProperties *pmp = NewMarkerProperties(Vector3f(0, 0, 0));
    CAutoTestBotMarkerProperties *pmpNext = NewMarkerProperties(Vector3f(1, 0, 0));
    CPathMarkerProperties *ppmpPlain = new (mdTypeOf<CPathMarkerProperties>()) CPathMarkerProperties;
    atf_apep.push_back(ppmpPlain);
    // A flag set beforehand tells adding the teleport flag from overwriting the whole set: "bot"
    // must end with both flags, "plain" and "none" with this one only.
    pmpNext->ep_ulMarkerFlags = ATBMF_IGNORE_ENEMIES;
    // The names are compared as std::string because comparing two char pointers would compare
    // addresses, not text.
    if (std::string(c.strNext) == "bot") pmp->ep_hepNextMarker = Handle<CPathMarkerProperties>(pmpNext);
    if (std::string(c.strNext) == "plain") pmp->ep_hepNextMarker = Handle<CPathMarkerProperties>(ppmpPlain);
    pmp->ep_bTeleportToNextMarker = TRUE;
    // The hook is called directly, standing in for the copying of a record.
    pmp->mdPostCopy();
    EXPECT_FALSE(pmp->ep_bTeleportToNextMarker);
    // The marker that carried the older flag must not gain the new one itself.
    EXPECT_EQ(pmp->ep_ulMarkerFlags, 0UL);
    EXPECT_EQ(pmpNext->ep_ulMarkerFlags,
              (ULONG)(ATBMF_IGNORE_ENEMIES | (c.bGains ? (ULONG)ATBMF_TELEPORT_TO_MARKER : 0UL)));
  }
}

namespace {
// What one member is expected to be registered as; strAlias holds its identifier number as text.
struct SAtbMemberName {
  const char *strName, *strDisplay, *strAlias;
};
// Compares a registered class with the expected names, member by member in order of registration.
// Only the class's own members are listed: ep_colColor, for one, is used on the marker record but
// is not among its five. A failed ASSERT leaves just this helper, so the caller still checks the
// remaining classes.
void AtbExpectNames(const char *strClass, const char *strDisplay, const char *strFormer,
                    const std::vector<SAtbMemberName> &amn) {
  SCOPED_TRACE(strClass);
  // The cast is unchecked, so strClass has to name a class or struct type.
  const CDataType_Struct *pdts = static_cast<const CDataType_Struct *>(mdFindDataTypeByName(strClass));
  ASSERT_NE(pdts, nullptr);
  EXPECT_EQ(pdts->dtst_idDisplayName, mtsIdent(strDisplay));
  EXPECT_EQ(pdts->dtst_idFormerName, mtsIdent(strFormer));
  // This must stop the helper on a mismatch, because the loop below indexes amn by the registered
  // count.
  ASSERT_EQ(pdts->dtst_ctMembers, (INDEX)amn.size());
  for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
    EXPECT_EQ(pdts->dtst_astmMembers[i].stm_idName, mtsIdent(amn[i].strName));
    EXPECT_EQ(pdts->dtst_astmMembers[i].stm_idDisplayName, mtsIdent(amn[i].strDisplay));
    EXPECT_EQ(pdts->dtst_astmMembers[i].stm_idAlias, mtsIdent(amn[i].strAlias));
  }
}
}  // namespace

// The names and identifiers that levels and saved games find them by.
TEST_F(AutoTestBotMarker, TheClassesAndMembersAreRegisteredUnderTheirNamesAndIdentifiers) {
  AtbExpectNames("CAutoTestBotMarkerProperties", "Auto test bot marker", "SAutoTestBotMarkerProperties",
                 {{"ep_bTeleportToNextMarker", "", "1"},
                  {"ep_fWaitTime", "Time to wait on marker", "2"},
                  {"ep_hepUse", "Use entity", "3"},
                  {"ep_hepUsePositionTarget", "Use entity position target", "4"},
                  {"ep_ulMarkerFlags", "Flags", "5"}});
  AtbExpectNames("CAutoTestBotMarkerEntity", "Auto test bot path marker", "SAutoTestBotMarkerEntity",
                 {{"en_fWaitTime", "", "2"},
                  {"en_henUse", "", "3"},
                  {"en_henUsePositionTarget", "", "4"},
                  {"en_ulMarkerFlags", "", "5"}});
  AtbExpectNames("CAutoTestBotProperties", "Auto test bot", "", {});
  // Names and identifiers are paired by position: en_vLookTarget, third here, goes with "8", and
  // en_cbgiGoalInfoStack, sixth, with "33". A member added in the middle needs its identifier at
  // the same place in astrIds.
  const char *const astrBot[] = {
    "en_henControlledPlayerBrain", "en_vGoalPoint", "en_vLookTarget", "en_bSavedGodCheat",
    "en_bSavedInfiniteAmmoCheat", "en_cbgiGoalInfoStack", "en_eaUnreachableItems", "en_vLastValidPos",
    "en_ulMarkerFlags", "en_vStuckGoalPoint", "en_fStuckDistanceToGoalPoint",
    "en_tmStuckDistanceToGoalPointLastUpdate", "en_eaSuspendedTargets", "en_tmUnsuspendTargets",
    "en_ubLastFireButtonStates", "en_henLastAimedEntity", "en_henLastShotEntity",
    "en_tmLastRegisteredWeaponFireTime", "en_acsdLastBadCircleStrafeDirection", "en_bForceBulletFiringWeapon",
    "en_fSuspendTargetPeriod", "en_penCurrentMarker", "en_tmForceCurrentMarkerPriorityUntil",
    "en_fForceCurrentMarkerPriorityPeriod", "en_bCurrentMarkerReached", "en_tmConsideredBlockedAtCurrentMarker",
    "en_tmDummyTimeout", "en_bRunning"};
  // The identifiers neither follow the order of the members nor run without gaps (3, 6, 7, 10 and
  // 30 do not occur), so they can't be derived from the position.
  const char *const astrIds[] = {"1",  "2",  "8",  "4",  "5",  "33", "9",  "11", "12", "13",
                                 "14", "15", "16", "17", "18", "19", "20", "21", "22", "23",
                                 "24", "25", "26", "27", "28", "29", "31", "32"};
  // Catches a name or identifier missing from one array; two swapped entries show only when the
  // test runs.
  static_assert(std::size(astrBot) == std::size(astrIds));
  std::vector<SAtbMemberName> amn;
  for (size_t i = 0; i < std::size(astrBot); i++) amn.push_back({astrBot[i], "", astrIds[i]});
  AtbExpectNames("CAutoTestBotEntity", "Auto test bot", "", amn);
  AtbExpectNames("CBaseGoalInfo", "", "",
                 {{"bgi_vGoalPos", "", "7"},
                  {"bgi_henGoalEntity", "", "1"},
                  {"bgi_ptpfPathFinder", "", "2"},
                  {"bgi_bIsReachable", "", "3"},
                  {"bgi_iCurrentWaypoint", "", "4"},
                  {"bgi_vNextGoalPoint", "", "5"},
                  {"bgi_henOwner", "", "6"},
                  {"bgi_penBot", "", "8"}});
  // An empty list is a check too: a member registered for this class would fail the count.
  AtbExpectNames("CDummyGoalInfo", "", "", {});
  AtbExpectNames("CFollowPathMarkers", "", "", {{"en_tmStarted", "", "1"}});
  AtbExpectNames("CWaitGoalInfo", "", "", {{"bgi_tmTimeGoalReached", "", "2"}});
  AtbExpectNames("CUseEntityGoalInfo", "", "",
                 {{"en_bMoveToMarker", "", "1"},
                  {"en_bDone", "", "2"},
                  {"en_vLookTarget", "", "3"},
                  {"en_ctUseTries", "", "4"}});
  AtbExpectNames("CTeleportGoalInfo", "", "", {});
}
