// Every message's wire and stream forms: the round trip through the factory,
// the exact byte layouts, the dump lines, and what a corrupt or hostile
// message does.

#include "Network/Tests/Messages/MessageSamples.h"
#include "Network/Messages/PlayerMessages.h"
#include "Network/Messages/VoiceMessages.h"
#include "Network/Interfaces/NetworkInterface.h"
#include "Network/GameEnv/GameEnvInterface.h"
#include "Engine/Base/Log/CodeGuard.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Captures the lines a message's Dump logs, so that two messages can be compared as text. With
// Packed, Unpacked and Hex it carries the tests below: a message is packed, rebuilt by the factory
// from its first byte, and compared by dump and bytes. Several tests change process-wide state,
// such as the current interface, a console variable or the update writer, and put it back. Code
// guard reports are counted from a starting value, after the sites are rearmed.
std::vector<std::string> DumpLines(const CNetworkMessage &nm) {
  CLogLines ll(LL_LOG);
  nm.Dump();
  return ll.Take();
}

// Packs into a buffer 8 bytes larger than GetPackedSize announces, so a Pack that writes slightly
// too much fails the size check instead of leaving the buffer. The spare bytes are cut off before
// returning.
std::vector<UBYTE> Packed(const CNetworkMessage &nm) {
  std::vector<UBYTE> aub((size_t)nm.GetPackedSize() + 8, 0xEE);
  UBYTE *pub = aub.data();
  SLONG slLeft = (SLONG)aub.size();
  EXPECT_TRUE(nm.Pack(pub, slLeft));
  EXPECT_EQ(pub - aub.data(), nm.GetPackedSize());
  aub.resize((size_t)(pub - aub.data()));
  return aub;
}

// Makes the message from the type byte and unpacks the whole buffer into it. Success and refusal
// alike must use up every byte, so this does not suit a wrong type byte, after which the body
// stays unread. The result is null only when the factory makes nothing for the type.
std::unique_ptr<CNetworkMessage> Unpacked(const std::vector<UBYTE> &aub, BOOL bExpectOK = TRUE) {
  EXPECT_FALSE(aub.empty());
  std::unique_ptr<CNetworkMessage> pnm(netCreateMessage(aub[0]));
  EXPECT_NE(pnm, nullptr);
  if (pnm == nullptr) return pnm;
  const UBYTE *pub = aub.data();
  SLONG slLeft = (SLONG)aub.size();
  EXPECT_EQ(pnm->Unpack(pub, slLeft), bExpectOK);
  EXPECT_EQ(pub, aub.data() + aub.size());
  EXPECT_EQ(slLeft, 0);
  return pnm;
}

std::string Hex(const std::vector<UBYTE> &aub) {
  std::string str;
  // Two digits, a space and the terminator fill the four chars exactly.
  char ach[4];
  for (UBYTE ub : aub) {
    snprintf(ach, sizeof(ach), "%02X ", ub);
    str += ach;
  }
  // Drops the last separator. pop_back on an empty string is undefined, hence the check.
  if (!str.empty()) str.pop_back();
  return str;
}

TEST(NetworkMessages, EveryTypeRoundTripsThroughTheFactoryWithTheSameBytesAndDump) {
  for (const auto &pnm : netMakeSampleMessages()) {
    SCOPED_TRACE(pnm->nm_ulType);
    const std::vector<UBYTE> aub = Packed(*pnm);
    ASSERT_EQ((ULONG)aub[0], pnm->nm_ulType);
    std::unique_ptr<CNetworkMessage> pnmBack = Unpacked(aub);
    ASSERT_NE(pnmBack, nullptr);
    // The batch reader sets the sequences of what it reads.
    pnmBack->nm_slGeneralSequence = pnm->nm_slGeneralSequence;
    pnmBack->nm_slReliableSequence = pnm->nm_slReliableSequence;
    // The dump prints the sequences too, so without the copies above it would show -1 against 41
    // and 17.
    EXPECT_EQ(DumpLines(*pnmBack), DumpLines(*pnm));
    // Packing again also catches a field that the dump does not print.
    EXPECT_EQ(Packed(*pnmBack), aub);
    EXPECT_EQ(pnmBack->IsReliable(), pnm->IsReliable());
    EXPECT_EQ(pnmBack->mdGetDataType(), nullptr);
  }
}

