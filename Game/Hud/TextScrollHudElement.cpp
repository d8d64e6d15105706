/*
 * Keeps the state of a scrolling text and declares it to the reflection. The text, the start time
 * and the value are set together by StartScrolling and reset together by StopScrolling.
 */
#include "Game/Hud/TextScrollHudElement.h"
#include "Game/Project/Running/ProjectGame.h"
#include "Engine/Files/Resources/Text.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CTextScrollHudElement::mdGetDataType(void) const { return mdTypeOf<CTextScrollHudElement>(); }

void CTextScrollHudElement::StartScrolling(const Ptr<CTextResource> &ptrText, FLOAT fValue) {
  he_ptrText = ptrText;
  // A second call while a text scrolls replaces it and starts the time anew.
  he_tmStart = prjGetCurrentTime();
  he_fValue = fValue;
}

void CTextScrollHudElement::StopScrolling(void) {
  he_ptrText = nullptr;
  // IsScrolling looks at this time alone, so this reset is what ends the scroll.
  he_tmStart = Time{-1};
  he_fValue = -1.0f;
}

namespace {
constexpr SDeclMember _admTextScrollHudElement[] = {
  MD_MEMBER(CTextScrollHudElement, he_ptrText, mdByIndex(0)),
  MD_MEMBER(CTextScrollHudElement, he_tmStart, "Time"),
  MD_MEMBER(CTextScrollHudElement, he_fValue, "FLOAT"),
};
constexpr SDeclRecord _adrTextScrollHudElement[] = {
  mdSmartPointerType(0, "Ptr<CTextResource>", "CTextResource"),
  mdStruct<CTextScrollHudElement>("CTextScrollHudElement").Base("CHudElement").Members(_admTextScrollHudElement),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Hud/TextScrollHudElement", _adrTextScrollHudElement);
