// The context pool of the service "MetaIndex": one context kept for reuse,
// every other one made for one use.
#include "Engine/Reflection/Types/MetaIndex.h"
#include "Engine/Files/Metadata/ObjectGraph.h"
#include "Engine/Base/Memory/Memory.h"
#include <gtest/gtest.h>

TEST(MetaContextPool, KeepsOneContextAndDestroysTheExtraOnes) {
  mdStartMetaIndexService();
  SMetaContextPool *pmcp = md_pmcpContextPool;
  ASSERT_NE(pmcp, nullptr);
  const UQUAD uqHeapBefore = memGetHeapByteTotal();

  CObjectGraphContext *pogc1 = mdTakePooledContext(pmcp);
  CObjectGraphContext *pogc2 = mdTakePooledContext(pmcp);
  ASSERT_NE(pogc1, nullptr);
  ASSERT_NE(pogc2, nullptr);
  EXPECT_NE(pogc1, pogc2);
  // A fresh context: empty, with no writer.
  EXPECT_EQ(pogc2->Count(), 0);
  EXPECT_EQ(pogc2->ogc_pbwWriter, nullptr);
  EXPECT_EQ(pmcp->mcp_ctExtra, 1);

  EXPECT_TRUE(mdReturnPooledContext(pmcp, pogc1));  // kept for the next take
  EXPECT_TRUE(mdReturnPooledContext(pmcp, pogc2));  // destroyed
  EXPECT_TRUE(mdReturnPooledContext(pmcp, pogc1));  // given back twice: still handed out once
  EXPECT_EQ(pmcp->mcp_ctExtra, 0);
  EXPECT_EQ(pmcp->mcp_ctExtraMaximum, 1);
  EXPECT_EQ(pmcp->mcp_apogcContexts.Count(), 1);
  EXPECT_EQ(pmcp->mcp_ctTakes, 2);
  EXPECT_EQ(pmcp->mcp_ctReturns, 3);

  EXPECT_EQ(mdTakePooledContext(pmcp), pogc1);
  CObjectGraphContext *pogc3 = mdTakePooledContext(pmcp);
  EXPECT_NE(pogc3, pogc1);
  mdReturnPooledContext(pmcp, pogc3);
  mdReturnPooledContext(pmcp, pogc1);

  // A context the pool never made is ignored.
  {
    CObjectGraphContext ogcForeign;
    EXPECT_FALSE(mdReturnPooledContext(pmcp, &ogcForeign));
  }
  EXPECT_EQ(pmcp->mcp_apogcContexts.Count(), 1);

  mdStopMetaIndexService();
  EXPECT_EQ(md_pmcpContextPool, nullptr);
  // The kept context and the pool went with the stop.
  EXPECT_LT(memGetHeapByteTotal(), uqHeapBefore);
}
