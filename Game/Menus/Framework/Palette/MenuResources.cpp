/*
 * Names, loads and releases the sounds and textures that the menus share. Constant tables give one
 * file per slot; they are expanded once into full content names, and the load functions go through
 * the slots and fill the single resource set. Each loader empties its target first and leaves it
 * null when the file is not there, so callers must expect empty slots. The same loaders also fill
 * the built-in palette, and menReleaseMenuResources lets go of both.
 */
#include "Game/Menus/Framework/Palette/MenuResources.h"
#include "Game/Menus/Framework/Palette/MenuPalette.h"
#include "Engine/Base/Memory/Memory.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Files/FileSystems/FileSystem.h"
#include "Engine/Files/Stock/ResourceObtain.h"
#include "Engine/Graphics/Texture/ImageMatrix.h"
#include "Engine/Graphics/Texture/Texture.h"
#include "Engine/Sound/Resources/BaseSound.h"
#include <iterator>

namespace {

constexpr const char *MRS_CONTENT_FOLDER = "Content/BrovikVimo/";

constexpr const char *_astrMenuSoundFiles[MSS_COUNT] = {
  "Sounds/Menu/Select2.wav", "Sounds/Menu/Back2.wav", "Sounds/Menu/Move1.wav", "Sounds/Menu/Error.wav", "",
  "Sounds/Menu/Score_Count.wav", "Sounds/Menu/Score_Count_End.wav", "Sounds/Menu/Score_Zero.wav",
};

// A name without a folder is in the folder of the name before it.
constexpr const char *_astrMenuTextureNames[MTS_COUNT] = {
  "Textures/Menu/Upper_background_bar.tex", "Bottom_background_bar.tex", "background_gradient.tex", "smoke.tex",
  "LoadingUpper.tex", "LoadingBottom.tex", "MousePointer.tex", "BcgGalaxy.rsc", "BcgGrid.rsc", "XBoxButtonA.rsc",
  "XBoxButtonB.rsc", "XBoxButtonX.rsc", "XBoxButtonY.rsc", "A_button.tex", "B_button.tex", "X_button.tex",
  "Y_button.tex", "PC_Enter.tex", "PC_Esc.tex", "PC_F1.tex", "PC_F2.tex", "select_button_outbarLcorner.tex",
  "select_button_bar.tex", "select_button_outbar.tex", "ScrollListItemCorner.tex", "ScrollListItemTile.tex",
  "sniper.tex", "textbox_corner.tex", "textbox_tile.tex", "textbox_corner_fill.tex", "textbox_tile_fill.tex",
  "bar_marker.tex", "textbox_cornerV.tex", "textbox_tileV.tex", "textbox_corner_fillV.tex", "textbox_tile_fillV.tex",
  "arrow_selected.tex", "arrow_selectedV.tex", "InGame_Menu_corner.tex", "InGame_Menu_tile.tex", "PopupMenuBcg.tex",
  "Textures/Thumbnails/Default.tex", "Textures/Thumbnails/Mask.tex", "LI_CommunicatorMUTED.tex",
  "LI_CommunicatorON.tex", "LI_CommunicatorTV.tex", "LI_FriendInviteReceived.tex", "LI_FriendInviteSent.tex",
  "LI_GameInviteReceived.tex", "LI_GameInviteSent.tex", "LI_PlayerTalking.tex", "ControllerForwardArrow.tex",
  "ControllerRightArrow.tex", "ControllerLookUpArrow.tex", "ControllerLookRightArrow.tex", "AxesButton.tex",
  "gold_medal.tex", "lock_level.tex", "Textures/Interface/Orvanta/Orvanta_TextBox_Corner.tex",
  "Orvanta_TextBox_CornerBlend.tex", "Orvanta_TextBox_Tile.tex", "Textures/Menu/ExtraMenu_TextBox_Tile_V.tex",
  "ExtraMenu_TextBox_Tile_H.tex", "Textures/Interface/Orvanta/Orvanta_TextBox_Tile_H.tex",
  "Textures/Menu/BoxNoise_tile.tex", "BoxNoise_Corner.tex", "QuestionMark.tex",
};
static_assert(std::size(_astrMenuSoundFiles) == MSS_COUNT && std::size(_astrMenuTextureNames) == MTS_COUNT);

// The full names, made once.
const CString *MenuTextureFiles(void) {
  // The lambda runs on the first call only; later calls return the same array. It is never freed,
  // so the names handed out from it stay valid.
  static const CString *astrFiles = [] {
    CString *astr = new (memAllocateRaw(sizeof(CString) * MTS_COUNT)) CString[MTS_COUNT];
    CString strFolder;
    for (INDEX i = 0; i < MTS_COUNT; i++) {
      const CString strName = _astrMenuTextureNames[i];
      const INDEX iSlash = strName.FindLastChar('/');
      // A name with a folder sets the folder for those after it.
      // "Textures/Menu/Upper_background_bar.tex" has its last slash at 13, so Left(14) keeps
      // "Textures/Menu/", and the next name becomes
      // "Content/BrovikVimo/Textures/Menu/Bottom_background_bar.tex". Moving or inserting a row
      // can therefore change the folder of the rows that follow.
      if (iSlash >= 0) strFolder = strName.Left(iSlash + 1);
      astr[i] = CString(MRS_CONTENT_FOLDER) + (iSlash >= 0 ? strName : strFolder + strName);
    }
    return astr;
  }();
  return astrFiles;
}

const CString *MenuSoundFiles(void) {
  static const CString *astrFiles = [] {
    CString *astr = new (memAllocateRaw(sizeof(CString) * MSS_COUNT)) CString[MSS_COUNT];
    for (INDEX i = 0; i < MSS_COUNT; i++) {
      // An empty entry stays empty. With the folder put in front it would look like a real name
      // and pass the emptiness test in IsMenuFileThere.
      if (!strIsEmpty(_astrMenuSoundFiles[i])) astr[i] = CString(MRS_CONTENT_FOLDER) + _astrMenuSoundFiles[i];
    }
    return astr;
  }();
  return astrFiles;
}

// Whether the stock can have the file: it is stocked, or on disk or in an
// archive under its remapped name. Asking for one that is nowhere would be
// reported as a load error.
BOOL IsMenuFileThere(const char *strFile) {
  if (strIsEmpty(strFile)) return FALSE;
  return filFileExists(resRemapFileName(strFile));
}

BOOL MenuFileHasExtension(const CString &strFile, const char *strExtension) {
  return strFile.GetFileExtension() == strExtension;
}

}  // namespace

