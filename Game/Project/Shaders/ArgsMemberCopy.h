#pragma once
// Copying the argument values of a shader arguments class member by member:
//
//   prjCopyArgMembers(*this, saOther, &CMyArgs::sp_ptxBase, &CMyArgs::sp_fStretch);
//
// Each value copies with its own CopyFrom (textures shared by reference).

template<class TArgs, class... TMembers>
void prjCopyArgMembers(TArgs &saTo, const TArgs &saFrom, TMembers TArgs::*... apmMembers) {
  ((saTo.*apmMembers).CopyFrom(saFrom.*apmMembers), ...);
}
