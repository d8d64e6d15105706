// The entity update stream: the layout of a replicated type, the codings,
// deltas against a baseline with their change entries, reading back and
// refusing corrupt updates, and copies of replicated members.

#include "Network/Tests/Replication/ReplicationSamplesBlock.h"
#include "Network/Replication/HandleMapping.h"
#include "Network/Replication/ReplicatedMembers.h"
#include "Network/Replication/UpdateReader.h"
#include "Network/Replication/UpdateWriter.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Tests/LogLines.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {

// Asks for updates of two members the layout cannot take as they are: a pointer without ownership,
// left out with a warning, and a two dimensional array of a class, warned about but still listed.
class CReplUnsent : public CObject {
public:
  CReplSampleRecord *ru_prsrBorrowed = nullptr;
  Vector3f ru_avGrid[2][2];
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CReplUnsent>(); }
};
constexpr SDeclHint _adhUnsentSync[] = {{NET_UPDATE_HINT, ""}};
constexpr SLONG _aslUnsentGrid[] = {2, 2};
constexpr SDeclMember _admReplUnsent[] = {
  MD_MEMBER(CReplUnsent, ru_prsrBorrowed, mdByIndex(0)).Hints(_adhUnsentSync),
  MD_MEMBER(CReplUnsent, ru_avGrid, mdByIndex(1)).Hints(_adhUnsentSync),
};
constexpr SDeclRecord _adrUpdateWriterTest[] = {
  mdPointerType(0, "CReplSampleRecord*", "CReplSampleRecord"),
  mdArrayType(1, "Vector3f[2][2]", "Vector3f", 12, _aslUnsentGrid),
  mdStruct<CReplUnsent>("CReplUnsent").Base("CObject").Members(_admReplUnsent),
};

}  // namespace

MD_DECLARE_BLOCK("UpdateWriterTest", "UpdateWriterTest", _adrUpdateWriterTest);

namespace {

// Gives each test a sample, a baseline with equal values and the change entries for the pair. A
// test edits the sample, calls Delta for the bytes that differ, and either lists their member
// indexes with Indexes or reads them into a third sample. Writing and reading go through the one
// writer of netGetUpdateWriter, so a Load replaces what the last Delta left there.
class UpdateWriter : public ::testing::Test {
protected:
  CReplSample *uw_prs = nullptr;
  CReplSample *uw_prsBaseline = nullptr;
  // Belongs to the replication code, which hands out the same layout on every request, so TearDown
  // must not delete it.
  CNetworkUpdateLayout *uw_pnul = nullptr;
  // One entry per top-level member, then one per nested member, such as RSI_COUNT + 1 for
  // rsr_iCount. An entry holds a sequence in which the member was found to differ from the
  // baseline, or -1 for none so far.
  std::vector<SLONG> uw_aslChanges;