CBaseSound *CMenuResourceSet::GetSound(INDEX iSlot) const {
  if (iSlot < 0 || iSlot >= MSS_COUNT) return nullptr;
  return mrs_apsndSounds[iSlot].Get();
}

// Texture slots hold either kind of resource, so the cast decides: a slot with an image matrix
// gives null here and is read through GetImageMatrix instead.
CTexture *CMenuResourceSet::GetTexture(INDEX iSlot) const {
  if (iSlot < 0 || iSlot >= MTS_COUNT) return nullptr;
  return dynamic_cast<CTexture *>(mrs_apresTextures[iSlot].Get());
}

CImageMatrix *CMenuResourceSet::GetImageMatrix(INDEX iSlot) const {
  if (iSlot < 0 || iSlot >= MTS_COUNT) return nullptr;
  return dynamic_cast<CImageMatrix *>(mrs_apresTextures[iSlot].Get());
}

// Empties the slots but keeps the set itself, so the load functions can fill it again.
void CMenuResourceSet::Clear(void) {
  for (Ptr<CBaseSound> &psnd : mrs_apsndSounds) psnd = nullptr;
  for (Ptr<CResource> &pres : mrs_apresTextures) pres = nullptr;
}

CMenuResourceSet &menGetResourceSet(void) {
  // Never destroyed: the menus let go of its slots before the stock ends.
  static CMenuResourceSet *pmrs = new (memAllocateRaw(sizeof(CMenuResourceSet))) CMenuResourceSet;
  return *pmrs;
}

