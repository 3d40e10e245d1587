#pragma once

// The field-editor frame: a floating frame over the page that edits the sub-fields of one
// field through controls named after them ("S_" + symbol, "S_" + symbol + "_" + bit for the
// members of a bit group).

#include "desktop/calc/calculators/PITFormulCalc.h"
#include "desktop/docwindow/edit/FormulEditManager.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>
#include <QRect>
#include <QStringList>

#include <functional>
#include <vector>

namespace vimo::docwindow {

using calc::TPITFormulCalc;
using formdoc::TFormulData;
using formdoc::TFormulField;

class TFormulFieldComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;
};

class TFormulFieldCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;
    void SetCaption(const QString& caption) { setText(caption); }
    // Qt's check box does not wrap; a long caption keeps its line.
    void SetWordWrap(bool wrap) { FWordWrap = wrap; }
    bool WordWrap() const noexcept { return FWordWrap; }

private:
    bool FWordWrap = false;
};

class TFormulFieldRadioButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;
};

class TFrame_FormulField : public QFrame {
public:
    TFrame_FormulField(QWidget* owner, TPITFormulCalc* calc, TFormulField* field, const QRect& rect,
                       TFormulEditManager* editManager);
    ~TFrame_FormulField() override;

    // Copies every sub-field's value into its control, unless a data transfer is under way.
    virtual void LoadControls();
    // Writes the controls' values back into the sub-fields.
    virtual void SaveControls();
    void b_CloseClick();
    void NextEdit();
    // Enter in a box of the frame: the frame is confirmed as its "Dalej >" confirms it (by
    // default: editing moves on to the next position).
    virtual void ConfirmByEnter() { NextEdit(); }
    // A box whose text its field cannot take is refused as it is left. By default a text an
    // amount, a number or a date cannot hold is refused as the position's own box refuses it:
    // the same message with OK and Anuluj; OK keeps the text and the focus in the box to be
    // mended (true: refused), Anuluj gives the typing up and the box shows its field again.
    virtual bool RefuseTypedBox(QWidget* box);
    // The refusal of a text its field cannot hold, for every box of the frame, the focused one
    // first, before the frame is left as a whole ("X", a click elsewhere, the editing
    // stopped). True when a box was kept.
    bool RefuseTypedBoxes();
    virtual void SetFocusToField();
    virtual void SetScaleX(int scale);
    TFormulData* FormulData() const;
    TFormulField* Field() const noexcept { return FField; }
    TPITFormulCalc* FormulCalc() const noexcept { return FFormulCalc; }
    TFormulEditManager* EditManager() const noexcept { return FEditManager; }
    bool Modified() const noexcept { return FModified; }
    bool Closed() const noexcept { return FClosed; }

    // Handlers the panels attach to their controls.
    bool KeyPressAllowed() const;
    void AttachControl(QWidget* control);
    void ControlClicked(QWidget* control);

    // A data transfer of the window is under way: nothing is loaded.
    bool TrwaTransfer = false;
    std::function<void(TFrame_FormulField*)> OnClose;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tab and Shift+Tab from a box of the frame: the next (previous) box of the frame, past the
    // last (before the first) the neighbouring position of the form; never a control of the
    // window around the page.
    bool focusNextPrevChild(bool next) override;
    // The boxes of the frame Tab stops at, in the order Tab visits them.
    std::vector<QWidget*> TabStops() const;
    // The box of the frame the keys go to; null when it is none of the frame's.
    QWidget* boxWithFocus() const;
    bool ReadOnlyEditing(QWidget* control) const;
    // The position is an amount, yet no box of the frame takes typing: its boxes only answer a
    // question (PIT-28's 118 holds only the question 118a), so digits typed there land nowhere.
    bool TakesNoTypedAmount() const;
    QWidget* ControlOfField(TFormulField* f, int bit = -1) const;
    // The fields the frame's boxes load and write: the sub-fields, and the position itself
    // where the frame has a box for it.
    std::vector<TFormulField*> EditedFields() const;
    // Writes the control of one sub-field back when it differs; true when the field changed.
    bool saveControlOf(TFormulField* f);
    // The sub-field a box of the frame types into ("S_" + its symbol); null for none.
    TFormulField* FieldOfBox(const QWidget* box) const;
    // Why the box's typing cannot become its field's value; empty when it can (or nothing was
    // typed).
    std::u16string refusalOf(const QLineEdit* box) const;

    TPITFormulCalc* FFormulCalc = nullptr;
    TFormulField* FField = nullptr;
    TFormulEditManager* FEditManager = nullptr;
    bool FLoading = false;
    bool FModified = false;
    bool FClosed = false;
    // A save is running: a focus change it causes (a question box) saves nothing more.
    bool FSaving = false;
    // Digits typed where no amount lands were told of; the rest of them go without a word,
    // until another key or the focus coming back.
    bool FTypedDigitsTold = false;
    struct Initial {
        QWidget* w;
        QRect r;
    };
    std::vector<Initial> FInitial;
};

} // namespace vimo::docwindow
