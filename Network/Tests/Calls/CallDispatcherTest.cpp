// Remote calls through the dispatcher against a stand-in network: how each
// argument type travels, which side sends and runs a call, and what a
// received call with bad bytes does.

#include "Network/Tests/Calls/CallTestEntityBlock.h"
#include "Network/Calls/CallDispatcher.h"
#include "Network/Messages/RemoteCallMessages.h"
#include "Network/Transport/NetArguments.h"
#include "Engine/Files/Resources/Resource.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Files/Resources/ResourceFile.h"
#include "Macro/Calls/ResourceReference.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Base/Text/StringFunctions.h"
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>

namespace {

class RemoteCalls : public ::testing::Test {
protected:
  CCallTestNetwork rc_ctn;
  CCallTestEntity *rc_pen = nullptr;
  CCallTestEntity *rc_penOther = nullptr;
  CNetworkInterface *rc_pniSaved = nullptr;

  void SetUp() override {
    cteDeclare();
    rc_pen = cteNewEntity();
    rc_penOther = cteNewEntity();
    rc_ctn.ctn_apenKnown = {rc_pen, rc_penOther};
    rc_pniSaved = netGetNetworkInterface();
    netSetNetworkInterface(&rc_ctn);
    // One test counts code guard reports, so a guard that tripped in an earlier test must be able
    // to report again.
    dbgRearmCodeGuardSites();
  }
  void TearDown() override {
    // The global interface points at rc_ctn, a member of this fixture, so it is put back before
    // the fixture is destroyed.
    netSetNetworkInterface(rc_pniSaved);
    CNetFunctionCaller &nfc = netGetFunctionCaller();
    // The function caller is shared by the whole process: a mark or sender left by a test that
    // stopped early would change how the next test's calls are treated.
    nfc.nfc_bExecutingReceivedCall = FALSE;
    nfc.nfc_iSenderClient = -1;
    cteDeleteEntity(rc_pen);
    cteDeleteEntity(rc_penOther);
  }
  // Sends the function of the entity with the arguments on the stack; the
  // error text, empty when none.
  std::string Send(const char *strFunction, CGenericArgStack &as) {
    // A fresh context for each call, so an error of one call cannot show up in the text of the
    // next.
    CExceptionContext ec;
    netGetCallDispatcher().SendNamedCall_t(ec, as, IDENT(strFunction));
    return ec.GetText();
  }
  // The target goes onto the stack first; the arguments are pushed after it in the order the
  // function declares them. Returns the same stack, so that the first push can be chained.
  CGenericArgStack &Begin(CGenericArgStack &as) {
    as.PushHandle(CMetaHandle(rc_pen, mdTypeOf<CCallTestEntity>()));
    return as;
  }
  // Runs the call's bytes on the target as if received; the error text.
  std::string Invoke(const char *strFunction, const std::vector<UBYTE> &aub, ULONG ulTarget = 0) {
    // 0 stands for rc_pen. Other values let a test name a target that is no entity.
    if (ulTarget == 0) ulTarget = rc_pen->GetHandle().GetValue();
    const INDEX iFunction = CCallDispatcher::FindFunctionIndex(mdTypeOf<CCallTestEntity>(), IDENT(strFunction));
    // Not fatal: an unknown name is reported here with its text, and the call below still goes on
    // with the negative index.
    EXPECT_GE(iFunction, 0) << strFunction;
    CExceptionContext ec;
    // The bytes go in as a begin and an end pointer; for a call without arguments the two are
    // equal.
    netGetCallDispatcher().InvokeRemoteCall_t(ec, FALSE, ulTarget, iFunction, aub.data(), aub.data() + aub.size());
    return ec.GetText();
  }
};

TEST_F(RemoteCalls, ACallWithoutArgumentsIsTwelveBytesAndRunsWithOnlyItsTarget) {
  rc_ctn.ctn_eRole = CTR_SERVER;
  CGenericArgStack as;
  EXPECT_EQ(Send("Ping", Begin(as)), "");
  ASSERT_EQ(rc_ctn.ctn_apnmSent.size(), 1u);
  const CNetworkMessage &nm = *rc_ctn.ctn_apnmSent[0];
  EXPECT_EQ(nm.nm_ulType, (ULONG)NMT_RELIABLE_RPC);  // the function is reliable
  // With no arguments this is the fixed cost of a call: the message with five argument bytes in
  // the next test packs to 12 + 5 = 17.
  EXPECT_EQ(nm.GetPackedSize(), 12);
  const CNMReliableRPC &nmr = static_cast<const CNMReliableRPC &>(nm);
  EXPECT_FALSE(nmr.nmrc_bScriptCall);
  EXPECT_EQ(nmr.nmrc_ulTarget, rc_pen->GetHandle().GetValue());
  // The message carries the function as an index, not by name, so both sides must find the same
  // index for it.
  EXPECT_EQ(nmr.nmrc_iFunction, CCallDispatcher::FindFunctionIndex(mdTypeOf<CCallTestEntity>(), IDENT("Ping")));

  rc_ctn.ctn_eRole = CTR_CLIENT;
  EXPECT_EQ(Invoke("Ping", nmr.nmrc_aubArguments), "");
  EXPECT_EQ(rc_pen->cte_ctPings, 1);

  // Decoded onto a stack, nothing follows the target.
  CGenericArgStack asReceived;
  // On the receiving side the target is a pointer to the entity, where the sender pushed a handle.
  asReceived.PushPointer(CMetaPointer(mdTypeOf<CCallTestEntity>(), rc_pen));
  CExceptionContext ec;
  CDataType_Function *pdtf = vmGetFunctionType(mdFindGlobal("CCallTestEntity::Ping"));
  // No bytes and a null pointer must be accepted here, because Ping declares no arguments to read.
  CCallDispatcher::DecodeArguments_t(ec, pdtf, "CCallTestEntity::Ping", asReceived, 0, nullptr);
  EXPECT_FALSE(ec.HasException());
  EXPECT_EQ(asReceived.gas_avnt.Count(), 1);
}

TEST_F(RemoteCalls, ArgumentsTravelLastFirstInTheirDeclaredWidths) {
  rc_ctn.ctn_eRole = CTR_SERVER;
  CGenericArgStack asAim;
  // Four different bytes make the byte order visible: 0x01020304 travels as 04 03 02 01.
  Begin(asAim).PushINDEX(0x01020304);
  asAim.PushFLOAT(1.0f);
  EXPECT_EQ(Send("Aim", asAim), "");
  CGenericArgStack asSay;
  Begin(asSay).PushString("abc");
  EXPECT_EQ(Send("Say", asSay), "");
  ASSERT_EQ(rc_ctn.ctn_apnmSent.size(), 2u);
  EXPECT_EQ(rc_ctn.ctn_apnmSent[0]->nm_ulType, (ULONG)NMT_UNRELIABLE_RPC);
  // The float (1.0f is 3F800000) first, then the index.
  EXPECT_EQ(cteArguments(*rc_ctn.ctn_apnmSent[0]),
            (std::vector<UBYTE>{0x00, 0x00, 0x80, 0x3F, 0x04, 0x03, 0x02, 0x01}));
  // A text travels as a two-byte length, low byte first, and its characters without a closing
  // zero: 3 gives 03 00, then 61 62 63.
  EXPECT_EQ(cteArguments(*rc_ctn.ctn_apnmSent[1]), (std::vector<UBYTE>{0x03, 0x00, 0x61, 0x62, 0x63}));
  EXPECT_EQ(rc_ctn.ctn_apnmSent[1]->GetPackedSize(), 12 + 5);

  rc_ctn.ctn_eRole = CTR_CLIENT;
  EXPECT_EQ(Invoke("Aim", cteArguments(*rc_ctn.ctn_apnmSent[0])), "");
  // The bytes came last argument first, yet each value must land in its own parameter again.
  EXPECT_EQ(rc_pen->cte_iAimTarget, 0x01020304);
  EXPECT_EQ(rc_pen->cte_fAimAngle, 1.0f);
  EXPECT_EQ(Invoke("Say", cteArguments(*rc_ctn.ctn_apnmSent[1])), "");
  EXPECT_EQ(rc_pen->cte_strSaid, "abc");
}

TEST_F(RemoteCalls, EverySupportedTypeComesBackAsItWasSent) {
  rc_ctn.ctn_eRole = CTR_SERVER;
  const Quaternion q{0.5f, -0.25f, 0.125f, 0.75f};
  const QuatVect qv(Quaternion{0.0f, 1.0f, 0.0f, 0.0f}, Vector3f(7.0f, 8.0f, 9.0f));
  CGenericArgStack as;
  // The whole numbers are all pushed as INDEX, whatever width the function declares; the declared
  // type decides the bytes sent. The values show a wrong width or sign: 65000 read as a signed
  // 16-bit number would be -536, and 200 as a signed byte -56.
  Begin(as).PushINDEX(-5);
  as.PushINDEX((INDEX)0xFFFFFFF0u);
  as.PushINDEX(1);
  as.PushINDEX(-300);
  as.PushINDEX(65000);
  as.PushINDEX(-100);
  as.PushINDEX(200);
  as.PushFLOAT(-2.5f);
  as.PushCString(CString("CallTestIdentifier"));
  as.PushString("text");
  as.PushVector3f(Vector3f(1.0f, 2.0f, 3.0f));
  as.PushQuaternion(q);
  as.PushQuatVect(qv);
  as.PushHandle(CMetaHandle(rc_penOther, mdTypeOf<CCallTestEntity>()));
  // PushTyped takes the address of the value, so the enumeration needs a variable of its own.
  const ECallTestMode eMode = CTM_SEVEN;
  as.PushTyped(mdTypeOf<ECallTestMode>(), &eMode);
  ASSERT_EQ(Send("Every", as), "");
  ASSERT_EQ(rc_ctn.ctn_apnmSent.size(), 1u);
  // 4 x 3 + 2 x 2 + 1 x 2 + 4 + 4 + (2 + 4) + 12 + 16 + 28 + 4 + 4.
  EXPECT_EQ(cteArguments(*rc_ctn.ctn_apnmSent[0]).size(), 96u);

  rc_ctn.ctn_eRole = CTR_CLIENT;
  // A client translates each received handle from the server's value to its own. Both sides share
  // one process here, so the entity maps to itself; without the entry the call would be refused.
  rc_ctn.ctn_mapServerToLocal = {{rc_penOther->GetHandle().GetValue(), rc_penOther->GetHandle().GetValue()}};
  ASSERT_EQ(Invoke("Every", cteArguments(*rc_ctn.ctn_apnmSent[0])), "");
  const SCallTestValues &ctv = rc_pen->cte_ctvEvery;
  EXPECT_EQ(ctv.ctv_sl, -5);
  EXPECT_EQ(ctv.ctv_ul, 0xFFFFFFF0u);
  EXPECT_TRUE(ctv.ctv_b);
  EXPECT_EQ(ctv.ctv_sw, -300);
  EXPECT_EQ(ctv.ctv_uw, 65000);
  EXPECT_EQ(ctv.ctv_sb, -100);
  EXPECT_EQ(ctv.ctv_ub, 200);
  EXPECT_EQ(ctv.ctv_f, -2.5f);
  EXPECT_STREQ(ctv.ctv_id.GetName(), "CallTestIdentifier");
  EXPECT_EQ(ctv.ctv_str, "text");
  EXPECT_EQ(ctv.ctv_v, Vector3f(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(ctv.ctv_q.x, q.x);
  EXPECT_EQ(ctv.ctv_q.w, q.w);
  EXPECT_EQ(ctv.ctv_qv, qv);
  // The handle must lead to the entity itself, which is why a second entity is sent rather than
  // the target.
  EXPECT_EQ(ctv.ctv_hen.Get(), rc_penOther);
  EXPECT_EQ(ctv.ctv_eMode, CTM_SEVEN);
}

TEST_F(RemoteCalls, AClientNamesTheServersEntitiesAndNothingElse) {
  rc_ctn.ctn_eRole = CTR_CLIENT;
  const ULONG ulLocal = rc_pen->GetHandle().GetValue();
  CGenericArgStack as;
  CLogLines ll;
  // The map from local to server handles is still empty, so the target has no name the server
  // would know, and the call fails before a message is made.
  EXPECT_EQ(Send("Ping", Begin(as)), "RPC call on client only entity.");
  EXPECT_TRUE(rc_ctn.ctn_apnmSent.empty());

  // With the server's handle the call goes, under that handle.
  rc_ctn.ctn_mapLocalToServer = {{ulLocal, 0x01000077}};
  CGenericArgStack asKnown;
  EXPECT_EQ(Send("Ping", Begin(asKnown)), "");
  ASSERT_EQ(rc_ctn.ctn_apnmSent.size(), 1u);
  // The message holds the server's value from the map, not the local handle that was pushed.
  EXPECT_EQ(rc_ctn.ctn_apnmSent[0]->GetEntity().GetValue(), 0x01000077u);

  // A handle argument the server does not know cannot travel.
  CGenericArgStack asHandle;
  // The handle is the fourteenth argument of Every, so thirteen zeros fill the places before it.
  // Arguments travel last first, and the failure comes at the handle, whatever types the zeros
  // stand in for.
  Begin(asHandle).PushINDEX(0);
  for (INDEX i = 0; i < 12; i++) asHandle.PushINDEX(0);
  asHandle.PushHandle(CMetaHandle(rc_penOther, mdTypeOf<CCallTestEntity>()));
  const std::string strError = Send("Every", asHandle);
  EXPECT_EQ(strError, std::string(CString::PrintF("RPC send failed: handle could not be remapped (%1 - %2).",
                                                  fmtOption(rc_penOther->GetHandle().GetValue(), "#08X"),
                                                  "CCallTestEntity::Every")));
  // Still the one message of the Ping above: a call that fails on an argument leaves nothing half
  // sent.
  EXPECT_EQ(rc_ctn.ctn_apnmSent.size(), 1u);
}

TEST_F(RemoteCalls, AnArgumentOfAnotherTypeCannotBeSent) {
  rc_ctn.ctn_eRole = CTR_SERVER;
  CGenericArgStack as;
  // The value pushed is a FLOAT, but the error names DOUBLE: the type the function declares is
  // what gets judged.
  Begin(as).PushFLOAT(1.0f);
  EXPECT_EQ(Send("Precise", as), "Cannot pass argument of type DOUBLE as  a part of a RPC call to CCallTestEntity::Precise.");
  EXPECT_TRUE(rc_ctn.ctn_apnmSent.empty());
  // Nor received.
  EXPECT_EQ(Invoke("Precise", {0, 0, 0, 0, 0, 0, 0, 0}),
            "Cannot receive argument of type DOUBLE as a part of a RPC call to CCallTestEntity::Precise.");
  // The eight bytes given would fill a DOUBLE, so it was the type that was refused and not the
  // length, and the function did not run.
  EXPECT_EQ(rc_pen->cte_ctPrecise, 0);
}

// The network function caller's table, with the dispatcher doing the sends.
TEST_F(RemoteCalls, TheCallersFlagsDecideWhatTravelsAndTheMarkIsUsedUp) {
  CNetFunctionCaller &nfc = netGetFunctionCaller();
  // The caller and the dispatcher are one object seen through two types, so the fields set through
  // nfc are those the dispatcher works with.
  EXPECT_EQ(static_cast<void *>(&nfc), static_cast<void *>(&netGetCallDispatcher()));
  EXPECT_EQ(static_cast<void *>(&nfc), static_cast<void *>(&nfc.nfc_bExecutingReceivedCall));  // the first field
  rc_ctn.ctn_eRole = CTR_CLIENT;
  rc_ctn.ctn_mapLocalToServer = {{rc_pen->GetHandle().GetValue(), 0x01000077}};
  // Makes one call with the received mark set or clear and returns whether the function is to run
  // on this side. The two checks hold for every combination: the mark is used up by the call, so a
  // later call is not taken for a received one.
  auto Call = [&](const char *strFunction, BOOL bMark) {
    CGenericArgStack as;
    Begin(as);
    nfc.nfc_bExecutingReceivedCall = bMark;
    CExceptionContext ec;
    const BOOL bHere = nfc.Call_t(ec, as, IDENT(strFunction), 0);
    EXPECT_FALSE(nfc.nfc_bExecutingReceivedCall) << strFunction;
    EXPECT_EQ(nfc.nfc_iSenderClient, -1) << strFunction;
    return bHere;
  };
  EXPECT_TRUE(Call("Ping", FALSE));  // 0x400 alone: sent, and runs here too
  EXPECT_EQ(rc_ctn.ctn_apnmSent.size(), 1u);
  EXPECT_FALSE(Call("Broadcast", FALSE));  // 0x400 and 0x1000: only what the server sent
  // The mark tells that the call came from the server, which lets the client run what it refused
  // to run just above. Nothing is sent back, as the count below shows.
  EXPECT_TRUE(Call("Broadcast", TRUE));
  EXPECT_TRUE(Call("Local", FALSE));
  // Still only the Ping: neither the two Broadcast calls nor Local added a message.
  EXPECT_EQ(rc_ctn.ctn_apnmSent.size(), 1u);

  // On the server the broadcast runs and goes to the clients.
  rc_ctn.ctn_eRole = CTR_SERVER;
  EXPECT_TRUE(Call("Broadcast", FALSE));
  ASSERT_EQ(rc_ctn.ctn_apnmSent.size(), 2u);
  // The server names the entity by its own handle; the client's map, still filled from above, is
  // not applied.
  EXPECT_EQ(rc_ctn.ctn_apnmSent[1]->GetEntity().GetValue(), rc_pen->GetHandle().GetValue());
}

TEST_F(RemoteCalls, TheServerRefusesACallThatOnlyItMaySend) {
  rc_ctn.ctn_eRole = CTR_SERVER;
  // Broadcast may travel, but only from server to client, so a server that receives it answers as
  // it does for Local, which does not travel at all.
  EXPECT_EQ(Invoke("Broadcast", {}), "RPC call attempted on a non-RPC function CCallTestEntity::Broadcast.");
  EXPECT_EQ(Invoke("Local", {}), "RPC call attempted on a non-RPC function CCallTestEntity::Local.");
  // The refusal comes before the call: the counter has not moved.
  EXPECT_EQ(rc_pen->cte_ctBroadcasts, 0);
  // A client runs what the server sends.
  rc_ctn.ctn_eRole = CTR_CLIENT;
  EXPECT_EQ(Invoke("Broadcast", {}), "");
  EXPECT_EQ(rc_pen->cte_ctBroadcasts, 1);
}

TEST_F(RemoteCalls, ReceivedBytesAreCheckedBeforeTheFunctionRuns) {
  rc_ctn.ctn_eRole = CTR_SERVER;
  const std::string strShort =
    "RPC execution failed: function has arguments, and no argument values were supplied (CCallTestEntity::Aim).";
  // Aim needs eight bytes, four for the float and four for the index. The cases supply 0, 4 and 7,
  // so the last two fail after a complete float was already there.
  struct SCase {
    const char *strCase;
    std::vector<UBYTE> aub;
  } acs[] = {
    {"none", {}},
    {"the float only", {0x00, 0x00, 0x80, 0x3F}},
    {"one byte short", {0x00, 0x00, 0x80, 0x3F, 0x04, 0x03, 0x02}},
  };
  for (const SCase &cs : acs) {
    EXPECT_EQ(Invoke("Aim", cs.aub), strShort) << cs.strCase;
  }
  // A float that could be read is no reason to run the function with the index missing.
  EXPECT_EQ(rc_pen->cte_iAimTarget, 0);
  // A string's length past the bytes.
  EXPECT_EQ(Invoke("Say", {0x04, 0x00, 0x61, 0x62, 0x63}),
            "RPC execution failed: function has arguments, and no argument values were supplied (CCallTestEntity::Say).");
  // The length said 4 and only 3 characters followed, so the text was not cut to fit but the whole
  // call refused.
  EXPECT_EQ(rc_pen->cte_strSaid, "");
  // Bytes beyond the arguments are not read.
  EXPECT_EQ(Invoke("Say", {0x01, 0x00, 0x61, 0xEE, 0xEE}), "");
  // Length 1 takes the one character 61; the two bytes EE after it are left over and cause no
  // error.
  EXPECT_EQ(rc_pen->cte_strSaid, "a");

  // A target that is no entity of this machine runs nothing.
  EXPECT_EQ(Invoke("Ping", {}, 0x7FFFFFF0), "");
  // The network object has a valid handle but is no entity. It is passed over as quietly as the
  // handle above: no error text, and no function run.
  EXPECT_EQ(Invoke("Ping", {}, rc_ctn.GetHandleValue()), "");
  EXPECT_EQ(rc_pen->cte_ctPings, 0);
}

TEST_F(RemoteCalls, AReceivedHandleMustNameAKnownEntity) {
  rc_ctn.ctn_eRole = CTR_CLIENT;
  // Zeros read as zero numbers and empty texts. With an empty text Every takes 96 - 4 = 92 bytes,
  // so 100 are enough and only the handle can fail.
  std::vector<UBYTE> aub(100, 0);
  // The handle is the last argument but one: it travels second, after the
  // enumeration.
  const ULONG ulServer = 0x01000099;
  // The enumeration fills bytes 0 to 3, so the handle starts at 4, low byte first: 0x01000099
  // becomes 99 00 00 01.
  for (INDEX i = 0; i < 4; i++) aub[4 + i] = (UBYTE)(ulServer >> (8 * i));
  // CString at its place needs a valid length: the text is empty.
  CLogLines ll;
  const std::string strFailed = "RPC execution failed: handle could not be remapped (CCallTestEntity::Every).";
  EXPECT_EQ(Invoke("Every", aub), strFailed);
  // Mapped to an object that is no entity of this machine, the same.
  rc_ctn.ctn_mapServerToLocal = {{ulServer, rc_ctn.GetHandleValue()}};
  EXPECT_EQ(Invoke("Every", aub), strFailed);
  // Neither refused call reached the function, although every other argument could be read.
  EXPECT_FALSE(rc_pen->cte_ctvEvery.ctv_bCalled);
  // A null handle is pushed as none.
  for (INDEX i = 0; i < 4; i++) aub[4 + i] = 0;
  EXPECT_EQ(Invoke("Every", aub), "");
  EXPECT_TRUE(rc_pen->cte_ctvEvery.ctv_bCalled);
  // A null handle needs no entry in the map; the function runs and receives no entity.
  EXPECT_EQ(rc_pen->cte_ctvEvery.ctv_hen.Get(), nullptr);
}

TEST_F(RemoteCalls, ResourcesTravelByTheirReferenceText) {
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  prf->SetName("Content/CallTest/Notes.rsc");
  CTextResource *ptr = new (mdTypeOf<CTextResource>()) CTextResource;
  prf->AddResource(1, "First", ptr);
  EXPECT_EQ(macGetResourceReference(ptr), "Content/CallTest/Notes.rsc|First");
  rc_ctn.ctn_eRole = CTR_SERVER;
  {
    // The inner scope ends the stack before the file and its resource are deleted below.
    CGenericArgStack as;
    Begin(as).PushResource(ptr);
    ASSERT_EQ(Send("Read", as), "");
  }
  // The message must not depend on the resource still existing: what was sent is only a hash of
  // its reference text.
  obDeleteObject(prf);
  ASSERT_EQ(rc_ctn.ctn_apnmSent.size(), 1u);
  const ULONG ulHash = strHash("Content/CallTest/Notes.rsc|First");
  EXPECT_EQ(cteArguments(*rc_ctn.ctn_apnmSent[0]),
            (std::vector<UBYTE>{(UBYTE)ulHash, (UBYTE)(ulHash >> 8), (UBYTE)(ulHash >> 16), (UBYTE)(ulHash >> 24)}));
  // Sending also made the text known under its hash, so this process can turn the hash back into
  // the reference.
  EXPECT_EQ(pakUnpackStringFromHash(ulHash), "Content/CallTest/Notes.rsc|First");

  // No resource: the empty text's hash, and the guard once; it arrives as
  // none.
  const INDEX ctGuards = dbgGetCodeGuardReportCount();
  CGenericArgStack asNone;
  Begin(asNone).PushResource(nullptr);
  ASSERT_EQ(Send("Read", asNone), "");
  // Sending no resource is allowed but reported, once, and the call still goes out.
  EXPECT_EQ(dbgGetCodeGuardReportCount(), ctGuards + 1);
  EXPECT_EQ(cteArguments(*rc_ctn.ctn_apnmSent[1]), (std::vector<UBYTE>{0, 0, 0, 0}));
  rc_ctn.ctn_eRole = CTR_CLIENT;
  EXPECT_EQ(Invoke("Read", {0, 0, 0, 0}), "");
  EXPECT_EQ(rc_pen->cte_presRead.Get(), nullptr);

  // A peer names only content.
  for (const char *strName : {"/etc/passwd", "Content/../x.txt", "Temp:/x.txt", "$HOME/x.txt|Name"}) {
    // Packing the text first makes its hash resolvable, so the refusal is due to the path and not
    // to an unknown hash.
    const ULONG ul = pakPackStringToHash(strName);
    EXPECT_EQ(Invoke("Read", {(UBYTE)ul, (UBYTE)(ul >> 8), (UBYTE)(ul >> 16), (UBYTE)(ul >> 24)}),
              "Cannot receive argument of type Ptr<CTextResource> as a part of a RPC call to CCallTestEntity::Read.")
      << strName;
  }
}

// A level's file holds its world as the default resource, some resources by
// name and others by their ID alone (as a level's own message data): each
// reaches the client as the very resource the server sent.
TEST_F(RemoteCalls, EveryResourceOfALevelFileArrivesAsItself) {
  CResourceFile *prf = new (mdTypeOf<CResourceFile>()) CResourceFile;
  prf->SetName("Content/CallTest/KeptByID.wld");
  prf->rf_iCredentials = 3;
  CTextResource *ptrDefault = new (mdTypeOf<CTextResource>()) CTextResource;
  CTextResource *ptrNamed = new (mdTypeOf<CTextResource>()) CTextResource;
  CTextResource *ptrByID = new (mdTypeOf<CTextResource>()) CTextResource;
  // With -1 the file chooses the ID itself. The first resource assigned this way becomes the
  // file's default, as the check below requires, so the order of these three steps matters.
  prf->AssignResourceID(ptrDefault, -1);
  prf->AddResource(5, "Named", ptrNamed);
  prf->AssignResourceID(ptrByID, -1);
  ASSERT_EQ(ptrDefault->rs_iID, prf->rf_iDefaultID);
  ASSERT_TRUE(ptrByID->GetName().IsEmpty());
  ptrByID->tr_str = "Switches answer the use key.";
  // The resource has no name, so its reference gives the ID after a hash sign: with ID 6 it would
  // end in "|#6".
  const CString strByID = CString::PrintF("Content/CallTest/KeptByID.wld|#%1", ptrByID->rs_iID);
  const struct {
    CTextResource *ptr;
    const char *strReference;
  } acase[] = {
    {ptrDefault, "Content/CallTest/KeptByID.wld"},
    {ptrNamed, "Content/CallTest/KeptByID.wld|Named"},
    {ptrByID, strByID.ConstData()},
  };
  // Collects warnings and errors from here on; the check after the loop wants none from any of the
  // three round trips.
  CLogLines ll(LL_WARNING | LL_ERROR);
  for (const auto &c : acase) {
    SCOPED_TRACE(c.strReference);
    const std::string strReference = c.strReference;
    EXPECT_EQ(macGetResourceReference(c.ptr), strReference.c_str());
    rc_ctn.ctn_eRole = CTR_SERVER;
    // Emptied for each case, so that element 0 is the message of this case.
    rc_ctn.ctn_apnmSent.clear();
    CGenericArgStack as;
    Begin(as).PushResource(c.ptr);
    ASSERT_EQ(Send("Read", as), "");
    ASSERT_EQ(rc_ctn.ctn_apnmSent.size(), 1u);
    rc_ctn.ctn_eRole = CTR_CLIENT;
    // Cleared so that the resource of the case before cannot pass for this one's result.
    rc_pen->cte_presRead = nullptr;
    EXPECT_EQ(Invoke("Read", cteArguments(*rc_ctn.ctn_apnmSent[0])), "");
    // Compares pointers: the client must get the same object, not another with equal content.
    EXPECT_EQ(rc_pen->cte_presRead.Get(), c.ptr);
  }
  // The last case was the resource known by ID only, so its text is the one to be found here.
  EXPECT_STREQ(rc_pen->cte_presRead->tr_str.ConstData(), "Switches answer the use key.");
  EXPECT_EQ(ll.Lines(), std::vector<std::string>{});
  // The entity must let go of the resource before its file is deleted at the end of the test.
  rc_pen->cte_presRead = nullptr;
  rc_ctn.ctn_apnmSent.clear();

  // An ID names only within content too.
  for (const char *strName : {"/etc/passwd|#2", "Content/../x.wld|#2", "Temp:/x.wld|#2"}) {
    const ULONG ul = pakPackStringToHash(strName);
    EXPECT_EQ(Invoke("Read", {(UBYTE)ul, (UBYTE)(ul >> 8), (UBYTE)(ul >> 16), (UBYTE)(ul >> 24)}),
              "Cannot receive argument of type Ptr<CTextResource> as a part of a RPC call to CCallTestEntity::Read.")
      << strName;
  }
  obDeleteObject(prf);
}

// Only "#" and decimal digits name an ID; anything else is a name.
TEST_F(RemoteCalls, OnlyAHashAndDigitsNameAnID) {
  const struct {
    const char *strResource;
    INDEX iID;
  } acase[] = {
    {"#7", 7}, {"#0", 0}, {"#123456", 123456}, {"", -1}, {"#", -1}, {"Name", -1}, {"7", -1},
    {"#7a", -1}, {"#-1", -1}, {"# 7", -1}, {"#99999999999999999999", -1},
  };
  // -1 means that the text is to be taken as a name. The twenty nines are all digits but exceed
  // the range of an INDEX, and must give -1 rather than a wrapped number.
  for (const auto &c : acase) EXPECT_EQ(macReferencedResourceID(c.strResource), c.iID) << c.strResource;
}

TEST_F(RemoteCalls, AnUnknownHashGivesTheEmptyText) {
  CLogLines ll;
  const ULONG ulUnknown = 0x7E57AB1Eu;
  // The test proves something only while no text in this process has that hash, so this is checked
  // first.
  ASSERT_TRUE(IDENT::FromHash(ulUnknown).IsEmpty());
  EXPECT_EQ(pakUnpackStringFromHash(ulUnknown), "");
  EXPECT_TRUE(ll.Has(std::string(CString::PrintF("pakUnpackStringFromHash: Cannot resolve hash %1 into a string.\n", ulUnknown))));
  EXPECT_EQ(pakUnpackStringFromHash(0), "");
  // Packing records the text, which is what makes the same lookup succeed where the unknown hash
  // failed.
  EXPECT_EQ(pakUnpackStringFromHash(pakPackStringToHash("CallTestIdentifier")), "CallTestIdentifier");
}

TEST_F(RemoteCalls, NothingIsSentWhileADemoPlays) {
  rc_ctn.ctn_eRole = CTR_SERVER;
  rc_ctn.ctn_bPlayingDemo = TRUE;
  CGenericArgStack as;
  // The same call as the server's in the first test, which sent one message. During a demo it is
  // dropped without an error, so the code that makes the call need not ask whether one plays.
  EXPECT_EQ(Send("Ping", Begin(as)), "");
  EXPECT_TRUE(rc_ctn.ctn_apnmSent.empty());
}

}  // namespace