const char *menGetMenuSoundFile(INDEX iSlot) {
  if (iSlot < 0 || iSlot >= MSS_COUNT) return "";
  return MenuSoundFiles()[iSlot].ConstData();
}

const char *menGetMenuTextureFile(INDEX iSlot) {
  if (iSlot < 0 || iSlot >= MTS_COUNT) return "";
  return MenuTextureFiles()[iSlot].ConstData();
}

void menLoadMenuPreset(Ptr<CResource> &presOut, const char *strFile, CDataType *pdtType) {
  // The old resource goes first, so a failed load leaves null and not the previous file's content.
  presOut = nullptr;
  if (pdtType == nullptr || !IsMenuFileThere(strFile)) return;
  presOut = resObtainPreset(pdtType, strFile);
}

void menLoadMenuTexture(Ptr<CTexture> &ptxOut, const char *strFile) {
  // Also needed for the raw pointer write below, which would otherwise overwrite a held reference
  // without releasing it.
  ptxOut = nullptr;
  if (!IsMenuFileThere(strFile)) return;
  Ptr<CResource> pres;
  resObtainResource(pres, mdTypeOf<CTexture>(), 1, TRUE, TRUE, 3, strFile, "");
  // The proxy's reference is handed over unread: reading it would wait for
  // the texture.
  ptxOut.ptr_pso = pres.ptr_pso;
  // The one reference now belongs to ptxOut. Left in pres, it would be dropped a second time when
  // pres goes out of scope.
  pres.ptr_pso = nullptr;
}

void menLoadMenuSound(Ptr<CBaseSound> &psndOut, const char *strFile) {
  psndOut = nullptr;
  if (!IsMenuFileThere(strFile)) return;
  Ptr<CResource> pres;
  resObtainResource(pres, mdTypeOf<CBaseSound>(), 0, FALSE, TRUE, 3, strFile, "");
  // Unlike a texture, the sound is read at once for the cast; a resource of another type leaves
  // the output null.
  psndOut = dynamic_cast<CBaseSound *>(pres.Get());
}

void menLoadMenuSounds(void) {
  CMenuResourceSet &mrs = menGetResourceSet();
  for (INDEX i = 0; i < MSS_COUNT; i++) menLoadMenuSound(mrs.mrs_apsndSounds[i], menGetMenuSoundFile(i));
}

void menLoadMenuTextures(void) {
  CMenuResourceSet &mrs = menGetResourceSet();
  for (INDEX i = 0; i < MTS_COUNT; i++) {
    const CString &strFile = MenuTextureFiles()[i];
    // The extension picks the kind: ".rsc" files load as image matrices, the rest as textures.
    if (MenuFileHasExtension(strFile, ".rsc")) {
      menLoadMenuPreset(mrs.mrs_apresTextures[i], strFile, mdTypeOf<CImageMatrix>());
    } else {
      Ptr<CTexture> ptx;
      menLoadMenuTexture(ptx, strFile);
      // The slot is a Ptr to the base class, so the reference is moved by hand, again without
      // reading the proxy. The slot must be nulled before the raw write or its old reference would
      // be lost.
      mrs.mrs_apresTextures[i] = nullptr;
      mrs.mrs_apresTextures[i].ptr_pso = ptx.ptr_pso;
      ptx.ptr_pso = nullptr;
    }
  }
}

// Has to run while the resource stock still exists, since neither holder is destroyed at exit.
// Afterwards menGetMenuPalette returns null and the slots are empty until the next load.
void menReleaseMenuResources(void) {
  menSetMenuPalette(nullptr);
  menGetResourceSet().Clear();
}
