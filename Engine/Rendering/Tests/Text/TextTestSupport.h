#pragma once
// Fonts for the text tests: the reflection declared once, the built-in font,
// and a small font made by hand whose table and glyphs a test can bend.
#include "Engine/Core/Threads/ThreadRegistry.h"
#include "Engine/Reflection/Builtin/Bootstrap.h"
#include "Engine/Reflection/Declare/DeclareModules.h"
#include "Engine/Rendering/Text/Font.h"
#include "Engine/Rendering/Text/FontInstance.h"

inline void TextTestDeclareTypes(void) {
  thrRegisterMainThread();
  mdDeclareBuiltinTypes();
  mdDeclareModuleBlocks("Core");
  mdDeclareModuleBlocks("Engine");
}

// The built-in font in an instance at scale 1 (font pixels = screen pixels).
class CBuiltInFontInstance : public CFontInstance {
public:
  CBuiltInFontInstance() {
    TextTestDeclareTypes();
    Ptr<CFont> pfnt = fntCreateBuiltInFont();
    SetFont(pfnt.Get());
  }
};