  void SetUp() override {
    netDeclareReplicationSamples();
    rttDeclareCore("UpdateWriterTest");
    uw_pnul = netGetReplicatedMembers(mdTypeOf<CReplSample>());
    ASSERT_NE(uw_pnul, nullptr);
    uw_prs = CReplSample::New();
    uw_prsBaseline = CReplSample::New();
    uw_aslChanges.assign((size_t)uw_pnul->CountChangeSlots(), -1);
  }
  void TearDown() override {
    CReplSample::Delete(uw_prs);
    CReplSample::Delete(uw_prsBaseline);
    netGetUpdateWriter().Reset();
  }
  // The delta of the sample against its baseline; its bytes.
  std::vector<UBYTE> Delta(SLONG slCurrent, SLONG slAcknowledged) {
    CNetUpdateWriter &nuw = netGetUpdateWriter();
    EXPECT_TRUE(nuw.WriteDelta(uw_pnul, uw_prs, uw_prsBaseline, uw_aslChanges.data(), (INDEX)uw_aslChanges.size(),
                               slCurrent, slAcknowledged));
    // Copied out, since Indexes and the tests load into the same writer; an empty update gives an
    // empty vector.
    return std::vector<UBYTE>(nuw.GetData(), nuw.GetData() + nuw.GetLength());
  }
  // The member indexes of a top-level update, in order (values skipped by
  // reading them into a scratch sample).
  static std::vector<INDEX> Indexes(const std::vector<UBYTE> &aub) {
    CNetUpdateWriter &nuw = netGetUpdateWriter();
    std::vector<INDEX> ai;
    if (!nuw.Load(aub.data(), (INDEX)aub.size())) return ai;
    CReplSample *prs = CReplSample::New();
    CNetworkUpdateLayout *pnul = netGetReplicatedMembers(mdTypeOf<CReplSample>());
    while (!nuw.IsAtEnd()) {
      const INDEX iMember = (INDEX)nuw.ReadBits(8);
      ai.push_back(iMember);
      // An index without a layout entry has no kind, so the width of its value is unknown and the
      // walk ends with that index as the last element.
      if (iMember >= pnul->Count()) break;
      // Read one member: a stream of just that member from here.
      const SReplicatedMember &rm = pnul->nul_armMembers[(size_t)iMember];
      if (rm.rm_slKind == NMK_NESTED) {
        // A record carries no count: its members run until the mark. The overrun test ends the
        // loop when the bytes stop before a mark comes.
        for (INDEX iNested = (INDEX)nuw.ReadBits(8); iNested != NUL_END_OF_RECORD && !nuw.IsOverrun();
             iNested = (INDEX)nuw.ReadBits(8)) {
          // Moved up by 100 to tell nested members from the sample's own: rsr_iCount, index 1, is
          // listed as 101, while 1 is RSI_FLOAT.
          ai.push_back(100 + iNested);
          const SReplicatedMember &rmNested = rm.rm_pnulNested->nul_armMembers[(size_t)iNested];
          if (rmNested.rm_slKind == NMK_STRING) {
            CString str;
            nuw.ReadString(str);
          } else if (rmNested.rm_slKind == NMK_FLOAT) {
            nuw.ReadSigned();
          } else {
            nuw.ReadUnsigned();
          }
        }
        ai.push_back(NUL_END_OF_RECORD);
        continue;
      }
      // Each value must be consumed with the coding of its kind, or every later index would be
      // read from the wrong bits. Kinds without a case here, such as NMK_LONG and NMK_ENUM, are
      // read as tagged unsigned numbers.
      switch (rm.rm_slKind) {
        case NMK_FLOAT: nuw.ReadSigned(); break;
        case NMK_BOOL: nuw.ReadBits(1); break;
        case NMK_BYTE: nuw.ReadBits(8); break;
        case NMK_WORD: nuw.ReadShortUnsigned(); break;
        case NMK_STRING: {
          CString str;
          nuw.ReadString(str);
          break;
        }
        case NMK_HANDLE: nuw.ReadHandle(); break;
        default: nuw.ReadUnsigned(); break;
      }
      if (nuw.IsOverrun()) break;
    }
    CReplSample::Delete(prs);
    return ai;
  }
};

}  // namespace