TEST(NetworkMessages, EveryTypeRoundTripsThroughADemoStream) {
  const auto apnm = netMakeSampleMessages();
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  for (const auto &pnm : apnm) pnm->Write_t(ec, strm);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  strm.SetPos_t(ec, 0);
  for (const auto &pnm : apnm) {
    SCOPED_TRACE(pnm->nm_ulType);
    // The stream reader finds each type by itself, so a message that reads too much or too little
    // upsets the ones after it.
    std::unique_ptr<CNetworkMessage> pnmBack(netReadNextMessage_t(ec, strm));
    ASSERT_NE(pnmBack, nullptr) << ec.GetText();
    pnmBack->nm_slGeneralSequence = pnm->nm_slGeneralSequence;
    pnmBack->nm_slReliableSequence = pnm->nm_slReliableSequence;
    EXPECT_EQ(DumpLines(*pnmBack), DumpLines(*pnm));
  }
  // Nothing may be left over once the last message is read.
  EXPECT_TRUE(strm.IsAtEOF());
}

TEST(NetworkMessages, CloneAndAssignCopyEveryFieldAndOwnTheirBuffers) {
  for (const auto &pnm : netMakeSampleMessages()) {
    SCOPED_TRACE(pnm->nm_ulType);
    pnm->nm_iRetained = 1;
    std::unique_ptr<CNetworkMessage> pnmClone(pnm->Clone());
    ASSERT_NE(pnmClone, nullptr);
    EXPECT_EQ(pnmClone->nm_iRetained, 1);
    EXPECT_EQ(pnmClone->nm_slGeneralSequence, 41);
    EXPECT_EQ(Packed(*pnmClone), Packed(*pnm));
    std::unique_ptr<CNetworkMessage> pnmFresh(netCreateMessage(pnm->nm_ulType));
    pnmFresh->Assign(*pnm);
    // Assigning a message to itself must not empty the buffers it is copying from.
    pnmFresh->Assign(*pnmFresh);
    EXPECT_EQ(DumpLines(*pnmFresh), DumpLines(*pnm));
  }
  CNMChallengeRequest nmA, nmB;
  const UBYTE aub[] = {1, 2};
  nmA.SetData(aub, 2);
  nmB.Assign(nmA);
  // Emptying the source shows that nmB holds its own two bytes.
  nmA.SetData(nullptr, 0);
  EXPECT_EQ(nmB.nmcd_aubData.size(), 2u);
  // Another class is refused.
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  CNMKeepAlive nmKeep;
  CNMReliableKeepAlive nmReliable;
  // The types differ, so the target keeps its own type and the guard reports once.
  nmKeep.Assign(nmReliable);
  EXPECT_EQ(nmKeep.nm_ulType, (ULONG)NMT_KEEPALIVE);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
}

TEST(NetworkMessages, ResetRestoresAFreshMessage) {
  for (const auto &pnm : netMakeSampleMessages()) {
    SCOPED_TRACE(pnm->nm_ulType);
    std::unique_ptr<CNetworkMessage> pnmFresh(netCreateMessage(pnm->nm_ulType));
    pnm->Reset();
    EXPECT_EQ(pnm->nm_ulType, pnmFresh->nm_ulType);
    // The samples came with 41 here, so -1 proves that Reset did the work.
    EXPECT_EQ(pnm->nm_slGeneralSequence, -1);
    EXPECT_EQ(pnm->nm_iRetained, 0);
  }
  // The create message keeps its handle; the session parameters their record.
  CNMCreateEntity nmce;
  nmce.nmce_ulEntity = 5;
  nmce.nmce_iClass = 3;
  nmce.Reset();
  EXPECT_EQ(nmce.nmce_ulEntity, 5u);
  EXPECT_EQ(nmce.nmce_iClass, -1);
  CNMSessionParams nmsp;
  nmsp.nmsp_sp.sp_bPaused = TRUE;
  nmsp.Reset();
  EXPECT_TRUE(nmsp.nmsp_sp.sp_bPaused);
}

