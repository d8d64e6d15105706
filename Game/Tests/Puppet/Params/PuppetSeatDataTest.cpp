// A ride's seat record: what lists show of it, what a new one holds, its
// ways to seat by index, and what reading a stored seat repairs or accepts
// (flag bits SeatFlags does not know, the older name of the sitting
// animation).
#include "Game/PuppetKinds/Fuzz/SeatRecordFuzzing.h"
#include "Game/Puppet/Params/PuppetParams.h"
#include "Game/Tests/Puppet/Support/PuppetFuzzBytesFixture.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Reflection/Types/DataTypeFunctions.h"
#include "Engine/Reflection/Types/DataTypeKinds.h"
#include "Engine/Reflection/Types/DataTypeRecords.h"
#include <gtest/gtest.h>

namespace {

// Seat records are built in memory, turned into file bytes by WrittenBytes and made into new
// objects by ReadBack, so that the repairs done on reading can be seen from outside. Log lines are
// collected alongside, because a bad index or a repaired flag is expected to leave exactly one
// message. CWithoutStoredAlias changes the shared type description for a scope to get a file with
// the other member name. Objects from ReadBack belong to the test, which deletes them through
// their type or gives them to a Ptr.
class PuppetSeatData : public PuppetFuzzBytesFixture {
protected:
  void SetUp(void) override {
    PuppetFuzzBytesFixture::SetUp();
    pkzSeatDeclareTypes();
  }
};

// The object as a metadata file holds it.
std::string WrittenBytes(CDataType *pdt, void *pv) {
  // Empty bytes mean that writing failed. The check does not stop the test, so the string is still
  // returned.
  const std::string str = filFuzzObjectBytes(pdt, pv);
  EXPECT_FALSE(str.empty());
  return str;
}

template<class T> T *ReadBack(const std::string &str) {
  // The size goes along with the address because the bytes are binary and may contain zeros, so
  // they can't be treated as a terminated string.
  return filFuzzReadObject<T>(reinterpret_cast<const uint8_t *>(str.data()), str.size());
}

TEST_F(PuppetSeatData, IsDescribedByItsNameMarkedForWayPointsBeforeNonPlayers) {
  // With both marks set the way point wins: the fourth case gives "(WP)" and not "(NA)". The last
  // case shows that the other two flags add no text.
  const struct {
    ULONG ulFlags;
    const char *strDescription;
  } aCases[] = {
    {0, "Gunner"},
    {SF_WAY_POINT_SEAT, "Gunner (WP)"},
    {SF_PUPPETS_CANT_SEAT, "Gunner (NA)"},
    {SF_WAY_POINT_SEAT | SF_PUPPETS_CANT_SEAT, "Gunner (WP)"},
    {SF_PLAYER_CANT_SEAT | SF_RIDER_DIES_WITH_RIDE, "Gunner"},
  };
  // Lists of seats show the same text.
  FTypeGetName pfGetName = (FTypeGetName)mdTypeOf<CPuppetSeatData>()->FindOperation(DTO_GETNAME);
  ASSERT_NE(pfGetName, nullptr);
  CPuppetSeatData psd;
  psd.psd_idSeatName = IDENT("Gunner");
  for (const auto &c : aCases) {
    psd.psd_sfSeatFlags = c.ulFlags;
    EXPECT_STREQ(psd.GetDescription().ConstData(), c.strDescription) << c.ulFlags;
    CString strListed;
    pfGetName(strListed, mdTypeOf<CPuppetSeatData>(), &psd);
    EXPECT_STREQ(strListed.ConstData(), c.strDescription) << c.ulFlags;
  }
  // An empty name is not replaced by anything, so the text is the mark alone with its leading
  // space.
  psd.psd_idSeatName = IDENT();
  psd.psd_sfSeatFlags = SF_PUPPETS_CANT_SEAT;
  EXPECT_STREQ(psd.GetDescription().ConstData(), " (NA)");
}

TEST_F(PuppetSeatData, ANewSeatAttachesToMainAndLetsTheRiderTurnItsHead) {
  CPuppetSeatData psd;
  EXPECT_EQ(psd.psd_idRidePartToAttachTo, IDENT("Main"));
  EXPECT_TRUE(psd.psd_bRiderCanTurnHead);
  EXPECT_EQ(psd.psd_sfSeatFlags, 0u);
  EXPECT_TRUE(psd.psd_idSeatName.IsEmpty());
  EXPECT_EQ(psd.psd_csoWaysToSeat.Count(), 0);
  // So does one the reflection makes, as a file's reader does.
  CMetaPointer mp;
  // This path goes through the type's own creation instead of a C++ constructor call in the test,
  // and must end with the same defaults.
  mdCreateObjectOfType(mp, mdTypeOf<CPuppetSeatData>());
  ASSERT_NE(mp.mp_pvObject, nullptr);
  const CPuppetSeatData *psdMade = static_cast<CPuppetSeatData *>(mp.mp_pvObject);
  EXPECT_EQ(psdMade->psd_idRidePartToAttachTo, IDENT("Main"));
  EXPECT_TRUE(psdMade->psd_bRiderCanTurnHead);
  mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
}

TEST_F(PuppetSeatData, GivesTheWaysOfTheListAndNoneOutsideIt) {
  CPuppetSeatData psd;
  psd.psd_csoWaysToSeat.Push().wts_idEnterPointAttachment = IDENT("LeftDoor");
  psd.psd_csoWaysToSeat.Push().wts_idEnterPointAttachment = IDENT("RightDoor");
  CLogLines ll;
  // The addresses are compared, not the contents: the result must point into the list itself and
  // not at a copy.
  ASSERT_EQ(psd.GetWayToSeat(1), &psd.psd_csoWaysToSeat[1]);
  EXPECT_EQ(psd.GetWayToSeat(0)->wts_idEnterPointAttachment, IDENT("LeftDoor"));
  EXPECT_TRUE(ll.Take().empty());
  // The list has two ways, so 2 is the first index past its end and -1 lies before its start. Take
  // empties the collected lines, which is why each pass expects exactly one.
  for (const INDEX iWay : {2, 100, -1}) {
    EXPECT_EQ(psd.GetWayToSeat(iWay), nullptr) << iWay;
    const std::vector<std::string> astr = ll.Take();
    ASSERT_EQ(astr.size(), 1u) << iWay;
    EXPECT_EQ(astr[0], "Can't find way to sit in ride.\n");
  }
}

TEST_F(PuppetSeatData, ReadingClearsFlagBitsSeatFlagsDoesNotKnow) {
  // A seat file alone and seats inside parameters, as ".ep" files hold them.
  CPuppetSeatData *psd = new (mdTypeOf<CPuppetSeatData>()) CPuppetSeatData;
  psd->psd_idSeatName = IDENT("Driver");
  // 0x300 sets bits 8 and 9, which SeatFlags does not have. After reading, just the two named
  // flags may remain.
  psd->psd_sfSeatFlags = 0x300 | SF_PLAYER_CANT_EXIT | SF_WAY_POINT_SEAT;
  const std::string strSeat = WrittenBytes(mdTypeOf<CPuppetSeatData>(), psd);
  // The bytes are a separate string, so the original can go before anything is read back.
  mdDeleteObject(psd->mdGetDataType(), psd);
  Ptr<CPuppetParams> ppp(new (mdTypeOf<CPuppetParams>()) CPuppetParams);
  // The first seat has known bits alone and must come through unchanged. The second has bit 31 and
  // bit 2: 0x80000004 without bit 31 leaves 4, which is SF_PUPPETS_CANT_SEAT.
  for (const ULONG ulFlags : {SF_ALL_FLAGS, 0x80000004UL}) ppp->pp_csoSeats.Push().psd_sfSeatFlags = ulFlags;
  const std::string strParams = WrittenBytes(mdTypeOf<CPuppetParams>(), ppp.Get());

  CLogLines ll(LL_WARNING);
  CPuppetSeatData *psdRead = ReadBack<CPuppetSeatData>(strSeat);
  ASSERT_NE(psdRead, nullptr);
  EXPECT_EQ(psdRead->psd_sfSeatFlags, SF_PLAYER_CANT_EXIT | SF_WAY_POINT_SEAT);
  EXPECT_TRUE(ll.HasPrefix("CPuppetSeatData::mdPostRead(): Member psd_sfSeatFlags of seat \"Driver\""))
    << ::testing::PrintToString(ll.Lines());
  mdDeleteObject(psdRead->mdGetDataType(), psdRead);
  // Drops the lines of the first read, so that the count at the end covers the parameters alone.
  ll.Take();
  Ptr<CPuppetParams> pppRead(ReadBack<CPuppetParams>(strParams));
  ASSERT_NE(pppRead.Get(), nullptr);
  ASSERT_EQ(pppRead->pp_csoSeats.Count(), 2);
  EXPECT_EQ(pppRead->pp_csoSeats[0].psd_sfSeatFlags, SF_ALL_FLAGS);
  EXPECT_EQ(pppRead->pp_csoSeats[1].psd_sfSeatFlags, SF_PUPPETS_CANT_SEAT);
  // One line for two seats: the repaired one is reported, and the one with known flags draws no
  // message.
  EXPECT_EQ(ll.Take().size(), 1u);
}

// The member's stored name taken away for the scope: files of before the
// older name was declared.
class CWithoutStoredAlias {
public:
  // Finds the member by name in the type's own table and empties its alias, keeping the old value
  // for the destructor. While the object lives, anything that uses this type sees the change. With
  // no such member nothing is altered, and Found tells the test so.
  explicit CWithoutStoredAlias(const char *strMember) {
    CDataType_Struct *pdts = static_cast<CDataType_Struct *>(mdTypeOf<CPuppetSeatData>());
    for (INDEX i = 0; i < pdts->dtst_ctMembers; i++) {
      if (pdts->dtst_astmMembers[i].stm_idName == IDENT(strMember)) wsa_pstm = &pdts->dtst_astmMembers[i];
    }
    if (wsa_pstm == nullptr) return;
    wsa_idAlias = wsa_pstm->stm_idAlias;
    wsa_pstm->stm_idAlias = IDENT();
  }
  ~CWithoutStoredAlias() {
    // The table is shared by the whole program, so without this later reads and writes would go on
    // without the alias.
    if (wsa_pstm != nullptr) wsa_pstm->stm_idAlias = wsa_idAlias;
  }
  // A copy's destructor would put the alias back while the first object's scope was still open.
  CWithoutStoredAlias(const CWithoutStoredAlias &) = delete;
  CWithoutStoredAlias &operator=(const CWithoutStoredAlias &) = delete;
  BOOL Found(void) const { return wsa_pstm != nullptr; }
  IDENT wsa_idAlias;

private:
  // Points into the type's member table and owns nothing. The null start matters, since the
  // constructor sets it only on a match.
  CDataType_StructMember *wsa_pstm = nullptr;
};

TEST_F(PuppetSeatData, TheSittingAnimationIsReadUnderItsOlderNameAndItsOwn) {
  CPuppetSeatData *psd = new (mdTypeOf<CPuppetSeatData>()) CPuppetSeatData;
  psd->psd_idRiderAnimRideNotMoving = IDENT("Sit");
  psd->psd_idRiderAnimRideMoving = IDENT("Hold");
  const std::string strOlder = WrittenBytes(mdTypeOf<CPuppetSeatData>(), psd);
  std::string strOwn;
  {
    // The inner braces end this change before any reading is done, so both files are read with the
    // alias declared.
    CWithoutStoredAlias wsa("psd_idRiderAnimRideNotMoving");
    ASSERT_TRUE(wsa.Found());
    EXPECT_EQ(wsa.wsa_idAlias, IDENT("psd_idSittingAnim"));
    strOwn = WrittenBytes(mdTypeOf<CPuppetSeatData>(), psd);
  }
  mdDeleteObject(psd->mdGetDataType(), psd);
  // Makes sure that the two files really differ in the stored name; otherwise the loop below would
  // test the same case twice.
  EXPECT_NE(strOlder.find("psd_idSittingAnim"), std::string::npos);
  EXPECT_EQ(strOwn.find("psd_idSittingAnim"), std::string::npos);
  // strOwn is not const, and a braced list in a range loop needs one element type, hence the cast.
  for (const std::string *pstr : {&strOlder, static_cast<const std::string *>(&strOwn)}) {
    CPuppetSeatData *psdRead = ReadBack<CPuppetSeatData>(*pstr);
    ASSERT_NE(psdRead, nullptr);
    EXPECT_EQ(psdRead->psd_idRiderAnimRideNotMoving, IDENT("Sit"));
    EXPECT_EQ(psdRead->psd_idRiderAnimRideMoving, IDENT("Hold"));
    mdDeleteObject(psdRead->mdGetDataType(), psdRead);
  }
}

TEST_F(PuppetSeatData, KeepsTheDisplayNamesEditorsShow) {
  EXPECT_EQ(static_cast<CDataType_Struct *>(mdTypeOf<CPuppetSeatData>())->dtst_idDisplayName, IDENT("Puppet seat data"));
  EXPECT_EQ(static_cast<CDataType_Struct *>(mdTypeOf<CWayToSeat>())->dtst_idDisplayName, IDENT("Way to sit"));
}

}  // namespace
