// The draw state a renderable fills and a shader reads: streams, vertex
// count, indexed passes, UV-map look-up and the object's placement.
#include "Engine/Graphics/Shader/Render/DrawState.h"
#include "Engine/Graphics/Tests/RecordingDevice.h"
#include <gtest/gtest.h>

namespace {

// Counts how often indices are bound, and where memory streams point.
class CDstDevice : public CRecordingDevice {
public:
  INDEX dd_ctIndexBinds = 0;
  const void *dd_pvLastStream = nullptr;
  SLONG dd_slLastStreamSize = 0;
  // Gathers the masks of all calls and is never cleared, so a set bit says that the input was
  // disabled at some time in the test.
  ULONG dd_ulDisabledInputs = 0;
  // Counts the call and passes it on, so the base device can still record the indices with the
  // draw.
  void SetIndicesFromMemory(const void *pv, INDEX ct, GfxUsageType gut) override {
    dd_ctIndexBinds++;
    CRecordingDevice::SetIndicesFromMemory(pv, ct, gut);
  }
  // Binding from a buffer is only counted, not passed on.
  void SetIndices(INDEX, INDEX, INDEX) override { dd_ctIndexBinds++; }
  void SetStreamFromMemory(INDEX iStream, const void *pv, GfxUsageType gut, SLONG slSize, INDEX iStride) override {
    dd_pvLastStream = pv;
    dd_slLastStreamSize = slSize;
    CRecordingDevice::SetStreamFromMemory(iStream, pv, gut, slSize, iStride);
  }
  void ResetStreams(ULONG ulMask) override {
    dd_ulDisabledInputs |= ulMask;
    CRecordingDevice::ResetStreams(ulMask);
  }
};

class DrawState : public ::testing::Test {
protected:
  CDstDevice ds_dd;
  CGfxDevice *ds_pgdPrevious = nullptr;
  void SetUp() override {
    ds_pgdPrevious = gfx_pGfxDevice;
    gfx_pGfxDevice = &ds_dd;
    // The draw state is global and outlives a test, so the streams and the primitive count are
    // cleared before each one.
    shaResetStreams();
    shaSetPrimitives(GFX_TRIANGLES, 0, 0);
  }
  void TearDown() override { gfx_pGfxDevice = ds_pgdPrevious; }
};

}  // namespace

TEST_F(DrawState, VertexCountComesFromStreamZeroRoundedDown) {
  shaSetStream(SHA_POSITION, 3, GFX_FLOAT3, 0, 120, 12, IDENT());
  EXPECT_EQ(shaGetVertexCount(), 10);
  // 125 / 12 leaves a rest of 5 bytes; the incomplete vertex is not counted.
  shaSetStream(SHA_POSITION, 3, GFX_FLOAT3, 0, 125, 12, IDENT());
  EXPECT_EQ(shaGetVertexCount(), 10);
  // Other channels leave the count alone.
  shaSetStream(SHA_NORMAL, 3, GFX_FLOAT3, 0, 240, 12, IDENT());
  EXPECT_EQ(shaGetVertexCount(), 10);
}

TEST_F(DrawState, ResetUnsetsEveryChannelButKeepsBufferAndOffset) {
  shaSetStream(SHA_TEXCOORD0, 7, GFX_FLOAT2, 64, 80, 8, IDENT("Texture"));
  ASSERT_TRUE(shaIsStreamSet(SHA_TEXCOORD0));
  shaResetStreams();
  for (INDEX i = SHA_CHANNEL_MIN; i <= SHA_CHANNEL_MAX; i++) EXPECT_FALSE(shaIsStreamSet(i)) << i;
  // Unset means that the channel no longer counts as filled. The buffer number and offset stay
  // readable, while the map name is emptied.
  EXPECT_EQ(shaGetStream(SHA_TEXCOORD0)->ss_iBuffer, 7);
  EXPECT_EQ(shaGetStream(SHA_TEXCOORD0)->ss_ulOffset, 64u);
  EXPECT_TRUE(shaGetStream(SHA_TEXCOORD0)->ss_idMapName.IsEmpty());
  EXPECT_EQ(shaGetVertexCount(), 0);
  // One past the last channel gives null, so a caller with an unchecked channel has to test the
  // result.
  EXPECT_EQ(shaGetStream(SHA_CHANNEL_MAX + 1), nullptr);
}

TEST_F(DrawState, SecondPassDrawsIndexedWithoutBindingIndicesAgain) {
  // A quad: four corners of 12 bytes, shared by two triangles through six indices.
  static const FLOAT afPositions[12] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
  static const UWORD auwIndices[6] = {0, 1, 2, 0, 2, 3};
  shaSetPrimitives(GFX_TRIANGLES, 2, 0);
  shaSetStreamFromMemory(SHA_POSITION, afPositions, GFX_FLOAT3, sizeof(afPositions), 12, IDENT());
  shaSetStreamFromMemory(SHA_INDEX, auwIndices, GFX_UWORD, sizeof(auwIndices), 2, IDENT());
  shaDrawPrimitives();
  shaDrawPrimitives();
  // The first draw binds the indices and the second one reuses them, so a multi-pass shader pays
  // for the binding once.
  EXPECT_EQ(ds_dd.dd_ctIndexBinds, 1);
  ASSERT_EQ(ds_dd.rd_ardDraws.size(), 2u);
  for (const SRecordedDraw &rd : ds_dd.rd_ardDraws) {
    // The count is that of the vertices, 48 / 12 = 4, not of the six indices.
    EXPECT_EQ(rd.rd_ctVertices, 4);  // indexed
    EXPECT_EQ(rd.rd_auwIndices, (std::vector<UWORD>{0, 1, 2, 0, 2, 3}));
  }
  // A new geometry binds its indices again.
  shaSetStreamFromMemory(SHA_INDEX, auwIndices, GFX_UWORD, sizeof(auwIndices), 2, IDENT());
  shaDrawPrimitives();
  EXPECT_EQ(ds_dd.dd_ctIndexBinds, 2);
}

