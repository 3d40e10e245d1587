#pragma once

// The drop-down of remembered texts under a field's memo: it follows the typing, completes the
// word inline, and gives back exactly what was typed on Escape.

#include "desktop/docwindow/edit/AutoComplementDict.h"

#include <QListWidget>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <memory>

class QPlainTextEdit;

namespace vimo::widgets {
class TTickTimer;
}

namespace vimo::docwindow {

class TAutoComplement;

// The list window: entries in alphabetical order, never activated.
class TFrmAutoC : public QListWidget {
public:
    explicit TFrmAutoC(TAutoComplement* owner);
    ~TFrmAutoC() override;
    std::unique_ptr<widgets::TTickTimer> Timer1;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    TAutoComplement* AutoComplement;
};

class TAutoComplement : public QObject {
public:
    explicit TAutoComplement(QObject* owner = nullptr);
    ~TAutoComplement() override;

    // The dictionary of a link symbol (none for an empty or locked one).
    void SetKey(std::u16string_view linkSymbol);
    const std::u16string& Key() const { return FList.Key(); }
    QPlainTextEdit* Control() const { return FControl; }
    void SetControl(QPlainTextEdit* control);
    bool OneText = true;
    // On only with the program-wide AutoDict switch.
    bool Enable() const { return FEnable && AutoComplementSwitches().AutoDict; }
    void SetEnable(bool v) { FEnable = v; }
    QPoint PositionRel;
    TAutoComplementList& List() { return FList; }
    TFrmAutoC* FrmAutoC() const { return FFrmAutoC.get(); }
    bool IsShown() const;
    const QString& OrgText() const { return FOrgText; }

    // Refills and shows the list from the control's text (what a typed character asks for).
    void Filter();
    void Close();
    void UpdateControl();
    // The chosen line replaces the typed word.
    void PickItem(QListWidgetItem* item, bool close);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restoreTypedText();
    void setControlText(const QString& text);

    TAutoComplementList FList;
    QPointer<QPlainTextEdit> FControl;
    // The watched control as a plain object: events still reach the filter while the control
    // is being destroyed, when it may no longer be read as an edit.
    const QObject* FWatched = nullptr;
    std::unique_ptr<TFrmAutoC> FFrmAutoC;
    QString FOrgText;
    bool FEnable = true;
    bool CharMessage = false;
    bool blokadaWMChar = false;
    friend class TFrmAutoC;
};

} // namespace vimo::docwindow