// Checks how the class is flattened: the base's member comes first and bears the derived class's
// name, an array gives one entry per element and a vector one per component, while an owned record
// stays one entry with a layout of its own.
TEST_F(UpdateWriter, LayoutListsEveryKindInOrderWithItsName) {
  const struct {
    INDEX iMember;
    SLONG slKind;
    const char *strName;
  } aCases[] = {
    {RSI_BASE, NMK_LONG, "CReplSample.rsb_iBase"},     {RSI_FLOAT, NMK_FLOAT, "CReplSample.rs_fFloat"},
    {RSI_FLAG, NMK_BOOL, "CReplSample.rs_bFlag"},      {RSI_BYTE, NMK_BYTE, "CReplSample.rs_ubByte"},
    {RSI_WORD, NMK_WORD, "CReplSample.rs_uwWord"},     {RSI_NUMBER, NMK_LONG, "CReplSample.rs_iNumber"},
    {RSI_MODE, NMK_ENUM, "CReplSample.rs_eMode"},      {RSI_NAME, NMK_IDENT, "CReplSample.rs_idName"},
    {RSI_RECORD, NMK_NESTED, "CReplSample.rs_prsrOwned"}, {RSI_SHARED, NMK_RESOURCE, "CReplSample.rs_presShared"},
    {RSI_TEXT, NMK_STRING, "CReplSample.rs_strText"},  {RSI_TARGET, NMK_HANDLE, "CReplSample.rs_hTarget"},
    {RSI_SCORE, NMK_SYNCED, "CReplSample.rs_ssScore"}, {RSI_PAIR0, NMK_LONG, "CReplSample.rs_aiPair[0]"},
    {RSI_PAIR1, NMK_LONG, "CReplSample.rs_aiPair[1]"}, {RSI_X, NMK_FLOAT, "CReplSample.rs_vPosition.x"},
    {RSI_Y, NMK_FLOAT, "CReplSample.rs_vPosition.y"},  {RSI_Z, NMK_FLOAT, "CReplSample.rs_vPosition.z"},
    {RSI_LAST, NMK_LONG, "CReplSample.rs_iLast"},
  };
  ASSERT_EQ(uw_pnul->Count(), (INDEX)RSI_COUNT);
  for (const auto &c : aCases) {
    const SReplicatedMember &rm = uw_pnul->nul_armMembers[(size_t)c.iMember];
    EXPECT_EQ(rm.rm_slKind, c.slKind) << c.strName;
    EXPECT_STREQ(rm.rm_strName.ConstData(), c.strName);
  }
  const SReplicatedMember &rmRecord = uw_pnul->nul_armMembers[RSI_RECORD];
  ASSERT_NE(rmRecord.rm_pnulNested, nullptr);
  EXPECT_EQ(rmRecord.rm_pnulNested->Count(), 3);
  // 19 top-level entries and 3 for the record's members make 22; the record keeps its own entry as
  // well.
  EXPECT_EQ(uw_pnul->CountChangeSlots(), (INDEX)RSI_COUNT + 3);
  EXPECT_EQ(uw_pnul->nul_armMembers[RSI_Y].rm_slOffset, uw_pnul->nul_armMembers[RSI_X].rm_slOffset + 4);
  // The same layout on every request; a type without members has none.
  EXPECT_EQ(netGetReplicatedMembers(mdTypeOf<CReplSample>()), uw_pnul);
  EXPECT_EQ(netGetReplicatedMembers(mdTypeOf<CObject>()), nullptr);
  EXPECT_EQ(netGetReplicatedMembers(nullptr), nullptr);
}

TEST_F(UpdateWriter, PointersThatDoNotOwnAndArraysOfClassesAreReported) {
  // Capturing has to begin before the request, since the warnings are logged while the layout is
  // being made.
  CLogLines ll(LL_WARNING);
  CNetworkUpdateLayout *pnul = netGetReplicatedMembers(mdTypeOf<CReplUnsent>());
  const std::vector<std::string> astr = ll.Take();
  EXPECT_EQ(astr.size(), 2u);
  EXPECT_NE(std::find(astr.begin(), astr.end(),
                      "CReplUnsent.ru_prsrBorrowed uses a pointer that is not owned, and that isn't supported by the "
                      "network update system.\n"),
            astr.end());
  EXPECT_NE(std::find(astr.begin(), astr.end(),
                      "Network updates are allowed only for one dimensional arrays of simple types.\n"),
            astr.end());
  // The array's elements are listed all the same, by their own names.
  ASSERT_NE(pnul, nullptr);
  // Four elements of three floats; the pointer adds nothing, so the array starts at index 0. The
  // two dimensions are counted through as one: ru_avGrid[1][1] is element 3, and its z is 3 * 3 +
  // 2 = 11.
  ASSERT_EQ(pnul->Count(), 12);
  EXPECT_STREQ(pnul->nul_armMembers[0].rm_strName.ConstData(), "CReplUnsent.ru_avGrid[0].x");
  EXPECT_STREQ(pnul->nul_armMembers[11].rm_strName.ConstData(), "CReplUnsent.ru_avGrid[3].z");
}

