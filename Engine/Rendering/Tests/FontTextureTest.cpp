// Fonts of older files get a new, empty static texture when read.

#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Memory/Ptr.h"
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Files/Metadata/Container/MetaDataFile.h"
#include "Engine/Files/Streams/Stream.h"
#include "Engine/Graphics/Texture/StaticTexture.h"
#include "Engine/Rendering/Text/Font.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include <gtest/gtest.h>
#include <cstring>
#include <vector>

namespace {

// Makes an older file out of a new one: a font is written to memory, the format number stored
// beside its type name is overwritten, and the bytes are read back. Only that number changes; the
// rest keeps the current layout.
Ptr<CFont> FontReadAtFormat(ULONG ulFormat) {
  CExceptionContext ec;
  CStream strm;
  strm.CreateMemoryStream();
  Ptr<CFont> pfnt = new (mdTypeOf<CFont>()) CFont;
  pfnt->fnt_pixScrCellHeight = 20;
  pfnt->fnt_pixScrCellFixWidth = 10;
  mdWriteMetaDataFile_t(ec, strm, mdTypeOf<CFont>(), pfnt.Get());
  std::vector<UBYTE> aub((size_t)strm.GetSize());
  strm.SetPos_t(ec, 0);
  strm.Read_t(ec, aub.data(), (SLONG)aub.size());
  // The stored format follows the type's name ("CFont", not "CFontCharacter").
  const UBYTE aubName[9] = {'C', 'F', 'o', 'n', 't', FNT_FORMAT, 0, 0, 0};
  // The pattern is five letters and a four-byte format, so the bound keeps the compare inside the
  // data. Only the first match is changed.
  for (size_t i = 0; i + 9 <= aub.size(); i++) {
    if (memcmp(&aub[i], aubName, 9) != 0) continue;
    // Lowest byte first: format 1 is stored as 1, 0, 0, 0.
    for (INDEX j = 0; j < 4; j++) aub[i + 5 + j] = (UBYTE)(ulFormat >> (8 * j));
    break;
  }
  CStream strmOld;
  strmOld.CreateMemoryStream_t(ec, aub.data(), (SLONG)aub.size());
  CMetaPointer mp = mdReadMetaDataFile_t(ec, strmOld);
  EXPECT_FALSE(ec.HasException()) << ec.GetText();
  return (CFont *)mp.mp_pvObject;
}

TEST(FontTexture, OldFontsGetAnEmptyStaticTexture) {
  thrRegisterMainThread();
  mdDeclareBuiltinTypes();
  mdDeclareModuleBlocks("Core");
  mdDeclareModuleBlocks("Engine");
  Ptr<CFont> pfntOld = FontReadAtFormat(1);
  ASSERT_NE(pfntOld.Get(), nullptr);
  EXPECT_EQ(pfntOld->fnt_pixScrCellHeight, 20);
  ASSERT_NE(pfntOld->fnt_ptexFont.Get(), nullptr);
  EXPECT_EQ(pfntOld->fnt_ptexFont->mdGetDataType(), mdTypeOf<CStaticTexture>());
  EXPECT_EQ(pfntOld->fnt_ptexFont->GetWidth(), 0);
  // The counterpart: with the current number the same round trip leaves the texture null, so the
  // texture above comes from the handling of the old format.
  Ptr<CFont> pfntNew = FontReadAtFormat(FNT_FORMAT);
  ASSERT_NE(pfntNew.Get(), nullptr);
  EXPECT_EQ(pfntNew->fnt_ptexFont.Get(), nullptr);
}

}  // namespace
