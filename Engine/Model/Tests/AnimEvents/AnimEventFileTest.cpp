// Animation events written and read back: members, descriptions and the
// first-loop rule of files written before format 9.
#include "Engine/Model/Tests/AnimEvents/AnimEventTestSupport.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Base/Tests/LogLines.h"
#include <utility>

namespace {

// An event kind of the test's own, stored after the base members.
class CAetFileEvent : public CAnimEvent {
public:
  // Set to "Opened" in the file test and to "Knock" in the naming test. It is listed in the type's
  // declared members below, which is how it gets into the file and back.
  IDENT afe_idWhat;
  // The holder keeps its events as CAnimEvent pointers, so this override is what tells the kind
  // apart from a plain event.
  CDataType *mdGetDataType(void) const override { return mdTypeOf<CAetFileEvent>(); }
  // The base class's mdGetName answers with this text, so an event whose afe_idWhat is "Knock" is
  // named "Does Knock".
  CString GetDescription(void) override { return CString::PrintF("Does %1", afe_idWhat.GetName()); }
};

constexpr SDeclMember _admAetFileEvent[] = {MD_MEMBER(CAetFileEvent, afe_idWhat, "IDENT")};
// The base is given by name, and the member list holds what the kind adds to it. ae_fFrame,
// ae_ulFlags and ae_bOIFL_OLD belong to the base and are not repeated here.
constexpr SDeclRecord _adrAnimEventFile[] = {
  mdStruct<CAetFileEvent>("CAetFileEvent").Base("CAnimEvent").Members(_admAetFileEvent),
};

}  // namespace

MD_DECLARE_BLOCK("AnimEventFileTest", "Types", _adrAnimEventFile);

namespace {

class AnimEventFile : public CAnimTestFixture {
protected:
  // The real format of CAnimEvent, kept because dt_slFormat sits on the type object that the whole
  // process shares.
  SLONG aef_slFormat = 0;
  void SetUp() override {
    CAnimTestFixture::SetUp();
    // SetUp runs before every test while a declared module stays declared, so the second test in
    // the same process skips this.
    if (modFindModule("AnimEventFileTest") == nullptr) mdDeclareModule("AnimEventFileTest");
    aef_slFormat = mdTypeOf<CAnimEvent>()->dt_slFormat;
  }
  void TearDown() override {
    // WriteAndRead puts the format back itself after writing. This covers a test that ends in
    // between, which would leave later tests writing an old format.
    mdTypeOf<CAnimEvent>()->dt_slFormat = aef_slFormat;
    CAnimTestFixture::TearDown();
  }

  // A holder of a plain event and a kind, both with the old rule set and no
  // flags, written as CAnimEvent's format was then, and read back.
  CAnimEventHolder *WriteAndRead(SLONG slFormat) {
    // The holder lives on the stack and serves only as the source of the write. What the caller
    // gets is a separate object made by the reader.
    CAnimEventHolder aeh;
    CAnimEvent *pae = new (mdTypeOf<CAnimEvent>()) CAnimEvent;
    pae->ae_fFrame = 4.5f;
    pae->ae_bOIFL_OLD = TRUE;
    aeh.aeh_caeEvents.Add(pae);
    CAetFileEvent *pafe = new (mdTypeOf<CAetFileEvent>()) CAetFileEvent;
    pafe->ae_fFrame = 7.0f;
    // The kind starts with a flag of its own, so the old-format case shows that the first-loop bit
    // is added to the flags and does not replace them.
    pafe->ae_ulFlags = AEF_ONLY_REVERSE;
    pafe->ae_bOIFL_OLD = TRUE;
    pafe->afe_idWhat = IDENT("Opened");
    aeh.aeh_caeEvents.Add(pafe);

    CExceptionContext ec;
    CStream strm;
    strm.CreateMemoryStream();
    // The old format is in force for the write alone. It is restored before reading, so the reader
    // meets an old file with the type at its current format, as it would with a real old file.
    mdTypeOf<CAnimEvent>()->dt_slFormat = slFormat;
    mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CAnimEventHolder>(), &aeh);
    mdTypeOf<CAnimEvent>()->dt_slFormat = aef_slFormat;
    EXPECT_FALSE(ec.HasException()) << ec.GetText();
    // Writing leaves the position at the end of the data, so the stream is rewound before it is
    // read.
    strm.SetPos_t(ec, 0);
    const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
    EXPECT_FALSE(ec.HasException()) << ec.GetText();
    // The type is checked before the cast because mp_pvObject is untyped. Null makes the caller's
    // ASSERT_NE stop the test; otherwise the caller must delete the returned holder.
    if (ec.HasException() || !mdIsDerivedFrom(mp.mp_pdtDataType, mdTypeOf<CAnimEventHolder>())) return nullptr;
    return static_cast<CAnimEventHolder *>(mp.mp_pvObject);
  }
};

}  // namespace