TEST_F(UpdateWriter, NumbersTakeTheirTagsAndReadBack) {
  const struct {
    ULONG ulValue;
    // Includes the 2 tag bits, ahead of 8, 16, 24 or 32 bits of value. The cases sit on both sides
    // of each border: the highest value of a width already takes the next one, so 254 costs 10
    // bits and 255 costs 18.
    INDEX ctBits;
  } aCases[] = {{0, 10}, {254, 10}, {255, 18}, {65534, 18}, {65535, 26}, {16777214, 26}, {16777215, 34}, {0xFFFFFFFFUL, 34}};
  CNetUpdateWriter &nuw = netGetUpdateWriter();
  for (const auto &c : aCases) {
    nuw.Reset();
    nuw.WriteUnsigned(c.ulValue);
    EXPECT_EQ(nuw.GetBitPosition() - NUW_HEADER_BITS, c.ctBits) << c.ulValue;
    // The tag is the first two bits.
    EXPECT_EQ((nuw.GetData()[0] >> 3) & 3, c.ctBits == 10 ? 0 : c.ctBits == 18 ? 1 : c.ctBits == 26 ? 2 : 3);
    nuw.Finish();
    // Load is given the writer's own bytes here, so it must not clear its buffer before it takes
    // them over.
    ASSERT_TRUE(nuw.Load(nuw.GetData(), nuw.GetLength()));
    EXPECT_EQ(nuw.ReadUnsigned(), c.ulValue);
    EXPECT_TRUE(nuw.IsAtEnd() && !nuw.IsOverrun());
  }
  // 65535 as 8 bits of the top and 16 low bits.
  nuw.Reset();
  // 0x123456 is 1193046, between 65535 and 16777214, so it takes tag 2; the top byte 0x12 goes
  // first and the low 0x3456 after it.
  nuw.WriteUnsigned(0x123456);
  nuw.Finish();
  ASSERT_TRUE(nuw.Load(nuw.GetData(), nuw.GetLength()));
  EXPECT_EQ(nuw.ReadBits(2), 2u);
  EXPECT_EQ(nuw.ReadBits(8), 0x12u);
  EXPECT_EQ(nuw.ReadBits(16), 0x3456u);

  const struct {
    SLONG slValue;
  } aSigned[] = {{0}, {-1}, {255}, {-65535}, {2147483647}, {-2147483647 - 1}};
  for (const auto &c : aSigned) {
    nuw.Reset();
    nuw.WriteSigned(c.slValue);
    // Three codings in a row put the later ones at varying bit offsets. The mask keeps the low 16
    // bits: -65535 gives 1 in the short form, -1 gives 65535 in the long one.
    nuw.WriteShortUnsigned((UWORD)(c.slValue & 0xFFFF));
    nuw.WriteHandle((ULONG)c.slValue);
    nuw.Finish();
    ASSERT_TRUE(nuw.Load(nuw.GetData(), nuw.GetLength()));
    EXPECT_EQ(nuw.ReadSigned(), c.slValue);
    EXPECT_EQ(nuw.ReadShortUnsigned(), (UWORD)(c.slValue & 0xFFFF));
    EXPECT_EQ(nuw.ReadHandle(), (ULONG)c.slValue);
    EXPECT_TRUE(nuw.IsAtEnd() && !nuw.IsOverrun()) << c.slValue;
  }
  // Short unsigned: 9 bits up to 254, 17 above.
  nuw.Reset();
  nuw.WriteShortUnsigned(254);
  EXPECT_EQ(nuw.GetBitPosition(), NUW_HEADER_BITS + 9);
  nuw.WriteShortUnsigned(255);
  EXPECT_EQ(nuw.GetBitPosition(), NUW_HEADER_BITS + 9 + 17);
}

