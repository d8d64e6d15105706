// The device interface: state block, dummy answers, handle tables, texture
// sizes, buffers, programs and occlusion queries.
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include "Engine/Graphics/Device/GfxTables.h"
#include <gtest/gtest.h>

TEST(GfxDevice, ResetStateAnswersTheDefaults) {
  CGfxDevice gd;
  // Two fields are moved off their defaults first, so that the reset has something to undo.
  gd.gd_bDepthTest = TRUE;
  gd.gd_fAlphaRef = 0.5f;
  gd.ResetState();
  SLONG asl[2] = {-1, -1};
  FLOAT af[2] = {-1, -1};
  ASSERT_TRUE(gd.GetDeviceInfo(GFX_DEPTH_TEST, asl)); EXPECT_EQ(asl[0], 0);
  ASSERT_TRUE(gd.GetDeviceInfo(GFX_DEPTH_WRITE, asl)); EXPECT_EQ(asl[0], 0);
  ASSERT_TRUE(gd.GetDeviceInfo(GFX_ALPHA_BLEND, asl)); EXPECT_EQ(asl[0], 0);
  // Blend function and depth range are pairs: the source factor or near value goes into element 0,
  // the destination factor or far value into element 1. The caller's array therefore needs two
  // elements.
  ASSERT_TRUE(gd.GetDeviceInfo(GFX_BLEND_FUNC, asl)); EXPECT_EQ(asl[0], GFX_ONE); EXPECT_EQ(asl[1], GFX_ZERO);
  ASSERT_TRUE(gd.GetDeviceInfo(GFX_DEPTH_FUNC, asl)); EXPECT_EQ(asl[0], GFX_LESS_EQUAL);
  ASSERT_TRUE(gd.GetDeviceInfo(GFX_ALPHA_FUNC, asl)); EXPECT_EQ(asl[0], GFX_GREATER);
  ASSERT_TRUE(gd.GetDeviceInfo(GFX_ALPHA_REF, af)); EXPECT_EQ(af[0], 0.0f);
  ASSERT_TRUE(gd.GetDeviceInfo(GFX_CULL_FACE, asl)); EXPECT_EQ(asl[0], GFX_BACK);
  ASSERT_TRUE(gd.GetDeviceInfo(GFX_FRONT_FACE, asl)); EXPECT_EQ(asl[0], GFX_CCW);
  ASSERT_TRUE(gd.GetDeviceInfo(GFX_DEPTH_RANGE, af)); EXPECT_EQ(af[0], 0.0f); EXPECT_EQ(af[1], 1.0f);
  ASSERT_TRUE(gd.GetDeviceInfo(GFX_COLOR_MASK, asl)); EXPECT_EQ((ULONG)asl[0], 0xFFFFFFFFUL);
  ASSERT_TRUE(gd.GetDeviceInfo(GFX_CLIP_PLANE_TEST, asl)); EXPECT_EQ(asl[0], 0);
  // Statuses that are not read this way leave the output alone.
  asl[0] = 1234;
  // Both a named status and a number outside the handled ones are refused by the return value, so
  // a caller must test it before using the output.
  EXPECT_FALSE(gd.GetDeviceInfo(GFX_POLYGON_MODE, asl));
  EXPECT_FALSE(gd.GetDeviceInfo((GfxStatus)19, asl));
  EXPECT_EQ(asl[0], 1234);
}

TEST(GfxDevice, DummyAnswers) {
  CGfxDevice gd;
  ULONG ulCount = 99;
  // The base device reports the result as available without writing a count, so the caller's 99
  // survives. A caller that did not set its variable beforehand would read garbage.
  EXPECT_TRUE(gd.GetQueryResult(0, &ulCount, TRUE));
  EXPECT_EQ(ulCount, 99u);
  void *pv = nullptr;
  ULONG ulCompiler = 0;
  // The base device compiles nothing and answers 5. CreatePixelProgram, called on the same device
  // further down, goes through this answer and ends with handle 0.
  EXPECT_EQ(gd.CreateProgramObject(GFX_PIXEL_PROG, "x", "main", "", pv, ulCompiler, FALSE), 5);
  EXPECT_EQ(gd.CreateTexture(4, 4, 1, FALSE, GFX_RGBA8), 0);
  EXPECT_EQ(gd.CreateBufferObject(16, GFX_STATIC, GFX_UNDEFINED), nullptr);
  // Without a device buffer object nothing is made and no handle given out.
  EXPECT_EQ(gd.CreateBuffer(GFX_STATIC, GFX_UNDEFINED, 16, nullptr), 0);
  // Dummy device: a program whose compilation fails is deleted again.
  EXPECT_EQ(gd.CreatePixelProgram("text", "main", ""), 0);
}

