#pragma once
// The four "How to Play" pages: pictures with captions that name the
// player's own keys. Each page's Continue pushes the next one over it, the
// last page's Return closes the whole chain at once, and Back closes the
// page on top. Captions are set again whenever the player changes between
// the game pad and the keyboard, so their key names follow the device.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"
#include "Game/Menus/Framework/MenuScreen.h"
#include <cstdint>

class CTextWidget;

#define HELP_MAX_COLUMNS 3

// What a page keeps of its captions: the text widgets (owned by the page's
// widget tree), and the input mode and device they were last set for.
class CHelpCaptions {
public:
  CTextWidget *hc_aptwCaptions[HELP_MAX_COLUMNS] = {nullptr, nullptr, nullptr};
  INDEX hc_ctCaptions = 0;
  IDENT hc_idInputMode;
  INDEX hc_iDevice = INT32_MAX;
};

class CMSHelp : public CMenuScreen {
public:
  CHelpCaptions ms_hcCaptions;
  CDataType *mdGetDataType(void) const override;
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  // The captions follow the input device, then the base's answer.
  BOOL IsBusy(void) override;
  // Continue: the next page on top.
  void Aux3_OnClick(void);
};

class CMSHelp2 : public CMenuScreen {
public:
  CHelpCaptions ms_hcCaptions;
  CDataType *mdGetDataType(void) const override;
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  BOOL IsBusy(void) override;
  void Aux3_OnClick(void);
};

class CMSHelp3 : public CMenuScreen {
public:
  CHelpCaptions ms_hcCaptions;
  CDataType *mdGetDataType(void) const override;
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  BOOL IsBusy(void) override;
  void Aux3_OnClick(void);
};

class CMSHelp4 : public CMenuScreen {
public:
  CHelpCaptions ms_hcCaptions;
  CDataType *mdGetDataType(void) const override;
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  BOOL IsBusy(void) override;
  // Return: the whole chain closes (CloseHelpChain).
  void Aux3_OnClick(void);
  // With exactly CMSHelp3, CMSHelp2 and CMSHelp below it in that order,
  // closes this screen and those three, top first; any other stack trips the
  // code guard (one site per place in the chain) and closes nothing.
  void CloseHelpChain(void);
};