TEST(NetworkMessages, FixedLayouts) {
  CNMKeepAlive nmKeep;
  // A message without a body is its type byte alone: 16 is written as 10 in hex.
  EXPECT_EQ(Hex(Packed(nmKeep)), "10");
  EXPECT_FALSE(nmKeep.IsReliable());
  CNMReliableKeepAlive nmReliable;
  EXPECT_EQ(Hex(Packed(nmReliable)), "11");
  EXPECT_TRUE(nmReliable.IsReliable());

  CNMConnectRequest nmcr;
  nmcr.nmcr_strPassword.Clear();
  nmcr.nmcr_strCoreVersion.Clear();
  nmcr.nmcr_ulFlags = NMCR_OBSERVER;
  // Type 1, two empty strings as two-byte zero lengths, then the flags in a single byte.
  EXPECT_EQ(Hex(Packed(nmcr)), "01 00 00 00 00 02");

  CNMDeleteEntity nmde;
  nmde.nmde_ulEntity = 0x04030201;
  // The handle goes out lowest byte first.
  EXPECT_EQ(Hex(Packed(nmde)), "0B 01 02 03 04");

  CNMReliableRPC nmrpc;
  const std::vector<UBYTE> aubRPC = Packed(nmrpc);
  EXPECT_EQ(aubRPC.size(), 12u);
  // Type, script-call flag, four bytes of target 0, four bytes of function -1, and a two-byte
  // argument length of 0: 1 + 1 + 4 + 4 + 2 = 12.
  EXPECT_EQ(Hex(aubRPC), "0E 01 00 00 00 00 FF FF FF FF 00 00");

  CNMSessionParams nmsp;
  EXPECT_EQ(nmsp.GetPackedSize(), 21);
  EXPECT_EQ(nmsp.nmsp_sp.sp_iMaxBPS, 6000);

  CNMPostWorldChange nmpost;
  EXPECT_EQ(nmpost.GetPackedSize(), 2);

  CNMPreWorldChange nmpre;
  nmpre.nmpwc_strWorld = "w";
  const std::vector<UBYTE> aubPre = Packed(nmpre);
  // Type, length 1 in two bytes, the letter w, then zeros for the flag and the empty custom data.
  EXPECT_EQ(Hex(aubPre), "12 01 00 77 00 00 00");
  nmpre.nmpwc_aubCustomData = {1};
  std::unique_ptr<CNetworkMessage> pnmPre = Unpacked(aubPre);
  EXPECT_TRUE(static_cast<CNMPreWorldChange &>(*pnmPre).nmpwc_aubCustomData.empty());
}

TEST(NetworkMessages, RemapListsPackTheirEntriesAndAModuleIndexKeepsItsSign) {
  CNMRemapList nmrl;
  // An empty list is the type byte and a two-byte count.
  EXPECT_EQ(Packed(nmrl).size(), 3u);
  nmrl.nmrl_ctEntries = NMRL_MAX_ENTRIES;
  for (INDEX i = 0; i < NMRL_MAX_ENTRIES; i++) nmrl.nmrl_areEntries[i] = SRemapEntry{i, 0x01000000u + i};
  const std::vector<UBYTE> aub = Packed(nmrl);
  // 3 bytes of header and 50 entries of 8 bytes each.
  EXPECT_EQ(aub.size(), 403u);
  std::unique_ptr<CNetworkMessage> pnm = Unpacked(aub);
  const CNMRemapList &nmrlBack = static_cast<const CNMRemapList &>(*pnm);
  EXPECT_EQ(nmrlBack.nmrl_ctEntries, 50);
  // The last index, 49, is 0x31.
  EXPECT_EQ(nmrlBack.nmrl_areEntries[49].re_ulServerHandle, 0x01000031u);

  CNMModuleIndex nmmi;
  nmmi.Set(-1, "");
  // The empty name takes two length bytes, and -1 fits in one signed byte, FF.
  EXPECT_EQ(Hex(Packed(nmmi)), "08 00 00 FF");
  EXPECT_EQ(static_cast<CNMModuleIndex &>(*Unpacked(Packed(nmmi))).nmmi_iModule, -1);
}

