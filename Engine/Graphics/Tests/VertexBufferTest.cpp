// Vertex buffers, their reading from streams, and leasing.
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Base/Tests/LogLines.h"
#include "Engine/Core/Threads/FrameCallbacks.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/Buffers/GfxLeasing.h"
#include "Engine/Graphics/Buffers/VertexBuffer.h"
#include "Engine/Graphics/Texture/Leasing/TextureLeasing.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Stock/ResourceTasks.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Platform/PlatformTime.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <memory>
#include <thread>

namespace {

TEST(VertexBuffer, SetDataOffTheMainThreadKeepsMemoryUntilUpload) {
  // SetData behaves differently by thread, so the main thread has to be known before the worker
  // runs.
  thrRegisterMainThread();
  CCurrentDevice cd;
  CVertexBuffer vb;
  const UBYTE aub[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  std::thread th([&]() { vb.SetData(GFX_STATIC, 8, GFX_UNDEFINED, aub); });
  // Joined before vb is looked at, so both threads never touch it at once.
  th.join();
  EXPECT_EQ(vb.vb_iBuffer, 0);
  ASSERT_EQ(vb.vb_aubContent.Count(), 8);
  EXPECT_TRUE(vb.Upload(0, 0));
  EXPECT_NE(vb.vb_iBuffer, 0);
  // Once the device has the data the memory copy is dropped, so the bytes are not held twice.
  EXPECT_EQ(vb.vb_aubContent.Count(), 0);
  EXPECT_EQ(gfxGetBufferSize(vb.vb_iBuffer), 8u);
  // On the main thread the device buffer is made at once.
  vb.SetData(GFX_STATIC, 4, GFX_UWORD, aub);
  EXPECT_NE(vb.vb_iBuffer, 0);
  EXPECT_EQ(vb.vb_aubContent.Count(), 0);
  // GetData has to fetch the bytes back from the device, as the memory copy was just seen to be
  // empty.
  EXPECT_EQ(vb.GetData().Count(), 4);
  EXPECT_EQ(vb.GetData()[3], 4);
  // An upload of a different size makes a new device buffer.
  const std::vector<UBYTE> aub12(12, 9);
  // SetContent fills only the memory copy; the device buffer keeps its 4 bytes until Upload finds
  // 12 waiting.
  vb.SetContent(aub12.data(), 12);
  EXPECT_TRUE(vb.Upload(0, 0));
  EXPECT_EQ(gfxGetBufferSize(vb.vb_iBuffer), 12u);
  // Shutdown and start-up: down into memory, up again.
  vbDownloadAllVertexBuffers();
  EXPECT_EQ(vb.vb_iBuffer, 0);
  // The download must take the data along with the handle, because after it the memory copy is the
  // only one.
  EXPECT_EQ(vb.vb_aubContent.Count(), 12);
  vbUploadAllVertexBuffers();
  EXPECT_NE(vb.vb_iBuffer, 0);
}

TEST(VertexBuffer, ReadOnTheLoaderThreadIsOnTheDeviceAfterTheNextFrame) {
  thrRegisterMainThread();
  mdDeclareBuiltinTypes();
  mdDeclareModuleBlocks("Core");
  mdDeclareModuleBlocks("Engine");
  CCurrentDevice cd;
  // 4 KB, so that the memory report shows it.
  std::vector<FLOAT> afData(1024, 0.5f);
  // One value that differs from the rest, and off the start, so that data shifted or filled with a
  // single value would fail the comparison at the end.
  afData[1] = 2.0f;
  const SLONG slBytes = (SLONG)(afData.size() * sizeof(FLOAT));
  CStream strm;
  strm.CreateMemoryStream();
  {
    // The block ends this buffer before the reading starts, so what is read later stands on the
    // stream alone.
    Ptr<CVertexBuffer> pvbSaved = vbNewVertexBuffer();
    pvbSaved->SetData(GFX_STATIC, slBytes, GFX_UNDEFINED, afData.data());
    ASSERT_NE(pvbSaved->vb_iBuffer, 0);
    CExceptionContext ec;
    // Writing takes the data down from the device.
    mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CVertexBuffer>(), pvbSaved.Get());
    // Writing leaves the position at the end; the reader has to start from the first byte.
    strm.SetPos_t(ec, 0);
    ASSERT_FALSE(ec.HasException()) << ec.GetText();
  }
  CMetaPointer mp;
  CString strError;
  // The exception context belongs to the thread, so its text is copied out before it is destroyed
  // and checked after the join. The stream is used by one thread at a time.
  std::thread th([&]() {
    CExceptionContext ec;
    mp = mdReadMetaDataFile_t(ec, strm);
    if (ec.HasException()) strError = ec.GetText();
  });
  th.join();
  ASSERT_EQ(strError, "");
  // Checked before the cast below, which would otherwise trust whatever type the file named.
  ASSERT_EQ(mp.mp_pdtDataType, mdTypeOf<CVertexBuffer>());
  CVertexBuffer *pvbRead = (CVertexBuffer *)mp.mp_pvObject;
  // Read elsewhere, the data waits in memory for the main thread.
  EXPECT_EQ(pvbRead->vb_iBuffer, 0);
  EXPECT_EQ(pvbRead->vb_aubContent.Count(), slBytes);
  EXPECT_FALSE(pvbRead->vb_ulFlags & VBF_RUNTIME);
  // Reading off the main thread queues one task for the upload; without it the data would stay in
  // memory.
  EXPECT_EQ(resGetPendingTaskCount(), 1);
  // The frame's task budget uploads it.
  resRunPendingResourceTasksFor(0.01);
  EXPECT_NE(pvbRead->vb_iBuffer, 0);
  EXPECT_EQ(gfxGetBufferSize(pvbRead->vb_iBuffer), (ULONG)slBytes);
  EXPECT_EQ(pvbRead->vb_aubContent.Count(), 0);
  // The memory report counts the device buffer.
  CString astrStatistics[3];
  pvbRead->GetStatistics(astrStatistics);
  // The first statistic starts with a number in KB: 1024 floats of 4 bytes are 4096 bytes, thus at
  // least 4.0.
  EXPECT_GE(atof(astrStatistics[0]), 4.0) << astrStatistics[0] << " " << astrStatistics[1] << " " << gfxGetBufferSize(pvbRead->vb_iBuffer);
  // The reader hands back a raw pointer. The Ptr holds the buffer from here on, and has to outlive
  // the reference that GetData returns.
  Ptr<CVertexBuffer> pvbOwner = pvbRead;
  const CStaticArray<UBYTE> &aub = pvbOwner->GetData();
  ASSERT_EQ(aub.Count(), slBytes);
  EXPECT_EQ(memcmp(aub.sa_pItems, afData.data(), (size_t)slBytes), 0);
}

// A stream over bytes written by the test.
void FillStream(CStream &strm, const std::vector<UBYTE> &aub) {
  CExceptionContext ec;
  strm.CreateMemoryStream();
  strm.Write_t(ec, aub.data(), (SLONG)aub.size());
  strm.SetPos_t(ec, 0);
  // An ASSERT in a helper leaves only the helper; the calling test goes on.
  ASSERT_FALSE(ec.HasException());
}

// Written in the other byte order when swapped.
std::vector<UBYTE> OldFormat(ULONG ulType, ULONG ulSize, INDEX ctData, BOOL bSwapped = FALSE) {
  std::vector<UBYTE> aub;
  for (ULONG ul : {ulType, ulSize}) {
    // The bytes are picked by shifts, so the result does not depend on the machine. Type 31 gives
    // 1F 00 00 00, and 00 00 00 1F when swapped.
    for (INDEX i = 0; i < 4; i++) aub.push_back((UBYTE)(ul >> (8 * (bSwapped ? 3 - i : i))));
  }
  // ctData is separate from ulSize, so a test can announce a length that the stream does not hold.
  for (INDEX i = 0; i < ctData; i++) aub.push_back((UBYTE)i);
  return aub;
}

TEST(VertexBuffer, ReadingChecksTheStream) {
  CCurrentDevice cd;
  thrRegisterMainThread();
  // The rows differ from a good one by one broken rule each: type 31 alone needs a length
  // divisible by 4, so 6 fails there but passes with 0x40, where 2 is enough and 5 fails. 0x40 and
  // 0x80 may not be set together.
  struct { const char *strName; ULONG ulType, ulSize; INDEX ctData; BOOL bSwap; BOOL bGood; } atc[] = {
    {"good vertices", 31, 8, 8, FALSE, TRUE},
    {"good words swapped", 31 | 0x40, 6, 6, TRUE, TRUE},
    {"size beyond the stream", 31, 100, 8, FALSE, FALSE},
    {"unknown type", 40, 8, 8, FALSE, FALSE},
    {"both index bits", 31 | 0xC0, 8, 8, FALSE, FALSE},
    {"odd length of words", 31 | 0x40, 5, 5, TRUE, FALSE},
    {"length not a multiple of 4", 31, 6, 6, TRUE, FALSE},
  };
  for (const auto &tc : atc) {
    CStream strm;
    FillStream(strm, OldFormat(tc.ulType, tc.ulSize, tc.ctData, tc.bSwap));
    CLogLines ll;
    CVertexBuffer vb;
    CExceptionContext ec;
    vb.ReadOldFormat_t(ec, strm, tc.bSwap);
    // Bad data is not an exception: the reader logs a line and leaves the buffer empty, so loading
    // can go on.
    EXPECT_FALSE(ec.HasException()) << tc.strName;
    if (tc.bGood) {
      // The read runs on the main thread, so good data is on the device without a task.
      EXPECT_NE(vb.vb_iBuffer, 0) << tc.strName;
      EXPECT_FALSE(ll.HasSubstring("rendering geometry")) << tc.strName;
    } else {
      EXPECT_EQ(vb.vb_iBuffer, 0) << tc.strName;
      EXPECT_EQ(vb.vb_aubContent.Count(), 0) << tc.strName;
      EXPECT_TRUE(ll.HasSubstring("doesn't have rendering geometry; please recreate!")) << tc.strName;
    }
  }
  // Words are swapped into this machine's order.
  CStream strm;
  // No data bytes are asked for, so the two bytes of the single word can be pushed by hand below.
  std::vector<UBYTE> aub = OldFormat(31 | 0x40, 2, 0);
  aub.push_back(0x12);
  aub.push_back(0x34);
  FillStream(strm, aub);
  CVertexBuffer vb;
  CExceptionContext ec;
  vb.ReadOldFormat_t(ec, strm, FALSE);
  const CStaticArray<UBYTE> &aubData = vb.GetData();
  ASSERT_EQ(aubData.Count(), 2);
  EXPECT_EQ(aubData[0], 0x12);
}

class Leasing : public testing::Test {
protected:
  // As a member the device is made before SetUp and destroyed after TearDown, so the pool starts
  // and stops with a device present.
  CCurrentDevice le_cd;
  void SetUp() override { gfxStartVertexBufferPool(); }
  void TearDown() override { gfxStopVertexBufferPool(); }
};

TEST_F(Leasing, SameKeyTwiceInOneFrameAndTheNextFrame) {
  // The key is the address, not the value. It is static so that the address stays the same and
  // belongs to nothing else.
  static const int iKey = 0;
  BOOL bCreated = FALSE;
  const ULONG ulID = gfxLeaseVertexOrIndexBuffer(&iKey, GFX_DYNAMIC, GFX_UNDEFINED, 64, 0.0f, &bCreated);
  EXPECT_TRUE(bCreated);
  const INDEX iBuffer = gfxGetLeasedBuffer(ulID);
  EXPECT_NE(iBuffer, 0);
  // In the same frame the lease is found again and handed out under the same id.
  EXPECT_EQ(gfxLeaseVertexOrIndexBuffer(&iKey, GFX_DYNAMIC, GFX_UNDEFINED, 64, 0.0f, &bCreated), ulID);
  EXPECT_FALSE(bCreated);
  // An index buffer under the same key lives beside it.
  const ULONG ulIndices = gfxLeaseVertexOrIndexBuffer(&iKey, GFX_DYNAMIC, GFX_UWORD, 32, 0.0f, &bCreated);
  EXPECT_TRUE(bCreated);
  EXPECT_NE(ulIndices, ulID);
  sysRunPerFrameCallbacks();
  const ULONG ulNext = gfxLeaseVertexOrIndexBuffer(&iKey, GFX_DYNAMIC, GFX_UNDEFINED, 64, 0.0f, &bCreated);
  EXPECT_FALSE(bCreated);
  // Renewing in a later frame gives the lease a new id while the buffer behind it stays. Callers
  // must therefore take the id from each lease call and not keep an old one.
  EXPECT_NE(ulNext, ulID);
  EXPECT_EQ(gfxGetLeasedBuffer(ulNext), iBuffer);
  // Another size replaces the lease.
  const ULONG ulOther = gfxLeaseVertexOrIndexBuffer(&iKey, GFX_DYNAMIC, GFX_UNDEFINED, 128, 0.0f, &bCreated);
  EXPECT_TRUE(bCreated);
  // The replaced lease is gone at once: its id now finds nothing, which is reported as buffer 0.
  EXPECT_EQ(gfxGetLeasedBuffer(ulNext), 0);
  EXPECT_NE(gfxGetLeasedBuffer(ulOther), 0);
}

TEST_F(Leasing, UnrenewedLeasesGoAndADeviceResetFreesAll) {
  // Both values are 0, yet these are two keys, since the addresses differ.
  static const int iKeyA = 0, iKeyB = 0;
  // A lease time of 0 still covers the frame in which the lease was made; the first round of
  // callbacks keeps it and the second removes it.
  const ULONG ulA = gfxLeaseVertexOrIndexBuffer(&iKeyA, GFX_DYNAMIC, GFX_UNDEFINED, 16, 0.0f, nullptr);
  const ULONG ulB = gfxLeaseVertexOrIndexBuffer(&iKeyB, GFX_DYNAMIC, GFX_UNDEFINED, 16, 1000.0f, nullptr);
  sysRunPerFrameCallbacks();  // this frame's leases stay
  EXPECT_NE(gfxGetLeasedBuffer(ulA), 0);
  sysRunPerFrameCallbacks();  // A has run out; B is within its lease time
  EXPECT_EQ(gfxGetLeasedBuffer(ulA), 0);
  EXPECT_NE(gfxGetLeasedBuffer(ulB), 0);
  const ULONG ulB2 = gfxLeaseVertexOrIndexBuffer(&iKeyB, GFX_DYNAMIC, GFX_UNDEFINED, 16, 1000.0f, nullptr);
  // A changed counter stands for a device reset. The next callbacks then drop every lease, even B
  // with most of its 1000 seconds left.
  gfx_ulResetCounter++;
  sysRunPerFrameCallbacks();
  EXPECT_EQ(gfxGetLeasedBuffer(ulB2), 0);
  // All entries of the buffer table are free again, so the leases did not leave a device buffer
  // behind.
  EXPECT_EQ(gfx_agbBuffers.FreeCount(), gfx_agbBuffers.Count());
}

}  // namespace

