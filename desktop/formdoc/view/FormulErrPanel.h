#pragma once

// The error list of a document window: the messages of a document and of the documents
// related to it, field errors labelled with their position on the form and sorted by it.

#include "desktop/errpanel/ErrPanel.h"
#include "desktop/formdoc/model/FormulData.h"

#include <functional>
#include <memory>

namespace vimo::formdoc {

class TFormulErrPanel : public widgets::TErrPanel {
public:
    explicit TFormulErrPanel(QWidget* AOwner = nullptr);
    ~TFormulErrPanel() override;

    TFormulData* FormulData() const noexcept { return Data; }
    void SetFormulData(TFormulData* d);
    // Rebuilds the list now.
    void UpdateErrors();
    // Rebuilds the list once the document has been quiet for the timer's interval.
    void Wait() { Timer1.Start(); }

    widgets::TTickTimer Timer1{100};

private:
    TFormulData* Data = nullptr;
    std::unique_ptr<TDataLink> DataLink;
};

// The message type of an error code (its low seven bits).
widgets::TErrorMsgType FormulErrorMsgType(int32_t code);

} // namespace vimo::formdoc