TEST_F(UpdateWriter, TextsStartAtAByteWithTheRestOfTheirByteZero) {
  CNetUpdateWriter &nuw = netGetUpdateWriter();
  nuw.Reset();
  // Ones up to bit 4: the length's 9 bits end at bit offset 5 of byte 1.
  nuw.WriteBits(1, 1);
  nuw.WriteString("AB");
  // 3 header bits, the single bit above and 9 for the length make 13; three zero bits fill up to
  // 16, and two letters of 8 bits end at 32, so no terminator is sent.
  EXPECT_EQ(nuw.GetBitPosition(), 32);
  const UBYTE *pub = nuw.GetData();
  EXPECT_EQ(pub[1] & 0xE0, 0);  // three zero bits
  EXPECT_EQ(pub[2], 'A');
  EXPECT_EQ(pub[3], 'B');
  nuw.Finish();
  // A full last byte: the header says 0.
  EXPECT_EQ(pub[0] & 7, 0);
  EXPECT_EQ(nuw.GetLength(), 4);
  ASSERT_TRUE(nuw.Load(nuw.GetData(), 4));
  EXPECT_EQ(nuw.ReadBits(1), 1u);
  CString str;
  // ReadString must skip the same three filling bits, or the letters would come out shifted.
  EXPECT_TRUE(nuw.ReadString(str));
  EXPECT_STREQ(str.ConstData(), "AB");
  EXPECT_TRUE(nuw.IsAtEnd());
}

TEST_F(UpdateWriter, AnEqualBaselineWithAcknowledgedChangesGivesAnEmptyUpdate) {
  // Not even the header remains: with nothing to send the length is 0.
  EXPECT_TRUE(Delta(5, 4).empty());
  EXPECT_EQ(netGetUpdateWriter().GetLength(), 0);
  for (SLONG sl : uw_aslChanges) EXPECT_EQ(sl, -1);
  // Entries at or below the acknowledged sequence send nothing.
  uw_aslChanges.assign(uw_aslChanges.size(), 4);
  EXPECT_TRUE(Delta(5, 4).empty());
  // Above it, the member goes again though it equals the baseline.
  uw_aslChanges[RSI_LAST] = 5;
  EXPECT_EQ(Indexes(Delta(6, 4)), (std::vector<INDEX>{RSI_LAST}));
}

TEST_F(UpdateWriter, ChangedMembersGoUntilAcknowledged) {
  uw_prs->rs_iNumber = 300;
  uw_prs->rs_fFloat = 1.0f / 512.0f;  // less than 1/256: no change
  EXPECT_EQ(Indexes(Delta(10, 9)), (std::vector<INDEX>{RSI_NUMBER}));
  EXPECT_EQ(uw_aslChanges[RSI_NUMBER], 10);
  EXPECT_EQ(uw_aslChanges[RSI_FLOAT], -1);
  // Back to the baseline's value: still sent until sequence 11 is confirmed.
  uw_prs->rs_iNumber = 0;
  EXPECT_EQ(Indexes(Delta(11, 9)), (std::vector<INDEX>{RSI_NUMBER}));
  // The value equals the baseline again, so the entry is not renewed: it stays 10, not 11, and
  // acknowledging 10 in the next call is enough to end the resending.
  EXPECT_EQ(uw_aslChanges[RSI_NUMBER], 10);
  EXPECT_TRUE(Delta(12, 10).empty());
  uw_prs->rs_fFloat = 1.0f / 256.0f;
  // A whole step of 1/256 counts as a change. The entry of rs_iNumber, 10, lies below 12 and adds
  // nothing.
  EXPECT_EQ(Indexes(Delta(13, 12)), (std::vector<INDEX>{RSI_FLOAT}));
}