TEST(NetworkMessages, ARefusedClientIndexArrivesUnsignedFromTheWireAndSignedFromAStream) {
  CNMConnectResponse nmcr;
  nmcr.nmcr_iClient = -1;
  // Only the core version adds to the fixed part, since the other strings are empty by default and
  // cost just their lengths.
  EXPECT_EQ(nmcr.GetPackedSize(), 19 + nmcr.nmcr_strCoreVersion.Length());
  std::unique_ptr<CNetworkMessage> pnm = Unpacked(Packed(nmcr));
  // The wire holds one byte, and -1 leaves as FF and is read without a sign. Code that looks for a
  // refused index after Unpack meets 255, not -1.
  EXPECT_EQ(static_cast<CNMConnectResponse &>(*pnm).nmcr_iClient, 255);

  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  nmcr.Write_t(ec, strm);
  strm.SetPos_t(ec, 0);
  CNMConnectResponse nmcrBack;
  nmcrBack.Read_t(ec, strm);
  ASSERT_FALSE(ec.HasException());
  // The stream form keeps the sign.
  EXPECT_EQ(nmcrBack.nmcr_iClient, -1);
}

TEST(NetworkMessages, AConnectRequestsBandwidthStaysTheReceiversOwn) {
  const INDEX iMaxBPS = cli_iMaxBPS;
  cli_iMaxBPS = 9000;
  CNMConnectRequest nmcr;
  EXPECT_EQ(nmcr.nmcr_iMaxBPS, 9000);
  cli_iMaxBPS = 6000;
  std::unique_ptr<CNetworkMessage> pnm = Unpacked(Packed(nmcr));
  // The constructor takes the value from cli_iMaxBPS and the packed form leaves it out. The sender
  // was built at 9000, the receiver at 6000, and so the receiver keeps 6000.
  EXPECT_EQ(static_cast<CNMConnectRequest &>(*pnm).nmcr_iMaxBPS, 6000);
  cli_iMaxBPS = iMaxBPS;
}

TEST(NetworkMessages, DumpsNameTheTypeAndHidePasswords) {
  CNMSessionParams nmsp;
  const std::vector<std::string> astr = DumpLines(nmsp);
  ASSERT_GE(astr.size(), 3u);
  EXPECT_EQ(astr[0], "Network message type: NMT_SESSIONPARAMS\n");
  EXPECT_EQ(astr[1], "  Batch general sequence: -1     Batch reliable sequence: -1\n");
  EXPECT_EQ(astr[2], "  Max bandwidth: 6000 BPS\n");

  INDEX ctTypes = 0;
  const SNetNameRecord *anr = netGetMessageTypeTable(ctTypes);
  // 9 is the gap in the type numbers.
  EXPECT_STREQ(netLookupName(anr, ctTypes, 9), "Unknown error");
  // A null table is allowed with a count of 0.
  EXPECT_STREQ(netLookupName(nullptr, 0, 1), "Unknown error");
  EXPECT_STREQ(netLookupName(anr, ctTypes, 19), "NMT_POST_WORLD_CHANGE");

  const CString strPassword = net_strConnectPassword;
  net_strConnectPassword = "hunter2";
  // The request picks up the password when it is constructed, so the variable must be set before
  // this line.
  CNMConnectRequest nmcr;
  const std::vector<std::string> astrRequest = DumpLines(nmcr);
  // Put back before the checks, so that a failing one cannot leave the test password behind.
  net_strConnectPassword = strPassword;
  EXPECT_EQ(astrRequest[2], std::string("  Connect pass: ") + CVAR_SECRET_MASK + "\n");
  for (const std::string &str : astrRequest) EXPECT_EQ(str.find("hunter2"), std::string::npos) << str;

  CNMPostWorldChange nmpost;
  EXPECT_EQ(DumpLines(nmpost).back(), "  Successfull: 0\n");
}

