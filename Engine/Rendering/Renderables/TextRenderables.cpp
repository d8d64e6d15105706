/*
 * Shows queued texts either over the screen or in the world. Both classes wrap a text queue: the
 * setters change it, collection asks for a command when it has something to draw, and the queue is
 * drawn when that command is rendered. The screen version submits an effect command itself,
 * whereas the world version returns an object command to its caller.
 */
#include "Engine/Rendering/Renderables/TextRenderables.h"
#include "Engine/Rendering/RenCmds/Commands/EfxRenCmd.h"
#include "Engine/Rendering/RenCmds/Objects/ObjRenCmd.h"
#include "Engine/Reflection/Declare/Declare.h"

// Higher than the opaque key 0x30000 and the translucent key 0x80000, so with keys sorted upward
// the overlay comes after both.
#define TRFX_OVERLAY_KEY 0xE0000UL

// ---- over the screen

CTextRenderable2D::~CTextRenderable2D() {
  trfx_tqTextQueue.ClearTexts(nullptr, FALSE);
  trfx_tqTextQueue.DeleteAll();
}
CDataType *CTextRenderable2D::mdGetDataType(void) const { return mdTypeOf<CTextRenderable2D>(); }

// The result is null even when a text will be shown: it says only that there is no object command
// for the caller to handle.
CObjRenCmd *CTextRenderable2D::CollectRenderCommands(void) {
  // A queue with nothing to show asks for no pass of its own.
  if (!trfx_tqTextQueue.HasAnythingToDraw()) return nullptr;
  // Effect commands are not object commands: it enters the view itself.
  CEfxRenCmd *perc = CreateEfxRenCmd();
  if (perc == nullptr) return nullptr;
  // The key must be in place before Submit, which hands the command over to the view.
  perc->rc_ulSortKey = TRFX_OVERLAY_KEY;
  perc->Submit();
  return nullptr;
}

void CTextRenderable2D::RenderEffect(CRenCmd *) { trfx_tqTextQueue.RenderTexts2D(trfx_bRenderTextRegion); }

void CTextRenderable2D::SetTextAndBackground(CTextEffectConfiguration *ptfxc, CTextFXBcgConfig *ptfxbc,
                                             const CString &strText, BOOL bStayForever) {
  trfx_tqTextQueue.SetText(ptfxc, ptfxbc, strText, bStayForever);
}
void CTextRenderable2D::ClearAllTexts(void) { trfx_tqTextQueue.ClearAllTexts(); }
void CTextRenderable2D::Reset(void) { trfx_tqTextQueue.Reset(); }

// ---- in the world

CTextRenderingEffect3D::~CTextRenderingEffect3D() {
  trfx_tqTextQueue.ClearTexts(nullptr, FALSE);
  trfx_tqTextQueue.DeleteAll();
}
CDataType *CTextRenderingEffect3D::mdGetDataType(void) const { return mdTypeOf<CTextRenderingEffect3D>(); }

CObjRenCmd *CTextRenderingEffect3D::CollectRenderCommands(void) {
  if (!trfx_tqTextQueue.HasAnythingToDraw()) return nullptr;
  // No Submit follows, unlike for the overlay: this is an object command and goes back to the
  // caller.
  CObjRenCmd *porc = CreateObjRenCmd(3e38f, 0.0f, FALSE);
  if (porc == nullptr) return nullptr;
  porc->rc_ulSortKey = RCK_TRANSLUCENT;
  // Translucent commands draw far to near.
  porc->rc_fDistance = -porc->rc_fDistance;
  return porc;
}

void CTextRenderingEffect3D::Render(CObjRenCmd *) {
  // Placement, box and flags are read from the renderable when it is drawn, not from the command,
  // so the parameter has no name.
  trfx_tqTextQueue.RenderTexts3D(as_qvAbsPlacement, GetBoundingBox(), trfx_bFaceForward, trfx_bDoubleSided,
                                 trfx_bRenderTextRegion);
}