TEST_F(UpdateWriter, NestedRecordsLeaveNoTraceUnchangedAndEndWithTheirMark) {
  uw_prs->rs_iLast = 9;
  // The record's members are compared too, but with none of them to send, neither its index nor
  // its end mark stays in the stream.
  EXPECT_EQ(Indexes(Delta(1, 0)), (std::vector<INDEX>{RSI_LAST}));
  uw_prs->rs_prsrOwned->rsr_iCount = 4;
  uw_prs->rs_prsrOwned->rsr_strLabel = "lid";
  const std::vector<UBYTE> aub = Delta(2, 0);
  EXPECT_EQ(Indexes(aub), (std::vector<INDEX>{RSI_RECORD, 101, 102, NUL_END_OF_RECORD, RSI_LAST}));
  // The members after the record are the sample's own again.
  CReplSample *prs = CReplSample::New();
  ASSERT_TRUE(netGetUpdateWriter().Load(aub.data(), (INDEX)aub.size()));
  EXPECT_TRUE(netApplyLoadedUpdate(prs));
  EXPECT_EQ(prs->rs_prsrOwned->rsr_iCount, 4);
  EXPECT_STREQ(prs->rs_prsrOwned->rsr_strLabel.ConstData(), "lid");
  EXPECT_EQ(prs->rs_iLast, 9);
  CReplSample::Delete(prs);
  // The nested members have change entries of their own.
  EXPECT_EQ(uw_aslChanges[RSI_COUNT + 1], 2);
  // Slot 1 belongs to RSI_FLOAT; a nested index used without its offset of RSI_COUNT would have
  // written here.
  EXPECT_EQ(uw_aslChanges[1], -1);
}

TEST_F(UpdateWriter, EveryKindReadsBackIntoAnotherObject) {
  CReplSample *prs = uw_prs;
  prs->rsb_iBase = 70000;
  // The fractions in this test are whole multiples of the 1/256 step, such as -2.5 = -640/256, so
  // they can be compared exactly after the trip.
  prs->rs_fFloat = -2.5f;
  prs->rs_bFlag = 7;
  prs->rs_ubByte = 200;
  prs->rs_uwWord = 4000;
  prs->rs_iNumber = -3;
  prs->rs_eMode = RSM_FAR;
  prs->rs_idName = IDENT("UpdateWriterName");
  prs->rs_prsrOwned->rsr_fLevel = 0.75f;
  prs->rs_strText = "Hello";
  prs->rs_hTarget = Handle<CObject>::FromValue(0x05123456);
  prs->rs_ssScore.Set(-40);
  prs->rs_aiPair[1] = 65535;
  prs->rs_vPosition = Vector3f(1.0f, -2.0f, 1000.5f);
  prs->rs_iLast = 1;
  prs->rs_iLocal = 5;
  const std::vector<UBYTE> aub = Delta(1, 0);
  ASSERT_FALSE(aub.empty());
  CReplSample *prsRead = CReplSample::New();
  ASSERT_TRUE(netGetUpdateWriter().Load(aub.data(), (INDEX)aub.size()));
  CLogLines ll(LL_ERROR | LL_WARNING);
  EXPECT_TRUE(netApplyLoadedUpdate(prsRead));
  EXPECT_TRUE(ll.Lines().empty());
  EXPECT_EQ(prsRead->rsb_iBase, 70000);
  EXPECT_EQ(prsRead->rs_fFloat, -2.5f);
  // The 7 comes back as 1: a flag travels as a single bit, so only zero or not zero survives.
  EXPECT_EQ(prsRead->rs_bFlag, 1);
  EXPECT_EQ(prsRead->rs_ubByte, 200);
  EXPECT_EQ(prsRead->rs_uwWord, 4000);
  EXPECT_EQ(prsRead->rs_iNumber, -3);
  EXPECT_EQ(prsRead->rs_eMode, RSM_FAR);
  EXPECT_STREQ(prsRead->rs_idName.GetName(), "UpdateWriterName");
  EXPECT_EQ(prsRead->rs_prsrOwned->rsr_fLevel, 0.75f);
  EXPECT_STREQ(prsRead->rs_strText.ConstData(), "Hello");
  EXPECT_EQ(prsRead->rs_hTarget.GetValue(), 0x05123456u);
  EXPECT_EQ(prsRead->rs_ssScore.Get(), -40);
  EXPECT_EQ(prsRead->rs_aiPair[0], 0);
  EXPECT_EQ(prsRead->rs_aiPair[1], 65535);
  EXPECT_EQ(prsRead->rs_vPosition.y, -2.0f);
  EXPECT_EQ(prsRead->rs_vPosition.z, 1000.5f);
  EXPECT_EQ(prsRead->rs_iLast, 1);
  EXPECT_EQ(prsRead->rs_iLocal, 0);
  CReplSample::Delete(prsRead);
}

