#pragma once

// The subfield frame: a maroon panel below a main field with one captioned control per
// subfield, in the document's Tab order, a tool bar under every subfield that has buttons,
// "Dalej >" to go on to the next position and "X" to close.

#include "desktop/docwindow/edit/FieldToolbar.h"
#include "desktop/docwindow/edit/FormulFieldFrame.h"

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QString>

#include <vector>

class QScrollArea;
class QToolButton;

namespace vimo::docwindow {

// A panel of one colour.
class TFilledPanel : public QFrame {
public:
    explicit TFilledPanel(const QColor& colour, QWidget* parent = nullptr)
        : QFrame(parent), FColour(colour) {}

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QColor FColour;
};

// The caption of a subfield.
class TSubfieldLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* e) override;
};

// Every label, control and tool bar built for a subfield; at most one per field and class.
class TAddList {
public:
    struct TRAddList {
        QWidget* Control;
        TFormulField* Field;
        QString cc;
    };
    int Add(QWidget* control, TFormulField* field, const QString& controlClass, int index);
    QWidget* ControlByField(const TFormulField* field, const QString& controlClass) const;
    int IndexOfField(const TFormulField* field, const QString& controlClass) const;
    int IndexOfControl(const QWidget* control) const;
    void RemoveControl(const QWidget* control);
    void Clear() { FItems.clear(); }
    int Count() const noexcept { return static_cast<int>(FItems.size()); }
    const TRAddList& operator[](int i) const { return FItems[static_cast<size_t>(i)]; }

private:
    std::vector<TRAddList> FItems;
};

class TFrame_AutoField : public TFrame_FormulField {
public:
    TFrame_AutoField(QWidget* owner, TFormulEditManager* editManager, const QRect& r,
                     TFormulField* field, TPITFormulCalc* calc);
    ~TFrame_AutoField() override;

    // Builds (again) the labels, controls and tool bars of the subfields.
    void UpdateFieldToolbar();
    void ResizeControls();
    void ResizeFrame();
    void LoadControls() override;
    void SaveControls() override;
    void SetFocusToField() override;
    void ToolBarClick(TFrame_FieldToolbar* sender, int buttonIndex);
    void b_NextClick();
    // The subfield whose control has the focus.
    TFormulField* GetSubField() const;
    bool HelpExec() const;
    // The subfields in the order the frame shows them; those outside the Tab run come last.
    const std::vector<TFormulField*>& Order() const noexcept { return FOrder; }
    const TAddList& AddList() const noexcept { return FAddList; }

    QFrame* P_Background = nullptr;
    QLabel* l_Caption = nullptr;
    QToolButton* b_Next = nullptr;
    QToolButton* b_Close2 = nullptr;
    QScrollArea* Panel = nullptr;
    QWidget* Panel2 = nullptr;

    static constexpr int BorderWidth = 3;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A typed text the subfield cannot hold is refused where it was typed: the message is
    // shown and the box keeps the text and the focus. True when refused.
    bool refuseTypedText(QWidget* widget);
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void buildOrder();
    std::vector<QWidget*> tabControls() const;
    bool tabFrom(QWidget* control, bool backwards);
    QFont editFont() const;

    TAddList FAddList;
    std::vector<TFormulField*> FOrder;
    std::vector<TFormulField*> FOutsideTab;
    QRect FFieldRect;
    bool ResizeTime = false;
    bool NoUpdateControls = false;
    bool MouseDown = false;
    QPoint MousePoint;
};

} // namespace vimo::docwindow
