#pragma once

// The print window object a set of forms hands out: its title, default action, PDF folder,
// show mode, parent window and selected form, and the print form that shows, prints or exports
// the set's forms. Version 0 answers IPrintWindow_ver1_0, 1 to 3 the newer interfaces up to
// IPrintWindow_ver1_<version>. The form is made when first needed: by the first route (no
// parent, no stored placement) for Show(Modal) and WindowHandle, by the second (parent window,
// embedding style, the stored "PrintWindow" placement, a pending selection) for Show().

#include "desktop/printlayout/module/FormZOQModule.h"

namespace vimo::zerf2 {
class TPrintForm;
}

namespace vimo::formzoq {

class TFormPrintWindow final : public TKuvoMainObjectNOCOM,
                               public IPrintWindow_ver1_0,
                               public IPrintWindow_ver1_3 {
public:
    TFormPrintWindow(TSetForms* set, int32_t version);
    VIMO_FORMZOQ_OBJECT_SLOTS

    HRESULT Show(int16_t Modal) override;
    HRESULT Show() override;
    uint64_t WindowHandle() override;
    HRESULT Get_DefaultAction(int32_t* Value) override;
    HRESULT Set_DefaultAction(int32_t Value) override;
    HRESULT Get_PrintTitle(TOleVariant* Value) override;
    HRESULT Set_PrintTitle(const TOleVariant* Value) override;
    HRESULT Get_ShowMode(int32_t* Value) override;
    HRESULT Set_ShowMode(int32_t Value) override;
    HRESULT Get_ParentWindowHandle(uint64_t* Value) override;
    HRESULT Set_ParentWindowHandle(uint64_t Value) override;
    HRESULT Get_IsCancel(int16_t* Value) override;
    HRESULT Get_Selectedform(IForm_ver1_1** Value) override;
    HRESULT Set_Selectedform(IForm_ver1_1* Value) override;
    char16_t* Get_PDFDir() override;
    void Set_PDFDir(const char16_t* Value) override;

    TSetForms& SetForms() const noexcept { return *FSetForms; }
    const std::u16string& PrintTitle() const noexcept { return FPrintTitle; }
    int32_t DefaultAction() const noexcept { return FDefaultAction; }
    const std::u16string& PDFDir() const noexcept { return FPDFDir; }

protected:
    ~TFormPrintWindow() override;
    void* interfaceFor(const TGUID& iid) override;

    // The form, null until made.
    zerf2::TPrintForm* PrintForm() const;
    // The mode Show() uses: 0 without a parent window.
    int32_t EffectiveShowMode() const noexcept { return FParentWindowHandle ? FShowMode : 0; }

private:
    zerf2::TPrintForm& GetPrintForm();
    zerf2::TPrintForm& GetPrintForm_ver1_1();
    zerf2::TPrintForm& makeForm();
    void UpdatePrintForm();
    void PrinterFrameApply();
    void PrinterFrameDataTransfer(const std::u16string& dataID, std::string& data, int type,
                                  int action);
    void applySelectedForm(IForm_ver1_1* value);
    void showModeless(zerf2::TPrintForm& form);
    void freeForm();

    TSetForms* FSetForms;
    int32_t FVersion;
    int32_t FDefaultAction = 0;
    int32_t FShowMode = 0;
    uint64_t FParentWindowHandle = 0;
    bool FIsCancel = false;
    std::u16string FPrintTitle;
    std::u16string FPDFDir;
    ComPtr<IForm_ver1_1> FSelectedForm;
    struct TView;
    std::unique_ptr<TView> FView;
};

} // namespace vimo::formzoq