TEST(GfxDevice, TextureSizes) {
  // RGBc takes 8 bytes for each block of 4 x 4 pixels. The levels 4 x 4, 2 x 2 and 1 x 1 each
  // occupy a whole block, hence 3 * 8 = 24.
  EXPECT_EQ(gfxTextureSize(GFX_RGBc, 4, 4, 1, TRUE, FALSE), 24u);
  // The nine levels from 256 x 256 down to 1 x 1 hold 87381 pixels together, and 87381 * 4 bytes =
  // 349524.
  EXPECT_EQ(gfxTextureSize(GFX_RGBA8, 256, 256, 1, TRUE, FALSE), 349524u);
  // The last argument asks for a cube map: six faces, each with its full mipmap chain, 6 * 349524
  // = 2097144.
  EXPECT_EQ(gfxTextureSize(GFX_RGBA8, 256, 256, 1, TRUE, TRUE), 2097144u);
  EXPECT_EQ(gfxTextureSize(GFX_RGBA8, 256, 128, 1, FALSE, FALSE), 131072u);
  // Sizes past 32 bits are computed, not wrapped.
  EXPECT_EQ(gfxTextureSize(GFX_RGBA32F, 65535, 65535, 1, FALSE, FALSE), 65535ULL * 65535ULL * 16ULL);
}

// The size would be 65535 * 65535 * 16 = 68717379600 bytes, more than the 32 bits in which a
// texture's memory is reported.
TEST(GfxDevice, TextureTooLargeForItsRecordIsRefused) {
  CCurrentDevice cd;
  cd->gd_slOutOfMemoryReaction = 1;
  EXPECT_EQ(cd->CreateTexture(65535, 65535, 1, FALSE, GFX_RGBA32F), 0);
  // A refused texture must not take a slot, so the table is still empty and the next handle would
  // be 1.
  EXPECT_EQ(gfx_atxTextures.Count(), 0);
}

TEST(GfxDevice, FirstHandlesAreOneAndFreedHandlesComeBackFirst) {
  CCurrentDevice cd;
  const INDEX iTexture = cd->CreateTexture(8, 8, 1, TRUE, GFX_RGBA8);
  const INDEX iBuffer = cd->CreateBuffer(GFX_STATIC, GFX_UNDEFINED, 64, nullptr);
  const INDEX iProgram = cd->CreateVertexProgram("program", "main", "");
  // Textures, buffers and programs are numbered in separate tables, so all three can have the
  // handle 1 at the same time. A handle means nothing without its kind.
  EXPECT_EQ(iTexture, 1);
  EXPECT_EQ(iBuffer, 1);
  EXPECT_EQ(iProgram, 1);
  const INDEX iTexture2 = cd->CreateTexture(8, 8, 1, FALSE, GFX_RGBA8);
  const INDEX iBuffer2 = cd->CreateBuffer(GFX_STATIC, GFX_UWORD, 64, nullptr);
  EXPECT_EQ(iTexture2, 2);
  EXPECT_EQ(iBuffer2, 2);
  // Handle 1 is freed while 2 stays in use. A table that merely grew would answer 3 next; getting
  // 1 back shows that the free slot is taken first. For the same reason an old copy of a deleted
  // handle may later name a different object.
  cd->DeleteTexture(iTexture);
  EXPECT_TRUE(cd->DeleteBuffer(iBuffer));
  EXPECT_EQ(cd->CreateTexture(2, 2, 1, FALSE, GFX_L8), iTexture);
  EXPECT_EQ(cd->CreateBuffer(GFX_DYNAMIC, GFX_UNDEFINED, 8, nullptr), iBuffer);
  // A texture whose sides are not powers of two on a device without full
  // support clamps and filters bilinearly.
  gfx_ulCapabilities = 0;
  const SGfxTexture *ptx = gfxGetTexture(cd->CreateTexture(3, 5, 1, FALSE, GFX_RGBA8));
  ASSERT_NE(ptx, nullptr);
  EXPECT_EQ(ptx->tx_ubWrapU, GFX_CLAMP);
  EXPECT_EQ(ptx->tx_ubFilter, GFX_BILINEAR);
  // The handle now belongs to the 8-byte dynamic buffer that took over the freed slot, not to the
  // first buffer made.
  EXPECT_TRUE(cd->DeleteBuffer(iBuffer));
  EXPECT_TRUE(cd->DeleteBuffer(iBuffer2));
}

