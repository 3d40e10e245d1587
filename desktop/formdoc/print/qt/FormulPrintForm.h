#pragma once

// The print window "Wydruk": the print frame of one document; the document window opens it.

#include <QWidget>

#include <functional>
#include <string>

namespace vimo::formdoc {

class TFormulData;
class TFrame_FormulPrint;

class TForm_FormulPrint : public QWidget {
public:
    explicit TForm_FormulPrint(QWidget* AOwner = nullptr);
    ~TForm_FormulPrint() override;

    TFormulData* FormulData() const;
    void SetFormulData(TFormulData* AData);
    // "Wydruk: " and the caption of the window showing the document, when one is known.
    void UpdateCaption();
    // The caption of the window that shows a document; empty when none does.
    std::function<std::u16string(const TFormulData*)> DocumentWindowCaption;

    // The print buttons and Ctrl+P: the settings go into the profile, the window closes, then
    // the print is queued; afterwards the settings are kept once more, or a window the document
    // window let go of (deleted on close) is released.
    void PrintClick();

    TFrame_FormulPrint* FormulPrint = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

} // namespace vimo::formdoc