TEST(TextureLeasing, FreeCanvasLeasesByID) {
  CCurrentDevice cd;
  texStartTextureCanvasPool();
  CExecutionEnvironmentSet *pees = CExecutionEnvironment::GetThreadBaseEnvironment();
  // Starting the pool put the leasing environment into this thread's base set; without that step
  // there would be nothing to find.
  CTextureLeasingEnvironment *ple = (CTextureLeasingEnvironment *)CExecutionEnvironment::FindInSet(
    pees, CExecutionEnvironment::ClassDataType<CTextureLeasingEnvironment>());
  ASSERT_NE(ple, nullptr);
  CTextureCanvas *pcv = cd->CreateTextureCanvas(4, 4, FALSE, GFX_RGBA8, GFX_DMAIN, 0);
  CCanvasLeaseRecord *pclr = new CCanvasLeaseRecord;
  // The id has a serial in the upper 16 bits and the cycle in the lower: serial 2, cycle 1. The
  // record is filled in by hand so that the lookup is tested without a real lease.
  pclr->lr_ulID = 0x20001;
  pclr->clr_pcvObject = pcv;
  ple->le_aplrLeases.push_back(pclr);
  EXPECT_EQ(CGfxLeasingEnvironment::FindFreeLease(0x20001), pcv);
  // Same cycle, other serial: the whole id has to match.
  EXPECT_EQ(CGfxLeasingEnvironment::FindFreeLease(0x30001), nullptr);
  INDEX ct = 0;
  DOUBLE dBytes = 0;
  texCountLeasedCanvases(ct, dBytes);
  EXPECT_EQ(ct, 1);
  pclr->clr_bInUse = TRUE;
  // A canvas in use is passed over although its id matches.
  EXPECT_EQ(CGfxLeasingEnvironment::FindFreeLease(0x20001), nullptr);
  // Freeing the lease deletes its canvas.
  texStopTextureCanvasPool();
}