TEST_F(DrawState, NoPrimitivesDrawNothingAndPlainGeometryDrawsUnindexed) {
  static const FLOAT afPositions[9] = {};
  shaSetStreamFromMemory(SHA_POSITION, afPositions, GFX_FLOAT3, sizeof(afPositions), 12, IDENT());
  // Positions are set, but SetUp left the primitive count at 0, so no draw reaches the device.
  shaDrawPrimitives();
  EXPECT_TRUE(ds_dd.rd_ardDraws.empty());
  shaSetPrimitives(GFX_TRIANGLES, 1, 0);
  shaDrawPrimitives();
  ASSERT_EQ(ds_dd.rd_ardDraws.size(), 1u);
  // -1 is how the recording device marks a draw without indices.
  EXPECT_EQ(ds_dd.rd_ardDraws[0].rd_ctVertices, -1);
  EXPECT_EQ(ds_dd.dd_ctIndexBinds, 0);
}

TEST_F(DrawState, PlanarMapsNeverFindAStreamAndNamedMapsDo) {
  // X and Y get streams of their own name below and must still not be found; Z has none at all.
  const IDENT idX("X-plane"), idY("Y-plane"), idZ("Z-plane"), idMain("Main");
  static const FLOAT afUV[8] = {};
  shaSetStreamFromMemory(SHA_TEXCOORD0, afUV, GFX_FLOAT2, sizeof(afUV), 8, idX);
  shaSetStreamFromMemory(SHA_TEXCOORD1, afUV, GFX_FLOAT2, sizeof(afUV), 8, idY);
  shaSetStreamFromMemory(SHA_TEXCOORD2, afUV, GFX_FLOAT2, sizeof(afUV), 8, idMain);
  EXPECT_EQ(shaFindMapChannel(idX), -1);
  EXPECT_EQ(shaFindMapChannel(idY), -1);
  EXPECT_EQ(shaFindMapChannel(idZ), -1);
  EXPECT_EQ(shaFindMapChannel(IDENT()), -1);
  EXPECT_EQ(shaFindMapChannel(idMain), SHA_TEXCOORD2);
  // Outside a surface's draw a missing map is -1 without a report.
  EXPECT_EQ(shaFindMapChannel(IDENT("Missing")), -1);
}

TEST_F(DrawState, MemoryStreamsBindTheirRealAddressAndUnsetOnesDisableTheInput) {
  // Five colours of four bytes, 20 bytes in all.
  static const UBYTE aubColors[4 * 5] = {};
  shaSetStreamFromMemory(SHA_COLOR0, aubColors, GFX_UBYTE4N, sizeof(aubColors), 4, IDENT("Paint"));
  EXPECT_TRUE(shaBindStream(3, SHA_COLOR0));  // byte-packed
  // The device gets the caller's own address, not that of a copy, so the array has to live until
  // the draw.
  EXPECT_EQ(ds_dd.dd_pvLastStream, (const void *)aubColors);
  EXPECT_EQ(ds_dd.dd_slLastStreamSize, (SLONG)sizeof(aubColors));
  EXPECT_FALSE(shaBindStream(5, SHA_NORMAL));
  // Bit n of the mask stands for input n, so an unset channel on input 5 shows up as 1 << 5.
  EXPECT_NE(ds_dd.dd_ulDisabledInputs & (1UL << 5), 0u);
  // -1 is what shaFindMapChannel gives for a missing map, so its result can be passed on unchecked
  // and the input is simply disabled.
  EXPECT_FALSE(shaBindStream(6, -1));
  EXPECT_NE(ds_dd.dd_ulDisabledInputs & (1UL << 6), 0u);
}

TEST_F(DrawState, PlacementGivesOrientedBoxAndCentre) {
  Matrix34f m = Matrix34f::Identity();
  // Moves the object by 10 along x. The box 0..2, 0..4, 0..6 has its centre at (1, 2, 3), which
  // becomes (11, 2, 3).
  m.m03 = 10;
  shaSetObjectPlacement(m, Box3f(0, 0, 0, 2, 4, 6), TRUE, FALSE);
  const OBox3f ob = shaGetObjectOBox();
  EXPECT_EQ(ob.Center(), Vector3f(11, 2, 3));
  // Half the size of the box on each axis, not the full size.
  EXPECT_EQ(ob.vr, Vector3f(1, 2, 3));
  EXPECT_EQ(shaGetObjectAbsoluteCentre(), Vector3f(11, 2, 3));
  FLOAT af[15];
  shaGetObjectOrientedBox(af);
  // In the flat array the centre's x is at index 3 and the half size along x at index 12.
  EXPECT_EQ(af[3], 11.0f);
  EXPECT_EQ(af[12], 1.0f);
  EXPECT_TRUE(shaGetReceiveShadows());
  EXPECT_FALSE(shaGetNoLightFlag());
  // The fade factor is held within 0 to 1: 1.5 becomes 1 and -0.5 becomes 0.
  shaSetFadeFactor(1.5f);
  EXPECT_EQ(shaGetFadeFactor(), 1.0f);
  shaSetFadeFactor(-0.5f);
  EXPECT_EQ(shaGetFadeFactor(), 0.0f);
  shaSetDepthPrepassFlag(TRUE);
  EXPECT_TRUE(shaGetDepthPrepassFlag());
  // The flag is global and SetUp does not clear it, so it is put back here for the tests that
  // follow.
  shaSetDepthPrepassFlag(FALSE);
}
