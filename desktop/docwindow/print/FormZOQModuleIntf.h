#pragma once

// The form print module's interfaces as the document window uses them: the module's own
// declarations, which an outside module shares.

#include "desktop/printlayout/module/FormZOQModuleCOM_TLB.h"

namespace vimo::docwindow {

using formzoq::IDispatch;
using formzoq::IFeedBack;
using formzoq::IField_ver1_0;
using formzoq::IForm_ver1_0;
using formzoq::IFormsFooter;
using formzoq::IID_IFeedBack;
using formzoq::IID_IMain_ver1_0;
using formzoq::IMain_ver1_0;
using formzoq::IMain_ver1_1;
using formzoq::IPrintWindow_ver1_0;
using formzoq::ISetForms_ver1_0;
using formzoq::OleVariantClear;
using formzoq::OleVariantText;
using formzoq::TFormZOQMainInterface;
using formzoq::TOleText;
using formzoq::TOleVariant;
using formzoq::VARIANT_FALSE;
using formzoq::VARIANT_TRUE;
using formzoq::VT_BSTR;
using formzoq::VT_EMPTY;
using formzoq::VT_I4;

} // namespace vimo::docwindow