TEST(TextureLeasing, FindLeaseEntryWalksByKey) {
  CVBufferLeasingEnvironment le;
  static const int iKeyA = 0, iKeyB = 0;
  CGfxLeaseRecord *aplr[3];
  for (INDEX i = 0; i < 3; i++) {
    aplr[i] = new CGfxLeaseRecord;
    // The order becomes A, B, A, so a search for A has to step over a foreign entry to reach its
    // second match.
    aplr[i]->lr_pvKey = i == 1 ? (const void *)&iKeyB : (const void *)&iKeyA;
    le.le_aplrLeases.push_back(aplr[i]);
  }
  EXPECT_EQ(le.FindLeaseEntry(&iKeyA, nullptr), aplr[0]);
  // A null start searches from the front; an entry as start is itself left out and the search goes
  // on behind it. Callers can thus walk all leases of a key by passing the last result back in.
  EXPECT_EQ(le.FindLeaseEntry(&iKeyA, aplr[0]), aplr[2]);
  EXPECT_EQ(le.FindLeaseEntry(&iKeyA, aplr[2]), nullptr);  // from the last entry
  EXPECT_EQ(le.FindLeaseEntry(&iKeyB, nullptr), aplr[1]);
  CVBufferLeasingEnvironment leEmpty;
  EXPECT_EQ(leEmpty.FindLeaseEntry(&iKeyA, nullptr), nullptr);
}