TEST_F(UpdateWriter, CorruptUpdatesStopWithTheObjectNamedAndKeepWhatWasRead) {
  CNetUpdateWriter &nuw = netGetUpdateWriter();
  const struct {
    const char *strCase;
    INDEX iBadIndex;     // written after rs_iNumber = 12; -1: none
    BOOL bLongText;      // a text whose length passes the end
    const char *strFault;
  } aCases[] = {
    {"index out of range", RSI_COUNT, FALSE, "member index 19 is out of range (19 members)"},
    {"end mark outside a record", NUL_END_OF_RECORD, FALSE, "member index 255 is out of range"},
    {"text past the end", -1, TRUE, "the text of CReplSample.rs_strText runs past the end"},
  };
  // Each case writes a good rs_iNumber, then the damage, then a good rs_iLast. The 12 must arrive
  // and the 5 must not, since the reader stops at the first fault and keeps what it has stored by
  // then.
  for (const auto &c : aCases) {
    nuw.Reset();
    nuw.WriteByte(RSI_NUMBER);
    nuw.WriteUnsigned(12);
    if (c.iBadIndex >= 0) nuw.WriteByte((UBYTE)c.iBadIndex);
    if (c.bLongText) {
      nuw.WriteByte(RSI_TEXT);
      nuw.WriteShortUnsigned(200);
      nuw.WriteBits(0, 8);
    }
    nuw.WriteByte(RSI_LAST);
    nuw.WriteUnsigned(5);
    nuw.Finish();
    CReplSample *prs = CReplSample::New();
    ASSERT_TRUE(nuw.Load(nuw.GetData(), nuw.GetLength()));
    CLogLines ll(LL_ERROR);
    EXPECT_FALSE(netApplyLoadedUpdate(prs)) << c.strCase;
    EXPECT_EQ(prs->rs_iNumber, 12) << c.strCase;
    EXPECT_EQ(prs->rs_iLast, 0) << c.strCase;
    ASSERT_EQ(ll.Lines().size(), 1u) << c.strCase;
    EXPECT_EQ(ll.Lines()[0].rfind("Update of ", 0), 0u) << ll.Lines()[0];
    EXPECT_NE(ll.Lines()[0].find("(CReplSample)"), std::string::npos) << ll.Lines()[0];
    EXPECT_NE(ll.Lines()[0].find(c.strFault), std::string::npos) << ll.Lines()[0];
    CReplSample::Delete(prs);
  }
  // A value cut short, and a nested record without its end mark.
  const UBYTE aubCut[] = {(UBYTE)(RSI_NUMBER << 3), (UBYTE)((RSI_NUMBER >> 5) | 0x08)};
  CReplSample *prs = CReplSample::New();
  ASSERT_TRUE(nuw.Load(aubCut, 2));
  CLogLines ll(LL_ERROR);
  EXPECT_FALSE(netApplyLoadedUpdate(prs));
  EXPECT_TRUE(ll.HasSubstring("runs past the end"));
  CReplSample::Delete(prs);
}