TEST_F(AnimEventFile, OldFilesGetTheFirstLoopRuleFromTheObsoleteMemberNewOnesIgnoreIt) {
  // Both events carry the obsolete member. With format 8 the plain event goes from 0 to
  // AEF_ONLY_FIRST_LOOP and the kind from AEF_ONLY_REVERSE to both bits; with AE_FORMAT the flags
  // come back as they were written.
  struct {
    SLONG slFormat;
    ULONG ulPlainFlags, ulKindFlags;
  } aCases[] = {
    {8, AEF_ONLY_FIRST_LOOP, AEF_ONLY_REVERSE | AEF_ONLY_FIRST_LOOP},
    {AE_FORMAT, 0, AEF_ONLY_REVERSE},
  };
  for (const auto &c : aCases) {
    CAnimEventHolder *paeh = WriteAndRead(c.slFormat);
    ASSERT_NE(paeh, nullptr);
    ASSERT_EQ(paeh->aeh_caeEvents.Count(), 2);
    const CAnimEvent *pae = paeh->aeh_caeEvents[0];
    EXPECT_EQ(pae->mdGetDataType(), mdTypeOf<CAnimEvent>());
    EXPECT_EQ(pae->ae_fFrame, 4.5f);
    EXPECT_EQ(pae->ae_ulFlags, c.ulPlainFlags) << c.slFormat;
    // The cast succeeds only if the reader rebuilt the derived class and not just its base part.
    CAetFileEvent *pafe = dynamic_cast<CAetFileEvent *>(paeh->aeh_caeEvents[1]);
    ASSERT_NE(pafe, nullptr);
    EXPECT_EQ(pafe->ae_fFrame, 7.0f);
    EXPECT_EQ(pafe->ae_ulFlags, c.ulKindFlags) << c.slFormat;
    EXPECT_EQ(pafe->afe_idWhat, IDENT("Opened"));
    obDeleteObject(paeh);
  }
}

TEST_F(AnimEventFile, TheBaseDescribesNothingAndNamesAnEventByItsDescription) {
  CAnimEvent ae;
  EXPECT_STREQ(ae.GetDescription().ConstData(), "");
  EXPECT_STREQ(ae.mdGetName().ConstData(), "");
  EXPECT_EQ(ae.ae_fFrame, 0.0f);
  EXPECT_EQ(ae.ae_ulFlags, 0u);
  EXPECT_FALSE(ae.ae_bOIFL_OLD);
  // The base Start answers FALSE, so a plain event never becomes active, and it must manage
  // without a handler or queue.
  EXPECT_FALSE(ae.Start(nullptr, nullptr, 0, 0));
  CAetFileEvent afe;
  afe.afe_idWhat = IDENT("Knock");
  EXPECT_STREQ(afe.mdGetName().ConstData(), "Does Knock");
}

namespace {
// The derived class gives these tests a suite name of their own, since TEST_F takes the suite name
// from the fixture class.
class AnimEventRecordFile : public CAnimEventTestFixture {};
}  // namespace