TEST(NetworkMessages, StringsTravelAsALengthAndTheirBytes) {
  UBYTE aub[8] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
  UBYTE *pub = aub;
  // "ab" needs two length bytes and two characters, one more than the 3 on offer. The refusal must
  // leave both pointer and buffer untouched.
  SLONG slLeft = 3;
  CLogLines ll(LL_ERROR);
  EXPECT_FALSE(netPackString(pub, slLeft, "ab"));
  EXPECT_TRUE(ll.Has("Not enough space in the buffer to store the string.\n"));
  EXPECT_EQ(pub, aub);
  EXPECT_EQ(aub[0], 0xEE);
  slLeft = 8;
  EXPECT_TRUE(netPackString(pub, slLeft, ""));
  EXPECT_EQ(pub - aub, 2);
  // Both length bytes were EE before, so a zero result shows that they were written.
  EXPECT_EQ(aub[0] | aub[1], 0);
  const UBYTE *pubRead = aub;
  SLONG slRead = 2;
  CString str = "old";
  EXPECT_TRUE(netUnpackString(pubRead, slRead, str));
  // A length of 0 replaces the old text with an empty string, unlike the refused read below.
  EXPECT_TRUE(str.IsEmpty());
  // A length past the bytes leaves the string as it was.
  const UBYTE aubLong[] = {5, 0, 'a', 'b'};
  pubRead = aubLong;
  slRead = 4;
  str = "old";
  EXPECT_FALSE(netUnpackString(pubRead, slRead, str));
  EXPECT_STREQ(str, "old");
  EXPECT_TRUE(ll.Has("Corrupted data buffer - invalid string.\n"));
}

TEST(NetworkMessages, AWrongTypeByteTripsTheGuardOnceAndLeavesTheBodyUnread) {
  CNMDisconnect nmd;
  nmd.SetExplanation("stays");
  const UBYTE aub[] = {NMT_SESSIONPARAMS, 2, 0, 'h', 'i'};
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  for (INDEX i = 0; i < 2; i++) {
    const UBYTE *pub = aub;
    SLONG slLeft = sizeof(aub);
    nmd.Unpack(pub, slLeft);
    // Only the type byte is consumed, and the four bytes behind it stay for the caller.
    EXPECT_EQ(slLeft, (SLONG)sizeof(aub) - 1);
  }
  EXPECT_STREQ(nmd.nmd_strExplanation, "stays");
  // A guard site reports once until it is rearmed, so two failing passes add one report.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
}

TEST(NetworkMessages, AMessageThatRunsPastItsBytesIsCorrupt) {
  // Every shorter prefix of every message: the fixed fields, counts and
  // lengths never read past the bytes given.
  for (const auto &pnm : netMakeSampleMessages()) {
    const std::vector<UBYTE> aub = Packed(*pnm);
    for (size_t ct = 1; ct < aub.size(); ct++) {
      SCOPED_TRACE(testing::Message() << pnm->nm_ulType << " cut at " << ct);
      // The copy ends exactly at the cut, so no valid bytes of the message follow it.
      std::vector<UBYTE> aubCut(aub.begin(), aub.begin() + (ptrdiff_t)ct);
      std::unique_ptr<CNetworkMessage> pnmCut(netCreateMessage(aubCut[0]));
      const UBYTE *pub = aubCut.data();
      SLONG slLeft = (SLONG)ct;
      CLogLines ll(LL_ERROR);
      // A shortened message need not fail, but one that does must use up its bytes, which leaves a
      // batch reader nothing to go on with.
      if (!pnmCut->Unpack(pub, slLeft)) {
        EXPECT_EQ(slLeft, 0);
      }
      EXPECT_GE(slLeft, 0);
      EXPECT_LE(pub, aubCut.data() + ct);
    }
  }
  // A remap list of 51 entries and voice data of 254 bytes are dropped.
  std::vector<UBYTE> aubRemap = {NMT_REMAPLIST, 51, 0};
  // All 51 entries of 8 bytes are present, so it is the count above NMRL_MAX_ENTRIES that gets the
  // list refused, not missing data.
  aubRemap.resize(3 + 51 * 8, 0);
  Unpacked(aubRemap, FALSE);
  std::vector<UBYTE> aubVoice = {NMT_VOICE_DATA, 1, 254};
  aubVoice.resize(3 + 254, 0);
  // Made directly, because the factory has no voice type of its own and would need an environment
  // for it.
  CNMVoiceData nmvd;
  const UBYTE *pub = aubVoice.data();
  SLONG slLeft = (SLONG)aubVoice.size();
  EXPECT_FALSE(nmvd.Unpack(pub, slLeft));
  EXPECT_EQ(slLeft, 0);
  EXPECT_EQ(nmvd.nmvd_ubSize, 0);
}

