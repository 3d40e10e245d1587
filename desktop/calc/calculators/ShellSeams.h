#pragma once

// What the calculators take from and give to the application shell, as small interfaces the
// shell fills: the tax-return window that holds the set calculator and starts transfers, the
// set writer that stores linked values and reads module file names, and the new-set wizard
// that names new documents.

#include "desktop/calc/calculators/CalcTypes.h"

#include <string>

namespace vimo::calc {

// The tax-return window.
class ITaxReturnWindow {
public:
    // The calculator manager of the window's documents.
    virtual TFormulCalcManager* CalcManager() = 0;
    // True while documents are being transferred into the engine set.
    virtual bool TrwaTransfer() const = 0;
    virtual void LockMainForms() = 0;
    virtual void UnlockMainForms() = 0;
    // Calculates the whole set after values were written from outside the window.
    virtual void CalcAll() = 0;

protected:
    ~ITaxReturnWindow() = default;
};

class TZestawVimoCalc;

// The tax-return window as the engine-backed calculators reach it: it holds the set
// calculator of the return.
class IPITWindow {
public:
    virtual TZestawVimoCalc* ZestawVimoCalc() = 0;

protected:
    ~IPITWindow() = default;
};

// The document-window frame that owns a window's calculators; null outside a tax-return
// window.
class IFormulWindowFrame {
public:
    virtual IPITWindow* PITWindow() = 0;

protected:
    ~IFormulWindowFrame() = default;
};

// The new-set wizard: stores the caption a new document gets.
class INewSetWizard {
public:
    virtual void StoreShortUserCaption(TFormulData* document, std::u16string_view caption) = 0;

protected:
    ~INewSetWizard() = default;
};

// The set writer (set-level data text).
class ISetDocs {
public:
    virtual bool SaveSet(TStrings& out) = 0;
    virtual bool LoadSet(const TStrings& in) = 0;

protected:
    ~ISetDocs() = default;
};

// The linked values of every calculator of a window, one "key=value" line per link key.
void SaveLinkedValues(TFormulCalcManager& manager, TStrings& out, bool withNull);
// Hands stored linked values to every calculator of a window and calculates the window as a
// write from outside does; true when some field changed.
bool LoadLinkedValues(TFormulCalcManager& manager, const TStrings& in);
// The file name of the layout and print definition of a registered form version; the project
// symbol itself when no module serves it.
std::u16string ModuleFileName(std::u16string_view projectSymbol);
// The default caption of a new document, as the wizard stores it.
std::u16string MakeDefaultCaption(TCustomFormulCalc& calc);

} // namespace vimo::calc
