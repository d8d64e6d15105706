// Program texts come from the embedded table or the disk through one cache:
// names ignore case, a final line feed is added, failures are not kept.
#include "Engine/Graphics/Shader/Programs/ShaderSources.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Files/FileSystems/EmbeddedFileSystem.h"
#include "Engine/Files/Tests/FileTestRoot.h"
#include <gtest/gtest.h>

namespace {

class ShaderSources : public testing::Test {
protected:
  CFileTestRoot ss_ftr;
  void SetUp() override { shaClearSourceCache(); }
  void TearDown() override { shaClearSourceCache(); }
};

TEST_F(ShaderSources, NamesIgnoreCaseAndAFinalLineFeedIsAdded) {
  // A text the test can change under the embedded table's entry.
  static char achSrcTestDefault[] = "void main() {}";
  filRegisterEmbeddedFile("Sources/SrcTest/Default.sh", achSrcTestDefault);
  CExceptionContext ec;
  EXPECT_EQ(std::string(shaGetSourceText(ec, "SrcTest/Default.sh")), "void main() {}\n");
  // The text changes; the other spelling is still served from the cache.
  achSrcTestDefault[0] = 'V';
  EXPECT_EQ(std::string(shaGetSourceText(ec, "srctest/DEFAULT.SH")), "void main() {}\n");
  EXPECT_FALSE(ec.HasException());
  // A reload reads afresh.
  shaClearSourceCache();
  EXPECT_EQ(std::string(shaGetSourceText(ec, "SrcTest/Default.sh")), "Void main() {}\n");
  // A text that ends in a line feed stays as it is; an empty one becomes one
  // line feed.
  filRegisterEmbeddedFile("Sources/SrcTest/Fed.sh", "a\nb\n");
  EXPECT_EQ(std::string(shaGetSourceText(ec, "SrcTest/Fed.sh")), "a\nb\n");
  filRegisterEmbeddedFile("Sources/SrcTest/Empty.hs", "");
  EXPECT_EQ(std::string(shaGetSourceText(ec, "SrcTest/Empty.hs")), "\n");
  EXPECT_FALSE(ec.HasException());
}

TEST_F(ShaderSources, AMissingSourceIsEmptyWithItsFailureAndReadAgainNextTime) {
  {
    CExceptionContext ec;
    EXPECT_TRUE(shaGetSourceText(ec, "SrcTest/Later.psh").IsEmpty());
    EXPECT_TRUE(ec.HasException());
  }
  filRegisterEmbeddedFile("Sources/SrcTest/Later.psh", "late");
  CExceptionContext ec;
  EXPECT_EQ(std::string(shaGetSourceText(ec, "SrcTest/Later.psh")), "late\n");
  EXPECT_FALSE(ec.HasException());
}

TEST_F(ShaderSources, UnsignedDiskCopiesAndNamesOutsideTheSourcesAreRefused) {
  {
    // Program texts are the program's own: an unsigned file is not read.
    ss_ftr.Write("Sources/SrcTest/Planted.sh", "planted");
    CExceptionContext ec;
    EXPECT_TRUE(shaGetSourceText(ec, "SrcTest/Planted.sh").IsEmpty());
    EXPECT_TRUE(ec.HasException());
  }
  ss_ftr.Write("Secret.txt", "secret");
  for (const char *strName : {"../Secret.txt", "/Secret.txt", "a:/Secret.txt", "SrcTest\\x.hs", "", "$x"}) {
    CExceptionContext ec;
    EXPECT_TRUE(shaGetSourceText(ec, strName).IsEmpty()) << strName;
    EXPECT_TRUE(ec.HasException()) << strName;
  }
}

TEST_F(ShaderSources, EngineTextsAreEmbeddedAndComeBeforeTheDisk) {
  shaRegisterEngineSources();
  shaRegisterEngineSources();  // once per run
  const char *strFog = filFindEmbeddedFile("Sources/Engine/Graphics/Shader/Include/Fog.hs");
  ASSERT_NE(strFog, nullptr);
  // The embedded file system comes first in the search order.
  ss_ftr.Write("Sources/Engine/Graphics/Shader/Include/Fog.hs", "disk copy\n");
  CExceptionContext ec;
  const CString strText = shaGetSourceText(ec, "Engine/Graphics/Shader/Include/Fog.hs");
  EXPECT_EQ(std::string(strText), strFog);
  EXPECT_NE(strstr(strText, "#define c_vColFog REG(12)"), nullptr);
  static const char *const astrIncludes[] = {"BasicTransformations", "BumpOffsetMapping", "Fog", "Lighting",
    "Macros", "Misc", "Reflection", "RGBEConversion", "ShadowBuffer", "Skinning", "SphericalHarmonics"};
  for (const char *strInclude : astrIncludes) {
    const CString strPath = CString::PrintF("Sources/Engine/Graphics/Shader/Include/%1.hs", strInclude);
    EXPECT_NE(filFindEmbeddedFile(strPath), nullptr) << strInclude;
  }
}

}  // namespace
