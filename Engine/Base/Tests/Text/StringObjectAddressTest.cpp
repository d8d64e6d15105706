// An object named in text by its data type and its handle.

#include "Engine/Base/Text/String.h"
#include "Engine/Base/Memory/HandleTable.h"
#include "Engine/Base/Memory/Memory.h"
#include <gtest/gtest.h>
#include <regex>
#include <string>

TEST(StringObjectAddress, NamesTheTypeAndPrintsTheHandleInHex) {
  // Only a block of the memory manager can carry a handle.
  void *pv = memAllocate(16, nullptr);
  ASSERT_EQ(hndFindHandle(pv), 0u);

  const std::string str = CString::FromObjectAddress(pv, "INDEX").ConstData();
  const ULONG ulHandle = hndFindHandle(pv);  // made by the first request
  ASSERT_NE(ulHandle, 0u);
  char achHandle[16];
  snprintf(achHandle, sizeof(achHandle), "0x%08x", (unsigned)ulHandle);
  EXPECT_EQ(str, std::string("#ObjectAddress(INDEX, ") + achHandle + ")");
  EXPECT_TRUE(std::regex_match(str, std::regex(R"(#ObjectAddress\(INDEX, 0x[0-9a-f]{8}\))"))) << str;
  EXPECT_STREQ(CString::FromObjectAddress(pv, "INDEX"), str.c_str());  // the same handle again

  EXPECT_STREQ(CString::FromObjectAddress(nullptr, nullptr), "#ObjectAddress(, 0x00000000)");
  memUncount(pv, nullptr);
  memFree(pv);
}