TEST(NetworkMessages, ABatchReaderGivesUpAtAnUnknownOrCorruptMessage) {
  std::vector<UBYTE> aub = netPackSampleBatch(netMakeSampleMessages());
  // 20 is the first number past the table. The keep-alive behind it is valid but must not be
  // reached, so the count stays at 18.
  aub.push_back(20);
  aub.push_back(NMT_KEEPALIVE);
  const UBYTE *pub = aub.data();
  SLONG slLeft = (SLONG)aub.size();
  INDEX ctRead = 0;
  CLogLines ll(LL_ERROR);
  while (CNetworkMessage *pnm = netUnpackNextMessage(pub, slLeft)) {
    ctRead++;
    // The reader hands over ownership of each message.
    delete pnm;
  }
  EXPECT_EQ(ctRead, 18);
  EXPECT_TRUE(ll.Has("Received a network message of an unknown type.\n"));
  // A handle takes four bytes and only two follow the type.
  const UBYTE aubCut[] = {NMT_DELETE_ENTITY, 1, 2};
  pub = aubCut;
  slLeft = 3;
  EXPECT_EQ(netUnpackNextMessage(pub, slLeft), nullptr);
  EXPECT_TRUE(ll.Has("Corrupted data buffer - invalid message.\n"));
}

TEST(NetworkMessages, TheFactoryMakesTheTableTypesOnly) {
  for (ULONG ulType = 0; ulType < 256; ulType++) {
    std::unique_ptr<CNetworkMessage> pnm(netCreateMessage(ulType));
    const BOOL bKnown = (ulType >= 1 && ulType <= 8) || (ulType >= 10 && ulType <= 19);
    EXPECT_EQ(pnm != nullptr, bKnown) << ulType;
    if (pnm != nullptr) {
      EXPECT_EQ(pnm->nm_ulType, ulType);
      // The type alone holds every field at its default.
      EXPECT_EQ(pnm->GetEntity().GetValue(), 0u);
    }
  }
  EXPECT_EQ(netCreateMessage(32), nullptr);
  // The type is compared whole: cut to its low byte, 0x110 would pass for a keep-alive.
  EXPECT_EQ(netCreateMessage(0x100 | NMT_KEEPALIVE), nullptr);
}

// A store-like environment that makes its own voice data.
class CVoiceEnvironment : public CGameEnvInterface {
public:
  // The types asked for, in order, including those answered with null.
  std::vector<INDEX> ve_aiAsked;
  CNetworkMessage *CreateNetworkMessage(INDEX iType) override {
    ve_aiAsked.push_back(iType);
    return iType == NMT_VOICE_DATA ? new CNMVoiceData() : nullptr;
  }
};

TEST(NetworkMessages, TheFactoryAsksTheEnvironmentForTypesOutsideItsTable) {
  CVoiceEnvironment ve;
  genvSetCurrent(&ve);
  std::unique_ptr<CNetworkMessage> pnmVoice(netCreateMessage(NMT_VOICE_DATA));
  std::unique_ptr<CNetworkMessage> pnmOther(netCreateMessage(33));
  std::unique_ptr<CNetworkMessage> pnmOwn(netCreateMessage(NMT_KEEPALIVE));
  // The environment is a local object, so it is withdrawn before an ASSERT can end the test early.
  genvSetCurrent(nullptr);
  ASSERT_NE(pnmVoice, nullptr);
  EXPECT_EQ(pnmVoice->nm_ulType, (ULONG)NMT_VOICE_DATA);
  EXPECT_EQ(pnmOther, nullptr);
  ASSERT_NE(pnmOwn, nullptr);
  // The table's own types never reach the environment.
  EXPECT_EQ(ve.ve_aiAsked, (std::vector<INDEX>{NMT_VOICE_DATA, 33}));
}