void CTextRenderingEffect3D::SetTextAndBackground(CTextEffectConfiguration *ptfxc, CTextFXBcgConfig *ptfxbc,
                                                  const CString &strText, BOOL bStayForever) {
  trfx_tqTextQueue.SetText(ptfxc, ptfxbc, strText, bStayForever);
}
void CTextRenderingEffect3D::ClearAllTexts(void) { trfx_tqTextQueue.ClearAllTexts(); }
void CTextRenderingEffect3D::Reset(void) { trfx_tqTextQueue.Reset(); }

// ---- reflection

namespace {
// Both classes use this list, as their SetTextAndBackground methods take the same parameters. If
// one signature changes, it needs a list of its own.
constexpr SDeclArgument _adaTrfxSetTextAndBackground[] = {
  {"CTextEffectConfiguration*", "ptfxc"}, {"CTextFXBcgConfig*", "ptfxbc"}, {"CString", "strText"},
  {"BOOL", "bStayForever"}};
constexpr SDeclArgument _adaTrfxSetBoundingBox[] = {{"Box3f", "box"}};

constexpr SDeclMember _admTextRenderable2D[] = {
  MD_MEMBER(CTextRenderable2D, trfx_tqTextQueue, "CTextQueue"),
  MD_MEMBER(CTextRenderable2D, trfx_bRenderTextRegion, "BOOL").Display("Render text region"),
  MD_MEMBER(CTextRenderable2D, trfx_boxIn3D, "Box3f").Display("Box"),
};
constexpr SDeclMember _admTextRenderingEffect3D[] = {
  MD_MEMBER(CTextRenderingEffect3D, trfx_tqTextQueue, "CTextQueue"),
  MD_MEMBER(CTextRenderingEffect3D, trfx_boxIn3D, "Box3f").Display("Box"),
  MD_MEMBER(CTextRenderingEffect3D, trfx_bFaceForward, "BOOL").Display("Face forward"),
  MD_MEMBER(CTextRenderingEffect3D, trfx_bDoubleSided, "BOOL").Display("Double sided"),
  MD_MEMBER(CTextRenderingEffect3D, trfx_bRenderTextRegion, "BOOL").Display("Render text region"),
};
// These are the numbers given in the MD_METHOD records, not positions in the array: number 5
// stands first.
constexpr SDeclTypeLink _adtl2DMethods[] = {mdByIndex(5), mdByIndex(6), mdByIndex(7)};
constexpr SDeclTypeLink _adtl3DMethods[] = {mdByIndex(8), mdByIndex(9), mdByIndex(10), mdByIndex(11),
                                            mdByIndex(12)};

// The methods of both classes share one array, so their numbers, 5 to 12, must not repeat between
// the classes. Methods without parameters leave the argument list out.
constexpr SDeclRecord _adrTextRenderables[] = {
  MD_METHOD(5, CTextRenderable2D, SetTextAndBackground, "void", _adaTrfxSetTextAndBackground),
  MD_METHOD(6, CTextRenderable2D, ClearAllTexts, "void"),
  MD_METHOD(7, CTextRenderable2D, Reset, "void"),
  MD_METHOD(8, CTextRenderingEffect3D, SetTextAndBackground, "void", _adaTrfxSetTextAndBackground),
  MD_METHOD(9, CTextRenderingEffect3D, ClearAllTexts, "void"),
  MD_METHOD(10, CTextRenderingEffect3D, Reset, "void"),
  MD_METHOD(11, CTextRenderingEffect3D, SetBoundingBox, "void", _adaTrfxSetBoundingBox),
  MD_METHOD(12, CTextRenderingEffect3D, GetBoundingBoxScript, "Box3f"),
  mdStruct<CTextRenderable2D>("CTextRenderable2D").Base("CRenderable").Members(_admTextRenderable2D)
    .Methods(_adtl2DMethods),
  mdStruct<CTextRenderingEffect3D>("CTextRenderingEffect3D").Base("CRenderable").Members(_admTextRenderingEffect3D)
    .Methods(_adtl3DMethods),
};
}  // namespace
MD_DECLARE_BLOCK("Engine", "Rendering/TextRenderables", _adrTextRenderables);