TEST(GfxDevice, TextureTableQueries) {
  CCurrentDevice cd;
  // With no capabilities set, textures whose sides are not powers of two are restricted. This is
  // what makes the 3 x 5 texture clamp below, while the 8 x 4 one repeats.
  gfx_ulCapabilities = 0;
  const INDEX iPlain = cd->CreateTexture(8, 4, 1, TRUE, GFX_RGBA8);
  // A height of 0 asks for a cube map. The record then holds the width for both sides, which is
  // why the size reads back as 16 x 16.
  const INDEX iCube = cd->CreateTexture(16, 0, 1, FALSE, GFX_RGBc);
  const INDEX iOdd = cd->CreateTexture(3, 5, 1, FALSE, GFX_L8);
  PIX w = -1, h = -1;
  GfxTexWrap gtwU, gtwV;
  gfxGetTextureSize(iPlain, w, h);
  EXPECT_EQ(w, 8);
  EXPECT_EQ(h, 4);
  EXPECT_EQ(gfxGetTextureFormat(iPlain), GFX_RGBA8);
  EXPECT_TRUE(gfxTextureHasMipmaps(iPlain));
  EXPECT_FALSE(gfxIsCubeTexture(iPlain));
  EXPECT_EQ(gfxGetTextureMemory(iPlain), (ULONG)gfxTextureSize(GFX_RGBA8, 8, 4, 1, TRUE, FALSE));
  gfxGetTextureWrapping(iPlain, gtwU, gtwV);
  EXPECT_EQ(gtwU, GFX_REPEAT);
  EXPECT_EQ(gtwV, GFX_REPEAT);
  gfxGetTextureSize(iCube, w, h);
  EXPECT_EQ(w, 16);
  EXPECT_EQ(h, 16);
  EXPECT_TRUE(gfxIsCubeTexture(iCube));
  EXPECT_FALSE(gfxTextureHasMipmaps(iCube));
  // Six faces of 256 pixels at half a byte each make 768 bytes. Without mipmaps there is nothing
  // to add.
  EXPECT_EQ(gfxGetTextureMemory(iCube), 6u * 16 * 16 / 2);
  gfxGetTextureWrapping(iOdd, gtwU, gtwV);
  EXPECT_EQ(gtwU, GFX_CLAMP);
  EXPECT_EQ(gtwV, GFX_CLAMP);
  // Out of range, none, and a freed slot all answer 0.
  cd->DeleteTexture(iOdd);
  for (INDEX iBad : {0, -1, iOdd, 1000}) {
    // The outputs are set to non-zero values on every pass, so the zeros checked below must have
    // been written by the queries. Callers may thus pass a bad handle and still get defined
    // values.
    w = h = 7;
    gtwU = gtwV = GFX_CLAMP;
    gfxGetTextureSize(iBad, w, h);
    gfxGetTextureWrapping(iBad, gtwU, gtwV);
    EXPECT_EQ(w, 0) << iBad;
    EXPECT_EQ(h, 0) << iBad;
    EXPECT_EQ(gtwU, 0) << iBad;
    EXPECT_EQ(gtwV, 0) << iBad;
    EXPECT_EQ(gfxGetTextureFormat(iBad), 0) << iBad;
    EXPECT_FALSE(gfxTextureHasMipmaps(iBad)) << iBad;
    EXPECT_FALSE(gfxIsCubeTexture(iBad)) << iBad;
    EXPECT_EQ(gfxGetTextureMemory(iBad), 0u) << iBad;
  }
}