// Records what it is asked to send.
class CSendingInterface : public CNetworkInterface {
public:
  // Owns the clones, which outlive the messages they were made from.
  std::vector<std::unique_ptr<CNetworkMessage>> si_apnmSent;
  BOOL IsClient(void) const override { return FALSE; }
  BOOL IsServer(void) const override { return TRUE; }
  BOOL IsLocal(void) const override { return FALSE; }
  CDeclaredGlobal *FindMemberFunction(CDataType *, const IDENT &, ULONG) override { return nullptr; }
  void SendRemoteCall_t(CExceptionContext &, IArgumentStack &, const IDENT &, ULONG, BOOL) override {}
  void OnEntityCreated(const Handle<CEntity> &) override {}
  void OnEntityDeleted(const Handle<CEntity> &) override {}
  void AddTemplate(CEntity *) override {}
  // The message arrives as a reference the caller keeps, so only a clone can be stored.
  void Broadcast(const CNetworkMessage &nm) override { si_apnmSent.emplace_back(nm.Clone()); }
  CString si_strModule;
  CString GetModuleName(INDEX) const override { return si_strModule; }
};

TEST(NetworkMessages, ACreateMessagesDumpLooksUpModulesOnly) {
  CNMCreateEntity nmce;
  nmce.nmce_ulEntity = 0x2A;
  nmce.nmce_iTemplate = 3;
  CSendingInterface si;
  CNetworkInterface *pniBefore = netGetNetworkInterface();
  netSetNetworkInterface(&si);
  // An empty name, a climbing path, an absolute path, a path with a climb inside, and a file that
  // is no module. With each of them the dump must stop after the two header lines and the handle
  // line.
  for (const char *strModule : {"", "../../etc/passwd", "/tmp/x.module", "Bin/../x.module", "Content/A.wld"}) {
    si.si_strModule = strModule;
    CLogLines ll;
    nmce.Dump();
    const std::vector<std::string> astr = ll.Take();
    ASSERT_EQ(astr.size(), 3u) << strModule;
    EXPECT_EQ(astr[2], "  Handle: 0X2A,   TemplateID: 3\n");
  }
  netSetNetworkInterface(pniBefore);
}

TEST(NetworkMessages, QueueingHandsACloneToTheCurrentInterface) {
  CNMDisconnect nmd;
  nmd.SetExplanation("bye");
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  CNetworkInterface *pniBefore = netGetNetworkInterface();
  netSetNetworkInterface(nullptr);
  // Without a current interface nothing is sent, and two calls at the same guard site give one
  // report.
  netQueueMessage(nmd);
  netQueueMessage(nmd);
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  CSendingInterface si;
  netSetNetworkInterface(&si);
  netQueueMessage(nmd);
  netSetNetworkInterface(pniBefore);
  ASSERT_EQ(si.si_apnmSent.size(), 1u);
  EXPECT_NE(si.si_apnmSent[0].get(), &nmd);
  EXPECT_STREQ(static_cast<CNMDisconnect &>(*si.si_apnmSent[0]).nmd_strExplanation, "bye");
}

TEST(NetworkMessages, EntityUpdatesTakeTheWritersBytesUpToTheLimit) {
  CNetUpdateWriter &nuw = netGetUpdateWriter();
  CNMUpdateEntity nmue;
  nuw.Reset();
  // With nothing written since Reset there is no update to send, and the result is FALSE.
  EXPECT_FALSE(nmue.SetFromEntityUpdate(Handle<CEntity>::FromValue(7)));
  EXPECT_TRUE(nmue.nmue_aubUpdate.empty());
  // The header's 3 bits and 2037 more fill 255 bytes.
  nuw.Reset();
  // 254 * 8 + 5 = 2037 bits, and with the 3 header bits 2040, which is 255 bytes exactly.
  for (INDEX i = 0; i < 254; i++) nuw.WriteBits((ULONG)i, 8);
  nuw.WriteBits(0x1F, 5);
  EXPECT_TRUE(nmue.SetFromEntityUpdate(Handle<CEntity>::FromValue(7)));
  EXPECT_EQ(nmue.GetEntity().GetValue(), 7u);
  ASSERT_EQ(nmue.nmue_aubUpdate.size(), 255u);
  EXPECT_EQ(nmue.nmue_aubUpdate[0] & 7, 0);
  // The type, a four-byte handle and one length byte come before the 255 bytes. A single length
  // byte cannot express more than 255.
  EXPECT_EQ(Packed(nmue).size(), 261u);
  // The writer still holds the earlier bits, so this one makes 2041 and opens byte 256.
  nuw.WriteBits(1, 1);
  CLogLines ll(LL_ERROR);
  EXPECT_FALSE(nmue.SetFromEntityUpdate(Handle<CEntity>()));
  EXPECT_TRUE(ll.HasSubstring("too large (size: 256, max: 255).\n")) << (ll.Lines().empty() ? "" : ll.Lines()[0]);
  EXPECT_TRUE(ll.HasPrefix("NMUpdateEntity data for entity NULL"));
  // A refused update also drops the 255 bytes the message held from the call before.
  EXPECT_TRUE(nmue.nmue_aubUpdate.empty());
  // The writer is shared, so its bits would otherwise run into the next user's update.
  nuw.Reset();
}