TEST_F(AnimEventRecordFile, ARecordReadBackFindsItsEventByNameAndIndexAndEndsThroughTheEvaluatingHandler) {
  // Frames 0 to 9 at 10 frames a second put "step" at 0.1 s and "hum" at 0.2 s, so the evaluation
  // from 0.0 to 0.25 passes both.
  CAnimation *pan = NewAnimation("Walk", 9);
  AddEvent(pan, "step", 1.0f, 0, TRUE);
  AddEvent(pan, "hum", 2.0f, 0, TRUE);
  // A model's queue as a saved game holds it, two events active.
  CModelAnimQueue *paqWritten = new (mdTypeOf<CModelAnimQueue>()) CModelAnimQueue;
  CAnimQueue::NewClearState(paqWritten, 0.0f);
  CAnimQueue::AddAnim(paqWritten, IDENT("Walk"), PAF_LOOPING, 1.0f, 1.0f, 0);
  // Evaluate works on aetf_aq, so the written queue lends it its items for one evaluation and
  // takes them back before it is saved.
  std::swap(aetf_aq.aq_paqi, paqWritten->aq_paqi);
  Evaluate(0.0, 0.25);
  ASSERT_EQ(Active().Count(), 2);
  std::swap(aetf_aq.aq_paqi, paqWritten->aq_paqi);
  // Called for its side effect: it empties the list, so the two start entries do not show up in
  // the later checks.
  Happened();

  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CModelAnimQueue>(), paqWritten);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  obDeleteObject(paqWritten);
  strm.SetPos_t(ec, 0);
  const CMetaPointer mp = mdReadMetaDataFile_t(ec, strm);
  ASSERT_FALSE(ec.HasException()) << ec.GetText();
  ASSERT_TRUE(mdIsDerivedFrom(mp.mp_pdtDataType, mdTypeOf<CModelAnimQueue>()));
  CModelAnimQueue *paqRead = static_cast<CModelAnimQueue *>(mp.mp_pvObject);
  // The read items move into the fixture's queue, so paqRead can be deleted while they stay in
  // use.
  std::swap(aetf_aq.aq_paqi, paqRead->aq_paqi);
  obDeleteObject(paqRead);

  ASSERT_EQ(Active().Count(), 2);
  for (INDEX i = 0; i < 2; i++) {
    // The event and handler pointers are null after reading. The animation name and event index
    // are what is left to find the event by.
    EXPECT_EQ(Active()[i].aae_paeEvent, nullptr);
    EXPECT_EQ(Active()[i].aae_paehHandler, nullptr);
    EXPECT_EQ(Active()[i].aae_idAnimation, IDENT("Walk"));
    EXPECT_EQ(Active()[i].aae_iEventIndex, i);
    EXPECT_EQ(Active()[i].aae_ulEvent, (ULONG)i);
  }
  // Serials 0 and 1 are taken, so the counter must come back as 2 or a new event would share a
  // serial with an active one.
  EXPECT_EQ(aetf_aq.aq_paqi->aq_ulEventCounter, 2u);
  // Still playing: nothing ends. A clear state ends both, the last first.
  Evaluate(0.25, 0.3);
  EXPECT_EQ(Happened(), (std::vector<std::string>{}));
  CAnimQueue::NewClearState(&aetf_aq, 0.0f);
  // The capture has to exist before the evaluation that logs, and at trace level.
  CLogLines ll(LL_TRACE);
  Evaluate(0.3, 0.35);
  // The list is read directly because Happened returns just the texts, and the handler pointer is
  // checked too.
  ASSERT_EQ(_aeth_aHappened.size(), 2u);
  EXPECT_EQ(_aeth_aHappened[0].aeth_strWhat, "end:hum");
  EXPECT_EQ(_aeth_aHappened[1].aeth_strWhat, "end:step");
  // The record had lost its handler, so the end goes to the one passed to this evaluation.
  EXPECT_EQ(_aeth_aHappened[1].aeth_paeh, &aetf_aeh);
  EXPECT_TRUE(ll.Has("Trying to restore lost active anim event 0 from 'Walk' animation.\n"));
}