// A touch renews a lease once per cycle: a second touch in the same cycle
// keeps its id and expiry even with a longer lease time, and the first touch
// of a later cycle sets both anew, a shorter lease time shortening it. Only
// the cycle's low 16 bits, those the id holds, tell cycles apart.
TEST(TextureLeasing, ATouchRenewsOncePerCycle) {
  CVBufferLeasingEnvironment le;
  static const int iKey = 0;
  CGfxLeaseRecord *plr = new CGfxLeaseRecord;
  le.AddLease(plr, &iKey, 10.0f);
  const UQUAD uqAddedExpiry = plr->lr_uqExpiry;
  EXPECT_EQ(plr->lr_ulID & 0xFFFF, le.le_ulCycle & 0xFFFF);

  // The cases run on one lease and build on each other, so their order matters. It was added in
  // cycle 0, so 0 renews nothing; 0x10001 has the same low 16 bits as the 1 before it and counts
  // as the same cycle.
  const struct {
    ULONG ulCycle;
    BOOL bRenews;
  } aCases[] = {{0, FALSE}, {1, TRUE}, {0x10001, FALSE}, {2, TRUE}};
  for (const auto &c : aCases) {
    le.le_ulCycle = c.ulCycle;
    const ULONG ulID = plr->lr_ulID, ulSerial = le.le_ulSerial;
    const UQUAD uqExpiry = plr->lr_uqExpiry;
    // Touch reads the clock itself, so its exact time is unknown. Readings before and after it
    // enclose the new expiry: 0.5 seconds are 500000000 nanoseconds.
    const UQUAD uqBefore = pltGetMonotonicNanoseconds();
    plr->Touch(le, 0.5f);
    const UQUAD uqAfter = pltGetMonotonicNanoseconds();
    if (c.bRenews) {
      // A renewal takes the next serial for the upper half: with serial 1 in cycle 2 the id
      // becomes 0x20002.
      EXPECT_EQ(plr->lr_ulID, ((ulSerial + 1) << 16) | (c.ulCycle & 0xFFFF)) << c.ulCycle;
      EXPECT_GE(plr->lr_uqExpiry, uqBefore + 500000000ULL) << c.ulCycle;
      EXPECT_LE(plr->lr_uqExpiry, uqAfter + 500000000ULL) << c.ulCycle;
      // Half a second from now lies before the 10 seconds given at the start, so a renewal
      // replaces the expiry and does not keep the later of the two.
      EXPECT_LT(plr->lr_uqExpiry, uqAddedExpiry) << c.ulCycle;
    } else {
      EXPECT_EQ(plr->lr_ulID, ulID) << c.ulCycle;
      EXPECT_EQ(plr->lr_uqExpiry, uqExpiry) << c.ulCycle;
    }
    // Again in the same cycle, with a longer lease: nothing changes.
    const ULONG ulTouched = plr->lr_ulID;
    const UQUAD uqTouchedExpiry = plr->lr_uqExpiry;
    plr->Touch(le, 1000.0f);
    EXPECT_EQ(plr->lr_ulID, ulTouched) << c.ulCycle;
    EXPECT_EQ(plr->lr_uqExpiry, uqTouchedExpiry) << c.ulCycle;
  }
}