TEST(NetworkMessages, VoiceDataHoldsUpTo253Bytes) {
  CNMVoiceData nmvd;
  std::vector<UBYTE> aubVoice(254, 0x42);
  nmvd.SetVoiceData(2, 253, aubVoice.data());
  const std::vector<UBYTE> aub = Packed(nmvd);
  // Type, player and size take one byte each, and the 253 voice bytes bring the total to 256.
  EXPECT_EQ(aub.size(), 256u);
  EXPECT_EQ(Hex(std::vector<UBYTE>(aub.begin(), aub.begin() + 3)), "24 02 FD");
  dbgRearmCodeGuardSites();
  const INDEX ctReports = dbgGetCodeGuardReportCount();
  nmvd.SetVoiceData(3, 254, aubVoice.data());
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctReports + 1);
  // The refused call changes nothing: player 2 and size 253 remain from the first one.
  EXPECT_EQ(nmvd.nmvd_iPlayer, 2);
  EXPECT_EQ(nmvd.nmvd_ubSize, 253);
  CNMVoiceData nmvdBack;
  const UBYTE *pub = aub.data();
  SLONG slLeft = (SLONG)aub.size();
  EXPECT_TRUE(nmvdBack.Unpack(pub, slLeft));
  EXPECT_EQ(DumpLines(nmvdBack), (std::vector<std::string>{"Network message type: Steam Voice Data\n",
                                                            "  Batch general sequence: -1     Batch reliable sequence: -1\n",
                                                            "  Voice data size: 253\n"}));
}

TEST(NetworkMessages, StorePlatformMessagesHaveTheirLayoutsAndHeaders) {
  CNMPlayerAdd nmpa;
  nmpa.Set(4, 0x0102030405060708ULL);
  // Type 20 in hex, the player in one byte, then the 64-bit identifier with its lowest byte first.
  EXPECT_EQ(Hex(Packed(nmpa)), "20 04 08 07 06 05 04 03 02 01");
  EXPECT_EQ(DumpLines(nmpa), (std::vector<std::string>{"Network message type: Steam Add Player\n",
                                                        "  Batch general sequence: -1     Batch reliable sequence: -1\n",
                                                        "  Player ID: 4\n"}));
  CNMPlayerRemove nmpr;
  EXPECT_EQ(Packed(nmpr).size(), 10u);
  EXPECT_EQ(DumpLines(nmpr)[0], "Network message type: Steam Remove Player\n");
  CNMVoiceMute nmvm;
  nmvm.SetUsers(1, 2);
  // The type byte and two 64-bit identifiers: 1 + 8 + 8.
  EXPECT_EQ(Packed(nmvm).size(), 17u);
  EXPECT_EQ(DumpLines(nmvm)[0], "Network message type: Steam Mute Player\n");
  CNMVoiceUnmute nmvu;
  EXPECT_EQ(DumpLines(nmvu)[0], "Network message type: Steam Unmute Player\n");
  CNMUsingVoice nmuv;
  nmuv.Set(-1, 9, TRUE);
  const std::vector<UBYTE> aub = Packed(nmuv);
  EXPECT_EQ(aub.size(), 17u);
  CNMUsingVoice nmuvBack;
  const UBYTE *pub = aub.data();
  SLONG slLeft = (SLONG)aub.size();
  EXPECT_TRUE(nmuvBack.Unpack(pub, slLeft));
  // Here a player of -1 survives the wire, unlike the client index of a connect response.
  EXPECT_EQ(nmuvBack.nmuv_iPlayer, -1);
  EXPECT_TRUE(nmuvBack.nmuv_bUsingVoice);
  EXPECT_EQ(DumpLines(nmuvBack)[0], "Network message type: Steam Using Voice\n");
}

}  // namespace