TEST_F(UpdateWriter, UpdatesPastTheCapacityAreTooLarge) {
  CNetUpdateWriter &nuw = netGetUpdateWriter();
  uw_prs->rs_strText = CString(std::string(1100, 'x').c_str());
  CLogLines ll(LL_ERROR);
  // Too large shows in the return value and IsTooLarge alone: the length falls to 0, so no partial
  // update can be taken from the writer, and no error is logged.
  EXPECT_FALSE(nuw.WriteDelta(uw_pnul, uw_prs, uw_prsBaseline, uw_aslChanges.data(), (INDEX)uw_aslChanges.size(), 1, 0));
  EXPECT_TRUE(nuw.IsTooLarge());
  EXPECT_EQ(nuw.GetLength(), 0);
  EXPECT_TRUE(ll.Lines().empty());
  // Bits alone stop at the capacity too.
  nuw.Reset();
  // The header already takes 3 bits, so NUW_CAPACITY bytes more cannot fit and the last write has
  // to be refused.
  for (INDEX i = 0; i < NUW_CAPACITY; i++) nuw.WriteBits(0xFF, 8);
  EXPECT_TRUE(nuw.IsTooLarge());
  EXPECT_LE(nuw.GetBitPosition(), NUW_CAPACITY * 8);
  // Loading more than the capacity is refused.
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  std::vector<UBYTE> aub(NUW_CAPACITY + 1, 0);
  EXPECT_FALSE(nuw.Load(aub.data(), (INDEX)aub.size()));
  EXPECT_GE(dbgGetCodeGuardReportCount(), ctReports);
  EXPECT_TRUE(nuw.Load(aub.data(), NUW_CAPACITY));
}

// Keeps 0 as it is and moves other handles up by one, so a mapped handle can be told from a
// plainly copied one: 40 becomes 41.
ULONG UpdateWriterTestMapping(ULONG ulHandle) { return ulHandle == 0 ? 0 : ulHandle + 1; }

TEST_F(UpdateWriter, CopiesTakeEveryMemberAndMapHandles) {
  uw_prs->rs_iNumber = 8;
  uw_prs->rs_strText = "copied";
  uw_prs->rs_idName = IDENT("CopiedName");
  uw_prs->rs_prsrOwned->rsr_strLabel = "inner";
  uw_prs->rs_hTarget = Handle<CObject>::FromValue(40);
  uw_prs->rs_ssScore.Set(3);
  uw_prs->rs_iLocal = 6;
  {
    CNetHandleMappingScope hms(&UpdateWriterTestMapping);
    netCopyMembers(uw_prsBaseline, uw_prs, uw_pnul);
  }
  EXPECT_EQ(netGetHandleMapping(), nullptr);
  EXPECT_EQ(uw_prsBaseline->rs_iNumber, 8);
  EXPECT_STREQ(uw_prsBaseline->rs_strText.ConstData(), "copied");
  EXPECT_STREQ(uw_prsBaseline->rs_idName.GetName(), "CopiedName");
  EXPECT_STREQ(uw_prsBaseline->rs_prsrOwned->rsr_strLabel.ConstData(), "inner");
  // The record is copied member by member, not by its pointer. Each sample deletes its own record
  // when destroyed, so a shared one would be deleted twice.
  EXPECT_NE(uw_prsBaseline->rs_prsrOwned, uw_prs->rs_prsrOwned);
  EXPECT_EQ(uw_prsBaseline->rs_hTarget.GetValue(), 41u);
  EXPECT_EQ(uw_prsBaseline->rs_ssScore.Get(), 3);
  EXPECT_EQ(uw_prsBaseline->rs_iLocal, 0);
  // Equal now but for the mapped handle.
  EXPECT_EQ(Indexes(Delta(1, 0)), (std::vector<INDEX>{RSI_TARGET}));
}
