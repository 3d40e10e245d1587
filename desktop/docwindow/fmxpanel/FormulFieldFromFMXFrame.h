#pragma once

// The floating sub-field panel of a field that stands for a group of sub-fields: its content
// comes from an FMX layout resource, every control is named after the engine item it edits
// ("S_" + field number or symbol) and the tab sequence runs column by column.

#include "base/fmx/FMXComponents.h"
#include "base/fmx/FMXLayoutRules.h"
#include "desktop/docwindow/edit/FormulFieldFrame.h"
#include "desktop/docwindow/fmxpanel/FMXPanelHost.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vimo::widgets {

class TFormulFieldFMXLabel : public QLabel {
public:
    using QLabel::QLabel;
    std::u16string FDescription;
    std::u16string FGUID;
    bool FIsLink = false;
};

class TFormulFieldFMXEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    std::u16string AnalysysClassName;
};

class TFormulFieldFMXComboBox : public docwindow::TFormulFieldComboBox {
public:
    using TFormulFieldComboBox::TFormulFieldComboBox;
    std::u16string AnalysysClassName;
};

class TFormulFieldFMXCheckBox : public docwindow::TFormulFieldCheckBox {
public:
    using TFormulFieldCheckBox::TFormulFieldCheckBox;
    std::u16string AnalysysClassName;
};

class TFormulFieldFMXRadioButton : public docwindow::TFormulFieldRadioButton {
public:
    using TFormulFieldRadioButton::TFormulFieldRadioButton;
    std::u16string AnalysysClassName;
};

// A one-pixel line.
class TFormulFieldLine : public QFrame {
public:
    using QFrame::QFrame;
};

class TFrame_FormulFieldFormFMX : public docwindow::TFrame_FormulField {
public:
    TFrame_FormulFieldFormFMX(QWidget* owner, calc::TPITFormulCalc* calc,
                              formdoc::TFormulField* field, const QRect& rect,
                              docwindow::TFormulEditManager* editManager,
                              std::unique_ptr<IFMXPanelHost> host);

    // Builds the controls from the layout resource (once per panel).
    void LoadControlsFromFMXResource(std::u16string_view resName);
    // The document field a control edits: the one whose symbol follows "S_" in its name.
    formdoc::TFormulField* GetSubField(QWidget* control = nullptr) const;
    void LoadControls() override;
    void SetScaleX(int scale) override;
    void SetFocusToField() override;
    // Enter confirms the panel as "Dalej >" does.
    void ConfirmByEnter() override;
    // The KRS number's box takes digits only and is left holding all ten or none; every
    // other box refuses what its field cannot hold, as every frame's box does.
    bool RefuseTypedBox(QWidget* box) override;

    // The windowed controls in their tab order, and whether each stops the Tab key.
    const std::vector<QWidget*>& TabSequence() const noexcept { return FTabSequence; }
    // The help page of a label the user pressed; shown through OnShowHelp.
    void ShowLabelHelp(TFormulFieldFMXLabel* label);
    // The help window asks for a link: legal-basis links "{code}caption" are answered here.
    bool HelpLinkRequested(std::u16string_view link, std::u16string& page);
    std::function<void(QWidget* owner, const std::u16string& page)> OnShowHelp;

    std::u16string AnalysysClassName;
    QFrame* P_Background = nullptr;
    QLabel* l_Caption = nullptr;
    QToolButton* b_Close2 = nullptr;
    QFrame* Panel2 = nullptr;
    QFrame* Panel3 = nullptr;
    QFrame* Panel_bottom = nullptr;
    QToolButton* b_Next = nullptr;
    // Dragging the background (or the caption on it) moves the panel: the drag state and the
    // screen point of the last mouse position.
    bool MouseDown = false;
    QPoint MousePoint;
    std::u16string FFieldSymbol;
    uint16_t FontSize = 9;
    float Scale = fmx::kPositionScale;
    float ScaleW = fmx::kSizeScale;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool dragEvent(QEvent* event);
    void build(fmx::TFMXComponent* object, QWidget* parent);
    void enablingPass();
    fmx::TLabelTagContext tagContext();

    std::unique_ptr<IFMXPanelHost> FHost;
    std::vector<std::u16string> FLastKorPor;
    fmx::TColumnTable FColumns;
    std::multimap<std::u16string, QWidget*> FSorted;
    std::vector<QWidget*> FTabSequence;
    std::vector<QWidget*> FToBringToFront;
    bool FFilled = false;
};

// Makes the engine-backed calculators give their fields these panels.
void InstallFMXEditFrames();

} // namespace vimo::widgets