TEST(VertexBuffer, OldInlineGeometryMovesIntoANewBuffer) {
  CVertexBuffer vbInline;
  const UBYTE aub[8] = {3, 3, 3, 3, 3, 3, 3, 3};
  vbInline.SetContent(aub, 8);
  vbInline.vb_eFormat = GFX_UWORD;
  CLogLines ll;
  Ptr<CVertexBuffer> pvb = vbConvertOldInlineGeometry(vbInline, "Models/Old.bmf", "Old");
  EXPECT_EQ(pvb->vb_aubContent.Count(), 8);
  EXPECT_EQ(pvb->vb_eFormat, GFX_UWORD);
  // The bytes move rather than being copied, so the old inline buffer ends up empty. The two names
  // are passed for the log line.
  EXPECT_EQ(vbInline.vb_aubContent.Count(), 0);
  EXPECT_TRUE(ll.Has("Model \"Models/Old.bmf\" (of Old) was loaded from old format; please recreate ASAP!\n"));
}

TEST(VertexBuffer, LockReachesTheDeviceBufferOrTheMemoryCopy) {
  thrRegisterMainThread();
  CCurrentDevice cd;
  const UBYTE aub[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // Without a device buffer: into the memory copy, inside its range only.
  CVertexBuffer vbMemory;
  vbMemory.SetContent(aub, 8);
  // The arguments are size, then offset: 4 bytes from byte 2.
  UBYTE *pub = (UBYTE *)vbMemory.Lock(GFX_WRITE, 4, 2);
  ASSERT_EQ(pub, vbMemory.vb_aubContent.sa_pItems + 2);
  pub[0] = 30;
  vbMemory.Unlock();
  EXPECT_EQ(vbMemory.vb_aubContent.Count(), 8);
  EXPECT_EQ(vbMemory.vb_aubContent[2], 30);
  // Size 0 means up to the end, here the single byte at offset 7.
  EXPECT_NE(vbMemory.Lock(GFX_READ, 0, 7), nullptr);
  // 5 + 4 is 9, past the 8 bytes; offset 8 is the end itself; -1 lies before the start. In the
  // last row a plain 32-bit sum of size and offset would overflow to a negative number and seem to
  // fit.
  const struct {
    SLONG slSize, slOffset;
  } arangeOutside[] = {{4, 5}, {1, 8}, {1, -1}, {0x7FFFFFFF, 4}};
  for (const auto &r : arangeOutside) {
    EXPECT_EQ(vbMemory.Lock(GFX_READ, r.slSize, r.slOffset), nullptr) << r.slSize << " at " << r.slOffset;
  }
  // With one: into the device buffer; reading keeps the memory copy, a
  // write frees it.
  CVertexBuffer vbDevice;
  vbDevice.SetData(GFX_STATIC, 8, GFX_UNDEFINED, aub);
  ASSERT_NE(vbDevice.vb_iBuffer, 0);
  // Brings in a memory copy beside the device buffer, so that the locks below can show which of
  // them keep it.
  vbDevice.Download();
  ASSERT_EQ(vbDevice.vb_aubContent.Count(), 8);
  pub = (UBYTE *)vbDevice.Lock(GFX_READ, 4, 4);
  ASSERT_NE(pub, nullptr);
  EXPECT_EQ(pub[0], 5);
  vbDevice.Unlock();
  EXPECT_EQ(vbDevice.vb_aubContent.Count(), 8);
  pub = (UBYTE *)vbDevice.Lock(GFX_WRITE, 0, 0);
  ASSERT_NE(pub, nullptr);
  pub[7] = 80;
  vbDevice.Unlock();
  // After a write the memory copy would be out of date, so it is dropped and GetData fetches the
  // new byte from the device.
  EXPECT_EQ(vbDevice.vb_aubContent.Count(), 0);
  EXPECT_EQ(vbDevice.GetData()[7], 80);
  // A lock the device refuses leaves the memory copy, which may be all the
  // data there is.
  EXPECT_EQ(vbDevice.Lock(GFX_WRITE, 16, 0), nullptr);
  // GetData above refilled the copy with 8 bytes. The refused lock asked for 16, and freeing the
  // copy before knowing the outcome would have lost it.
  EXPECT_EQ(vbDevice.vb_aubContent.Count(), 8);
}