TEST(GfxBuffers, SizesLocksAndInvalidHandles) {
  CCurrentDevice cd;
  // Sizes of zero and below are refused with handle 0, the same value that stands for no buffer.
  EXPECT_EQ(cd->CreateBuffer(GFX_STATIC, GFX_UNDEFINED, 0, nullptr), 0);
  EXPECT_EQ(cd->CreateBuffer(GFX_STATIC, GFX_UNDEFINED, -4, nullptr), 0);
  const UBYTE aub[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  const INDEX i = cd->CreateBuffer(GFX_STATIC, GFX_UWORD, 16, aub);
  // An offset of 16 lies at the very end of the 16-byte buffer, so there is nothing left to lock.
  EXPECT_EQ(cd->LockBuffer(i, GFX_WRITE, 16, 8), nullptr);
  // Size 0 stands for the whole buffer. The last byte, 16, then shows that all the initial data
  // arrived.
  const UBYTE *pub = (const UBYTE *)cd->LockBuffer(i, GFX_READ, 0, 0);
  ASSERT_NE(pub, nullptr);
  EXPECT_EQ(pub[15], 16);
  // 8 + 8 = 16 reaches exactly to the end, which is still allowed.
  EXPECT_NE(cd->LockBuffer(i, GFX_READ, 8, 8), nullptr);
  EXPECT_EQ(cd->LockBuffer(i, GFX_READ, 0, 8), nullptr);  // the whole buffer needs offset 0
  EXPECT_EQ(gfxGetBufferSize(i), 16u);
  EXPECT_EQ(gfxGetBufferUsage(i), GFX_UWORD);
  for (INDEX iBad : {0, -1, 1000}) {
    EXPECT_EQ(cd->LockBuffer(iBad, GFX_READ, 0, 0), nullptr);
    EXPECT_FALSE(cd->DeleteBuffer(iBad));
    EXPECT_EQ(gfxGetBufferSize(iBad), 0u);
    EXPECT_FALSE(cd->DeleteProgram(iBad));
    EXPECT_FALSE(cd->CompileProgram(iBad, FALSE));
  }
  EXPECT_TRUE(cd->DeleteBuffer(i));
  EXPECT_FALSE(cd->DeleteBuffer(i));  // free
  // A stale handle is refused for filling as well, so no data is written into a freed record.
  EXPECT_EQ(cd->FillBuffer(i, aub, 16, 0), nullptr);
}

TEST(GfxPrograms, TextsDifferingInCaseShareOneSource) {
  CCurrentDevice cd;
  // With an empty source table the first text lands in record 0, which the checks below address
  // directly.
  gfx_apsSources.Clear();
  const INDEX i1 = gfxDeclareProgram("float4 Main() { return 1; }", GFX_PIXEL_PROG, "Main", "");
  // Sources are compared without regard to case, so this program finds the first one's text and
  // raises its count to 2 instead of storing another copy.
  const INDEX i2 = gfxDeclareProgram("FLOAT4 main() { RETURN 1; }", GFX_PIXEL_PROG, "Main", "");
  ASSERT_EQ(gfx_apsSources.Count() > 0, true);
  EXPECT_EQ(gfx_apsSources.ht_aRecords[0].ps_ctRefs, 2);
  INDEX ctUsed = 0;
  // The record array can be longer than the number of sources in it, so those in use are
  // recognised by a reference count above zero.
  for (const SGfxProgramSource &ps : gfx_apsSources.ht_aRecords) ctUsed += ps.ps_ctRefs > 0;
  EXPECT_EQ(ctUsed, 1);
  // Deleting the first program gives up one of the two references. The text has to stay, because
  // the second program has not been compiled yet.
  EXPECT_TRUE(cd->DeleteProgram(i1));
  EXPECT_EQ(gfx_apsSources.ht_aRecords[0].ps_ctRefs, 1);
  EXPECT_FALSE(gfx_apsSources.ht_aRecords[0].ps_strText.IsEmpty());
  // Compiling needs the text one last time. Afterwards the program lives on as a device object,
  // its state changes to match, and its reference to the source is given back: 1 becomes 0.
  EXPECT_TRUE(cd->CompileProgram(i2, FALSE));
  EXPECT_EQ(gfxGetProgram(i2)->gp_ubState, GFXPS_OBJECT);
  EXPECT_EQ(gfx_apsSources.ht_aRecords[0].ps_ctRefs, 0);
  // The program is marked as the bound one by hand. Deletion must clear that field too, or the
  // device would go on holding a handle that can be given to another program.
  cd->gd_iPixelProgram = i2;
  EXPECT_TRUE(cd->DeleteProgram(i2));
  EXPECT_EQ(cd->gd_iPixelProgram, 0);
  EXPECT_FALSE(cd->DeleteProgram(i2));
}

TEST(GfxPrograms, RecordAssignmentCopiesEveryField) {
  TGfxProgram gpA;
  // The record's own address serves as a recognisable non-null pointer; the test compares it and
  // does not look through it.
  gpA.gp_pvObject = &gpA;
  gpA.gp_ubKind = GFX_PIXEL_PROG;
  gpA.gp_ubState = GFXPS_SOURCE;
  gpA.gp_strEntry = "main";
  gpA.gp_strMacros = "A=1;";
  gpA.gp_ulFlags = 5;
  gpA.gp_ulCompiler = 0x1234;
  TGfxProgram gpB;
  gpB = gpA;
  gpA.gp_strEntry = "other";  // the texts are the copy's own
  EXPECT_EQ(gpB.gp_pvObject, &gpA);
  EXPECT_EQ(gpB.gp_ubKind, GFX_PIXEL_PROG);
  EXPECT_EQ(gpB.gp_ubState, GFXPS_SOURCE);
  EXPECT_STREQ(gpB.gp_strEntry, "main");
  EXPECT_STREQ(gpB.gp_strMacros, "A=1;");
  EXPECT_EQ(gpB.gp_ulFlags, 5u);
  EXPECT_EQ(gpB.gp_ulCompiler, 0x1234u);
  // A new table holds zeroed records; none of 0 allocates nothing.
  CStaticArray<TGfxProgram> agp;
  agp.New(0);
  EXPECT_EQ(agp.sa_pItems, nullptr);
  agp.New(3);
  ASSERT_EQ(agp.Count(), 3);
  for (const TGfxProgram &gp : agp) {
    EXPECT_EQ(gp.gp_pvObject, nullptr);
    EXPECT_EQ(gp.gp_ubKind, 0);
    EXPECT_EQ(gp.gp_ubState, 0);
    EXPECT_TRUE(gp.gp_strEntry.IsEmpty());
    EXPECT_EQ(gp.gp_ulFlags, 0u);
  }
}

TEST(GfxPrograms, GrowingTheTableKeepsTheRecords) {
  CCurrentDevice cd;
  // The growth step belongs to the global table, so it is saved here and set again at the end.
  const INDEX ctStep = gfx_agpPrograms.ht_ctStep;
  gfx_agpPrograms.Clear();
  // A step of 2 is smaller than the six programs to come, so the table has to be enlarged while
  // the first record is already in use. Its texts and state must survive each move.
  gfxSetProgramGrowth(2);
  const INDEX iFirst = gfxDeclareProgram("first", GFX_VERTEX_PROG, "vs", "M=1;");
  INDEX iLast = 0;
  for (INDEX i = 0; i < 5; i++) iLast = gfxDeclareProgram("more", GFX_PIXEL_PROG, "ps", "");
  EXPECT_EQ(gfx_agpPrograms.Count(), 6);
  const TGfxProgram *ppr = gfxGetProgram(iFirst);
  ASSERT_NE(ppr, nullptr);
  EXPECT_EQ(ppr->gp_ubKind, GFX_VERTEX_PROG);
  EXPECT_EQ(ppr->gp_ubState, GFXPS_SOURCE);
  EXPECT_STREQ(ppr->gp_strEntry, "vs");
  EXPECT_STREQ(ppr->gp_strMacros, "M=1;");
  // A record without a kind is free, and no kind is handed out as one.
  EXPECT_EQ(gfxDeclareProgram("x", GFX_PROG_NONE, "main", ""), 0);
  EXPECT_TRUE(cd->DeleteProgram(iLast));
  EXPECT_EQ(gfxGetProgram(iLast), nullptr);
  // Handles run from 1 to Count() inclusive. The one already deleted is passed again, which merely
  // answers FALSE.
  for (INDEX i = 1; i <= gfx_agpPrograms.Count(); i++) cd->DeleteProgram(i);
  gfxSetProgramGrowth(ctStep);
}

TEST(GfxQueries, UnreadQueryIsReclaimedAndItsDeviceQueryDeletedLater) {
  CCurrentDevice cd;
  // Queries left over from earlier tests are released and the bookkeeping is reset, so that the
  // in-use counts below start from zero.
  gfxReleaseOcclusionQueries();
  gfxResetOcclusionQueries();
  gfx_ctConcurrentGPUs = 1;
  gfx_ulFrameCounter = 10;
  ASSERT_TRUE(cd->BeginOcclusionQuery(0x1234, 0.5f, 9));
  cd->EndOcclusionQuery();
  EXPECT_EQ(gfxGetOcclusionQueriesInUse(), 1);
  // The sweep looks at one window of 32 slots per frame; the used range is
  // one window, so every frame looks at the slot.
  for (INDEX i = 0; i < 450; i++) {
    gfx_ulFrameCounter++;
    gfxSweepOcclusionQueries();
  }
  // The query began in frame 10 and the counter now stands at 460. At an age of exactly 450 frames
  // the slot is still kept; frame 461 is the first to reclaim it.
  EXPECT_EQ(gfxGetOcclusionQueriesInUse(), 1);
  gfx_ulFrameCounter++;
  gfxSweepOcclusionQueries();
  EXPECT_EQ(gfxGetOcclusionQueriesInUse(), 0);
  for (INDEX i = 0; i < 1800; i++) {
    gfx_ulFrameCounter++;
    gfxSweepOcclusionQueries();
  }
  // Reclaiming the slot does not delete the device's query at once. It was given up in frame 461,
  // and 1800 frames later, in 2261, it still exists. Frame 2262 is the first to delete it.
  EXPECT_TRUE(cd->rd_aiDeletedQueries.empty());
  gfx_ulFrameCounter++;
  gfxSweepOcclusionQueries();
  ASSERT_EQ(cd->rd_aiDeletedQueries.size(), 1u);
  // The recording device numbers its queries from 0, so here 0 is a real query and not a sign for
  // none, unlike the texture and buffer handles.
  EXPECT_EQ(cd->rd_aiDeletedQueries[0], 0);
  gfxReleaseOcclusionQueries();
}

TEST(GfxQueries, ResultsByKeyAndAlternateFrames) {
  CCurrentDevice cd;
  gfxReleaseOcclusionQueries();
  gfxResetOcclusionQueries();
  ULONG ulPixels = 1;
  UBYTE ubValue = 2;
  // A key that never began a query: available, outputs untouched.
  EXPECT_TRUE(cd->GetOcclusionQueryResult(77, &ulPixels, &ubValue, TRUE));
  EXPECT_EQ(ulPixels, 1u);
  EXPECT_EQ(ubValue, 2);
  // With two GPUs taking turns, queries are kept apart by even and odd frames. One begun in frame
  // 100 can be read in frame 102, but not in 101.
  gfx_ctConcurrentGPUs = 2;
  gfx_ulFrameCounter = 100;
  ASSERT_TRUE(cd->BeginOcclusionQuery(5, 1.0f, 42));
  cd->EndOcclusionQuery();
  gfx_ulFrameCounter = 101;
  EXPECT_TRUE(cd->GetOcclusionQueryResult(5, &ulPixels, &ubValue, TRUE));
  // The call answered TRUE and yet wrote nothing. TRUE therefore means that there is nothing to
  // wait for, not that the outputs were filled.
  EXPECT_EQ(ulPixels, 1u);  // an odd frame does not see the even frame's query
  gfx_ulFrameCounter = 102;
  EXPECT_TRUE(cd->GetOcclusionQueryResult(5, &ulPixels, &ubValue, TRUE));
  // 7 is the pixel count the recording device gives for a query; the 42 is the value handed in at
  // the beginning, returned with the result.
  EXPECT_EQ(ulPixels, 7u);
  EXPECT_EQ(ubValue, 42);
  // Reading a result gives the slot back, so a second read of the same query would find nothing.
  EXPECT_EQ(gfxGetOcclusionQueriesInUse(), 0);
  // The number of GPUs is global, so it goes back to 1 for whatever runs next.
  gfx_ctConcurrentGPUs = 1;
  // Without the capability nothing begins.
  gfx_ulCapabilities = 0;
  EXPECT_FALSE(cd->BeginOcclusionQuery(5, 1.0f, 0));
  gfxReleaseOcclusionQueries();
}

TEST(GfxQueries, KeysOfOneBucketAndAKeyBegunAgain) {
  CCurrentDevice cd;
  gfxReleaseOcclusionQueries();
  gfxResetOcclusionQueries();
  gfx_ctConcurrentGPUs = 1;
  gfx_ulFrameCounter = 20;
  // 8 and 4104 rotated right by 3 are 1 and 513: one bucket of the key table.
  const struct {
    ULONG ulKey;
    UBYTE ubValue;
  } aqs[] = {{8, 1}, {4104, 2}, {8, 3}};
  for (const auto &q : aqs) {
    ASSERT_TRUE(cd->BeginOcclusionQuery(q.ulKey, 1.0f, q.ubValue));
    cd->EndOcclusionQuery();
  }
  // There are two different keys but three slots: beginning a key again takes a new slot and
  // leaves the earlier one occupied.
  EXPECT_EQ(gfxGetOcclusionQueriesInUse(), 3);
  ULONG ulPixels = 0;
  UBYTE ubValue = 0;
  // The query is found although key 8 was begun before and after it in the same bucket, so the
  // lookup compares whole keys. Removing it must also leave the other entries of the bucket
  // reachable.
  EXPECT_TRUE(cd->GetOcclusionQueryResult(4104, &ulPixels, &ubValue, TRUE));
  EXPECT_EQ(ubValue, 2);
  // The key begun again answers with its newest query; the older one is
  // no longer found and waits for the sweep.
  EXPECT_TRUE(cd->GetOcclusionQueryResult(8, &ulPixels, &ubValue, TRUE));
  EXPECT_EQ(ubValue, 3);
  // The output is cleared so that the next call can be judged. It answers TRUE, but the 0 stays,
  // because the older query of key 8 is not brought back.
  ubValue = 0;
  EXPECT_TRUE(cd->GetOcclusionQueryResult(8, &ulPixels, &ubValue, TRUE));
  EXPECT_EQ(ubValue, 0);
  EXPECT_EQ(gfxGetOcclusionQueriesInUse(), 1);
  gfxReleaseOcclusionQueries();
}

TEST(GfxDevice, AnObjectPlacementInvalidatesEveryObjectDependentCache) {
  CGfxDevice gd;
  // Four caches are marked valid. A new object placement must clear the bits 0x1, 0x4 and 0x8 and
  // leave 0x2.
  gd.gd_ulValidBits = 0xFUL;
  gd.SetObjectPlacement(Matrix34f::Identity());
  // Only the bit that does not depend on the object stays.
  EXPECT_EQ(gd.gd_ulValidBits, 0x2UL);
}

TEST(GfxDevice, ObjectToClipIsRecomputedOnceAfterTwoPlacements) {
  CGfxDevice gd;
  Matrix34f m = Matrix34f::Identity();
  m.m03 = 3;
  gd.SetObjectPlacement(m);
  // The matrix still has its 3 in m03, so the second placement carries both offsets. Finding 3 and
  // 4 below shows that the latest placement is used as a whole and the two are not added up.
  m.m13 = 4;
  gd.SetObjectPlacement(m);
  EXPECT_EQ(gd.gd_ulValidBits & GFXVB_OBJECT_TO_CLIP, 0u);
  // A placement just clears the valid bit. The product is computed here, on the first request, and
  // the bit is then set so that later requests can use the stored matrix.
  const Matrix44f &mClip = gd.GetObjectToClipMatrix();
  EXPECT_EQ(mClip.m03, 3.0f);
  EXPECT_EQ(mClip.m13, 4.0f);
  EXPECT_NE(gd.gd_ulValidBits & GFXVB_OBJECT_TO_CLIP, 0u);
  Matrix34f mView = Matrix34f::Identity();
  mView.m03 = -10;
  gd.SetViewPlacement(mView);
  // The view matrix moves the world by -10, so the viewer itself stands at +10: the position comes
  // from the inverse.
  EXPECT_EQ(gd.gd_vViewPosition.x, 10.0f);
  // The object's offset of 3 and the view's -10 add up to -7, so the new view placement also
  // outdated the object-to-view matrix.
  EXPECT_EQ(gd.GetObjectToViewMatrix().m03, -7.0f);
}

TEST(GfxDevice, PixelConversion) {
  // Source pixels have alpha in the top byte, then red, green and blue: a half-transparent pure
  // red, and a white whose alpha is 0.
  const ULONG aulSrc[2] = {0x80FF0000, 0x00FFFFFF};
  UBYTE aubLA[4];
  gfxConvertPixels(aulSrc, aubLA, 2, 1, GFX_RGBA8, GFX_LA8);
  // Luminance gives red a weight of 55 out of 256. For full red that is 55 * 255 / 256, which
  // integer division cuts to 54.
  EXPECT_EQ(aubLA[0], 55 * 255 / 256);
  EXPECT_EQ(aubLA[1], 0x80);
  EXPECT_EQ(aubLA[3], 0x00);
  UBYTE aubA[2];
  gfxConvertPixels(aulSrc, aubA, 2, 1, GFX_RGB8, GFX_A8);
  EXPECT_EQ(aubA[1], 0xFF);  // an RGB8 source is opaque
  UWORD auw[8] = {};
  gfxConvertPixels(aulSrc, auw, 2, 1, GFX_RGBA8, GFX_RGBA16);
  EXPECT_EQ(auw[0], 0xFFFF);
  // Multiplying by 257 repeats the byte in both halves: 0x80 becomes 0x8080 and 0xFF becomes
  // 0xFFFF, so full intensity stays full.
  EXPECT_EQ(auw[3], 0x80 * 257);
  // 16-bit colour: red (or alpha) in the top bits; an RGB8 source is opaque.
  const ULONG aulColour[2] = {0x80FF8040, 0x00123456};
  UWORD auw16[2] = {};
  gfxConvertPixels(aulColour, auw16, 2, 1, GFX_RGBA8, GFX_RGB5);
  // The layout is 5-6-5 bits. Low bits are cut off, not rounded: 0xFF >> 3 = 0x1F, 0x80 >> 2 =
  // 0x20 and 0x40 >> 3 = 0x08.
  EXPECT_EQ(auw16[0], (0x1F << 11) | (0x20 << 5) | 0x08);
  gfxConvertPixels(aulColour, auw16, 2, 1, GFX_RGBA8, GFX_RGBA4);
  // Each channel keeps its upper four bits, in the order alpha, red, green, blue: 0x80, 0xFF,
  // 0x80, 0x40 become 8, F, 8, 4.
  EXPECT_EQ(auw16[0], 0x8F84);
  EXPECT_EQ(auw16[1], 0x0135);
  gfxConvertPixels(aulColour, auw16, 2, 1, GFX_RGB8, GFX_RGBA4);
  EXPECT_EQ(auw16[1], 0xF135);
  UBYTE aubUnchanged[2] = {7, 7};
  // Neither an empty image nor an unsupported target format may touch the destination.
  gfxConvertPixels(aulSrc, aubUnchanged, 0, 1, GFX_RGBA8, GFX_L8);
  gfxConvertPixels(aulSrc, aubUnchanged, 2, 1, GFX_RGBA8, (GfxColorFormat)24);
  EXPECT_EQ(aubUnchanged[0], 7);
}

#include "Engine/Graphics/Device/GfxStatistics.h"
#include "Engine/Core/Profiler/Profiler.h"

TEST(GfxStatistics, NodesAndTexturesCountedOncePerFrame) {
  CCurrentDevice cd;
  gfxMakeStatisticsNodes();
  ASSERT_NE(gfx_gsnNodes.gsn_pptTextureMB, nullptr);
  EXPECT_EQ(prfGetRootNode()->FindChild(IDENT("GfxAPI")), gfx_gsnNodes.gsn_pptAPI);
  // 512 * 512 * 4 bytes are exactly one megabyte, so the texture is large enough to register in a
  // node that counts in MB.
  const INDEX iTexture = cd->CreateTexture(512, 512, 1, FALSE, GFX_RGBA8);
  gfx_ulFrameCounter = 7;
  // The node may already hold samples from earlier tests, so the checks look at the increase and
  // not at the absolute number.
  const SLONG ctBefore = gfx_gsnNodes.gsn_pptTextureMB->pt_ctSamples;
  gfxCountBoundTexture(iTexture);
  // A texture bound twice in frame 7 is counted once. A new frame number is enough to make it
  // count again.
  gfxCountBoundTexture(iTexture);
  EXPECT_EQ(gfx_gsnNodes.gsn_pptTextureMB->pt_ctSamples, ctBefore + 1);
  gfx_ulFrameCounter = 8;
  gfxCountBoundTexture(iTexture);
  EXPECT_EQ(gfx_gsnNodes.gsn_pptTextureMB->pt_ctSamples, ctBefore + 2);
  gfxCountBoundTexture(0);  // invalid handles count nothing
  EXPECT_EQ(gfx_gsnNodes.gsn_pptTextureMB->pt_ctSamples, ctBefore + 2);
}

namespace {
// Notes the order of the finishing and the eviction.
class CWorldChangeDevice : public CRecordingDevice {
public:
  std::string wcd_strCalls;
  // The trailing space separates the entries, so one string comparison checks both the calls and
  // their order.
  void Finish(BOOL) override { wcd_strCalls += "finish "; }
  void EvictManagedResources(void) override { wcd_strCalls += "evict "; }
};
}  // namespace

TEST(GfxDevice, AroundAWorldStopTheDeviceFinishesThenEvicts) {
  CGfxDevice *pgdPrevious = gfx_pGfxDevice;
  // Without a device both notifications must return quietly, since a world can change before any
  // device exists.
  gfx_pGfxDevice = nullptr;
  gfxNotifyBeforeWorldChange();  // no device: nothing
  gfxNotifyAfterWorldChange();
  CWorldChangeDevice wcd;
  gfx_pGfxDevice = &wcd;
  gfxNotifyBeforeWorldChange();
  EXPECT_EQ(wcd.wcd_strCalls, "finish ");
  gfxNotifyAfterWorldChange();
  EXPECT_EQ(wcd.wcd_strCalls, "finish evict ");
  // The test device is a local object, so the global pointer must leave it before it is destroyed.
  gfx_pGfxDevice = pgdPrevious;
}
