// The reflected assistant message resource and its categories, and how a
// message is obtained from its file.

#include "Game/Player/Inventory/OrvantaMessageData.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"

CDataType *COrvantaMessageData::mdGetDataType(void) const { return mdTypeOf<COrvantaMessageData>(); }

// The resource stock does the loading, and this method only turns its outcome into a typed pointer
// or null. Failures arrive in the local exception context and end here as a log line, so callers
// see nothing but a null pointer and must test for it.
Ptr<COrvantaMessageData> COrvantaMessageData::Obtain(const char *strFileName) {
  CExceptionContext ec;
  const Ptr<CResource> pres = resObtainTrustedPtr_t(ec, mdTypeOf<COrvantaMessageData>(), strFileName, "");
  if (ec.HasException()) {
    conError("%1\n", ec.GetText());
    return nullptr;
  }
  // The cast gives null for a resource of another class as well as for a null one. The local
  // pointer keeps its reference until the returned one has taken its own.
  return Ptr<COrvantaMessageData>(dynamic_cast<COrvantaMessageData *>(pres.Get()));
}

namespace {
// Names exist for the values 0 to 3 only. The member can still hold another number, which
// COrvantaMessageHolder::ThemeOfCategory files under strategy.
constexpr SDeclEnumEntry _adeeOrvantaMessageCategory[] = {
  {NMC_STRATEGY, "NMC_STRATEGY", "Strategy"},
  {NMC_HINT, "NMC_HINT", "Hint"},
  {NMC_ENEMY, "NMC_ENEMY", "Enemy"},
  {NMC_WEAPON, "NMC_WEAPON", "Weapon"},
};
// mdByIndex takes the number given to a pointer type in the record list below: 0 for the model, 1
// for the image, 2 for the text. Renumbering one there means changing it here too.
constexpr SDeclMember _admOrvantaMessageData[] = {
  MD_MEMBER(COrvantaMessageData, nmd_nmcCategory, "OrvantaMessageCategory").Display("Category"),
  MD_MEMBER(COrvantaMessageData, nmd_pmcModel, mdByIndex(0)).Display("Model"),
  MD_MEMBER(COrvantaMessageData, nmd_idModelAnimation, "IDENT").Display("Model animation"),
  MD_MEMBER(COrvantaMessageData, nmd_fModelSize, "FLOAT").Display("Model size"),
  MD_MEMBER(COrvantaMessageData, nmd_fGameSize, "FLOAT").Display("Game size"),
  MD_MEMBER(COrvantaMessageData, nmd_fRotation, "FLOAT").Display("Rotation"),
  MD_MEMBER(COrvantaMessageData, nmd_vOffset, "Vector3f").Display("Offset"),
  MD_MEMBER(COrvantaMessageData, nmd_ptxImage, mdByIndex(1)).Display("Image"),
  MD_MEMBER(COrvantaMessageData, nmd_ptrText, mdByIndex(2)).Display("Text"),
};
constexpr SDeclRecord _adrOrvantaMessageData[] = {
  mdSmartPointerType(0, "Ptr<CModelConfiguration>", "CModelConfiguration"),
  mdSmartPointerType(1, "Ptr<CTexture>", "CTexture"),
  mdSmartPointerType(2, "Ptr<CTextResource>", "CTextResource"),
  mdEnum<OrvantaMessageCategory>("OrvantaMessageCategory", _adeeOrvantaMessageCategory),
  mdStruct<COrvantaMessageData>("COrvantaMessageData").Base("CResource").Display("Orvanta message data")
    .Members(_admOrvantaMessageData),
};
}  // namespace
MD_DECLARE_BLOCK("BrovikVimo_Project", "Game/Player/Inventory/OrvantaMessageData", _adrOrvantaMessageData);
