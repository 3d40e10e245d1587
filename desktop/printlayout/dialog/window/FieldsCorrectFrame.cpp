#include "desktop/printlayout/dialog/window/FieldsCorrectFrame.h"

#include "desktop/lib/UiServices.h"
#include "desktop/lib/print/PDFPrinter.h"
#include "desktop/lib/widgets/QtText.h"
#include "desktop/printlayout/Zerf2Design.h"
#include "desktop/printlayout/Zerf2Formuls.h"
#include "desktop/printlayout/view/PagePanel.h"
#include "desktop/printlayout/view/PrintDocumentViewer.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace vimo::zerf2 {

// Drawn over a page of the correction window: every corrected field of the page as an aqua
// dashed rectangle at its new place, the field being corrected in lime (aqua once corrected).
class TCorrectionMarks final : public QWidget {
public:
    TCorrectionMarks(TZerf2VCLCustomPagePanel& panel, TZerf2VCLCustomFieldsCorrectFrame& frame)
        : QWidget(&panel), FPanel(panel), FFrame(frame) {
        setObjectName(QStringLiteral("CorrectionMarks"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(panel.rect());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        TZerf2CustomFieldsCorrect* set = FFrame.FieldsCorrect();
        TZerf2PageDefinition* page = FPanel.PageDefinition();
        TZerf2DataFieldsDefinitions* fields = FPanel.DataFieldsDefinitions();
        if (!set || !page || !fields)
            return;
        QPainter p(this);
        auto onPage = [&](TZerf2FieldDefinition& field) {
            for (int32_t id : field.GraphicIDs())
                if (page->ElementByID(id))
                    return true;
            return false;
        };
        auto draw = [&](const TRect& logical, const QColor& colour, Qt::PenStyle style) {
            const TRect r = FPanel.LPToDP(logical);
            p.setPen(QPen(colour, 2, style));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRect(QPoint(std::min(r.Left, r.Right), std::min(r.Top, r.Bottom)),
                             QPoint(std::max(r.Left, r.Right), std::max(r.Top, r.Bottom))));
        };
        for (int32_t i = 0; i < set->Count(); ++i) {
            TZerf2CustomFieldCorrect* c = set->GetFieldCorrect(i);
            TZerf2FieldDefinition* field = fields->FieldBySymbol(c->FieldSymbol);
            if (field && onPage(*field))
                draw(c->Rect, QColor(0, 255, 255), Qt::DashLine);
        }
        if (TZerf2FieldDefinition* edited = FFrame.EditField(); edited && onPage(*edited)) {
            TZerf2CustomFieldCorrect* c = set->FieldCorrectByFieldSymbol(edited->Symbol());
            draw(c ? c->Rect : FFrame.DesignedRect(*edited),
                 c ? QColor(0, 255, 255) : QColor(0, 255, 0), Qt::SolidLine);
        }
    }

private:
    TZerf2VCLCustomPagePanel& FPanel;
    TZerf2VCLCustomFieldsCorrectFrame& FFrame;
};

TZerf2VCLCustomFieldsCorrectFrame::TZerf2VCLCustomFieldsCorrectFrame(QWidget* parent)
    : QWidget(parent), FFormuls(std::make_unique<TZerf2VCLFormuls>()) {
    setObjectName(QStringLiteral("FieldsCorrectFrame"));
    setMinimumSize(600, 478);
    FieldsCorrectPositionEditor = new TZerf2VCLPrintDocumentViewer(this);
    FieldsCorrectPositionEditor->SetPrinter(new print::TKUVOLIBPDFPrinter);
    FieldsCorrectPositionEditor->OnGetPagesSetup = [this](TPagesSetup*& setup) {
        setup = FPagesSetup.get();
    };
    FieldsCorrectPositionEditor->OnGetPageToPrint = [this](int32_t& pageNum, int32_t& pageIndex) {
        pageNum = 1;
        pageIndex = 0;
        // The page of the field being corrected.
        if (!FEditField || FFormuls->Formuls().DocumentCount() == 0)
            return;
        TZerf2FormulDefinition* def = FFormuls->Formuls().Documents(0)->Definition();
        if (!def || !def->Graphics())
            return;
        for (int32_t id : FEditField->GraphicIDs()) {
            for (int32_t p = 0; p < def->DefaultPageCount(); ++p) {
                TZerf2BasicGraph* page =
                    def->Graphics()->Pages().ItemByID(def->GetDefaultPage(p).PageDefID);
                if (page && page->ElementByID(id)) {
                    pageNum = p + 1;
                    pageIndex = p;
                    return;
                }
            }
        }
    };
    // A click on the drawing chooses the field under it.
    FieldsCorrectPositionEditor->OnMouseClick = [this](QPoint point, bool& used) {
        for (int32_t i = 0; i < FieldsCorrectPositionEditor->PagePanelsCount(); ++i) {
            TZerf2VCLCustomPagePanel* panel = FieldsCorrectPositionEditor->PagePanels(i);
            if (!panel->geometry().contains(point))
                continue;
            const QPoint local = point - panel->pos();
            std::vector<TZerf2FieldDefinition*> fields;
            panel->GetFieldsByPoint({local.x(), local.y()}, fields);
            for (TZerf2FieldDefinition* f : fields) {
                if (cb_FieldCaption->findData(QVariant::fromValue<void*>(f)) < 0)
                    continue;
                OpenEdit(f);
                used = true;
                return;
            }
        }
    };
    l_FormulName = new QLabel(QStringLiteral("Korekta dla:"), this);
    l_FormulName->setWordWrap(true);
    e_CorrectName = new QLineEdit(this);
    e_CorrectName->setObjectName(QStringLiteral("e_CorrectName"));
    connect(e_CorrectName, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!IsUpdateFrame && FFieldsCorrect)
            FFieldsCorrect->Title = FromQString(text);
    });
    cb_FieldCaption = new QComboBox(this);
    cb_FieldCaption->setObjectName(QStringLiteral("cb_FieldCaption"));
    connect(cb_FieldCaption, &QComboBox::activated, this, [this](int item) {
        if (IsUpdateFrame)
            return;
        OpenEdit(
            static_cast<TZerf2FieldDefinition*>(cb_FieldCaption->itemData(item).value<void*>()));
    });
    auto spin = [this](const char* name) {
        auto* s = new QSpinBox(this);
        s->setObjectName(QString::fromLatin1(name));
        s->setRange(INT_MIN / 20, INT_MAX / 20);
        s->setSingleStep(5);
        connect(s, &QSpinBox::valueChanged, this, [this] { spinChanged(); });
        return s;
    };
    e_LeftPosition = spin("e_LeftPosition");
    e_TopPosition = spin("e_TopPosition");
    e_Width = spin("e_Width");
    e_Height = spin("e_Height");
    b_Restore = new QPushButton(QStringLiteral("Przywróć &oryginalne parametry"), this);
    b_FieldOK = new QPushButton(QStringLiteral("O&K"), this);
    b_ok = new QPushButton(QStringLiteral("Zapamiętaj"), this);
    b_Cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    b_ok->setObjectName(QStringLiteral("b_ok"));
    b_Cancel->setObjectName(QStringLiteral("b_Cancel"));
    connect(b_Restore, &QPushButton::clicked, this, [this] { RestoreOriginal(); });
    connect(b_FieldOK, &QPushButton::clicked, this, [this] { CloseEdit(); });
    connect(b_ok, &QPushButton::clicked, this, [this] { SaveCorrect(); });
    connect(b_Cancel, &QPushButton::clicked, this, [this] {
        if (auto* dialog = qobject_cast<QDialog*>(window()))
            dialog->reject();
    });

    auto* right = new QVBoxLayout;
    right->addWidget(l_FormulName);
    right->addWidget(new QLabel(QStringLiteral("1. &Nazwa korekty:"), this));
    right->addWidget(e_CorrectName);
    right->addWidget(new QLabel(QStringLiteral("2. &Pole formularza:"), this));
    right->addWidget(cb_FieldCaption);
    right->addWidget(new QLabel(QStringLiteral("3. Pozycja pola:"), this));
    auto* grid = new QGridLayout;
    const std::pair<const char*, QSpinBox*> rows[] = {{"&X", e_LeftPosition},
                                                      {"&Y", e_TopPosition},
                                                      {"&Szerokość", e_Width},
                                                      {"&Wysokość", e_Height}};
    int row = 0;
    for (auto [caption, box] : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(caption), this), row, 0);
        grid->addWidget(box, row, 1);
        grid->addWidget(new QLabel(QStringLiteral("0,1 mm"), this), row, 2);
        ++row;
    }
    right->addLayout(grid);
    right->addWidget(b_Restore);
    right->addWidget(b_FieldOK);
    right->addStretch();
    right->addWidget(new QLabel(QStringLiteral("4. Zapisz korektę lub anuluj."), this));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(b_ok);
    buttons->addWidget(b_Cancel);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(FieldsCorrectPositionEditor, 1);
    layout->addLayout(right);
    updateFieldControls();
}

TZerf2VCLCustomFieldsCorrectFrame::~TZerf2VCLCustomFieldsCorrectFrame() {
    FieldsCorrectPositionEditor->SetVCLFormuls(nullptr);
    SetFieldsCorrect(nullptr);
}

void TZerf2VCLCustomFieldsCorrectFrame::SetFieldsCorrect(TZerf2CustomFieldsCorrect* set) {
    if (set == FFieldsCorrect)
        return;
    if (set)
        Zerf2AddRef(set);
    if (FFieldsCorrect)
        Zerf2ReleaseRef(FFieldsCorrect, true);
    FFieldsCorrect = set;
    IsUpdateFrame = true;
    e_CorrectName->setText(set ? ToQString(set->Title) : QString());
    IsUpdateFrame = false;
}

void TZerf2VCLCustomFieldsCorrectFrame::Init() {
    fillFieldCaptions();
    FieldsCorrectPositionEditor->SetVCLFormuls(FFormuls.get());
    // Every page of the form, in page order.
    std::vector<int32_t> pages;
    for (int32_t p = 1; p <= FieldsCorrectPositionEditor->GetMaxPageNum(); ++p)
        pages.push_back(p);
    FPagesSetup = FieldsCorrectPositionEditor->CreateOrgPagesSetup(pages);
    RepaintAll();
    TZerf2Formuls& set = FFormuls->Formuls();
    if (set.DefinitionCount() > 0) {
        TZerf2FormulDefinition* def = set.Definitions(0);
        std::u16string caption = def->ParamString(u"SHORTCAPTION");
        if (caption.empty())
            caption = def->Symbol;
        l_FormulName->setText(ToQString(u"Korekta pól formularza:\n" + caption));
    }
    updateFieldControls();
}

void TZerf2VCLCustomFieldsCorrectFrame::RepaintAll() {
    FieldsCorrectPositionEditor->UpdateAndRepaint(true);
    for (int32_t i = 0; i < FieldsCorrectPositionEditor->PagePanelsCount(); ++i) {
        TZerf2VCLCustomPagePanel* panel = FieldsCorrectPositionEditor->PagePanels(i);
        auto* marks = panel->findChild<TCorrectionMarks*>(QString(), Qt::FindDirectChildrenOnly);
        if (!marks)
            marks = new TCorrectionMarks(*panel, *this);
        marks->setGeometry(panel->rect());
        marks->raise();
        marks->show();
        marks->update();
    }
}

void TZerf2VCLCustomFieldsCorrectFrame::fillFieldCaptions() {
    IsUpdateFrame = true;
    cb_FieldCaption->clear();
    TZerf2Formuls& set = FFormuls->Formuls();
    for (int32_t d = 0; d < set.DefinitionCount(); ++d) {
        TZerf2FormulDefinition* def = set.Definitions(d);
        if (!def->Graphics() || !def->Graphics()->FieldsDef())
            continue;
        TZerf2DataFieldList& fields = def->Graphics()->FieldsDef()->Fields();
        for (int32_t f = 0; f < fields.Count(); ++f) {
            auto* field = dynamic_cast<TZerf2FieldDefinition*>(fields.GetItems(f));
            if (!field || field->GraphicIDs().empty())
                continue;
            std::u16string text = field->Symbol();
            if (set.DefinitionCount() > 1)
                text = def->Symbol + u": " + text;
            cb_FieldCaption->addItem(ToQString(text), QVariant::fromValue<void*>(field));
        }
    }
    cb_FieldCaption->setCurrentIndex(-1);
    IsUpdateFrame = false;
}

TRect TZerf2VCLCustomFieldsCorrectFrame::DesignedRect(TZerf2FieldDefinition& field) const {
    TZerf2Formuls& set = FFormuls->Formuls();
    TRect box{};
    bool any = false;
    TPaintParams params;
    for (int32_t d = 0; d < set.DefinitionCount(); ++d) {
        TZerf2FormulDesign* design = set.Definitions(d)->Graphics();
        if (!design)
            continue;
        for (int32_t id : field.GraphicIDs()) {
            TZerf2BasicGraph* element = design->GraphicElementByID(id);
            if (!element)
                continue;
            TRect r;
            element->GetRect(params, false, r);
            box = any ? TRect{std::min(box.Left, r.Left), std::min(box.Top, r.Top),
                              std::max(box.Right, r.Right), std::max(box.Bottom, r.Bottom)}
                      : r;
            any = true;
        }
    }
    return box;
}

TZerf2CustomFieldCorrect* TZerf2VCLCustomFieldsCorrectFrame::GetFieldCorrect(bool create) {
    if (!FFieldsCorrect || !FEditField)
        return nullptr;
    TZerf2CustomFieldCorrect* c = FFieldsCorrect->FieldCorrectByFieldSymbol(FEditField->Symbol());
    if (!c && create) {
        c = new TZerf2CustomFieldCorrect;
        c->FieldSymbol = FEditField->Symbol();
        if (FFieldsCorrect->Add(c) < 0) {
            delete c;
            return nullptr;
        }
    }
    return c;
}

void TZerf2VCLCustomFieldsCorrectFrame::OpenEdit(TZerf2FieldDefinition* field) {
    FEditField = field;
    updateFieldControls();
    RepaintAll();
}

void TZerf2VCLCustomFieldsCorrectFrame::CloseEdit() {
    FEditField = nullptr;
    updateFieldControls();
    RepaintAll();
}

void TZerf2VCLCustomFieldsCorrectFrame::updateFieldControls() {
    IsUpdateFrame = true;
    const bool editing = FEditField != nullptr;
    TCorrectSpins spins;
    if (editing) {
        const TZerf2CustomFieldCorrect* c = GetFieldCorrect(false);
        spins = SpinsFromCorrectRect(c ? c->Rect : DesignedRect(*FEditField));
        cb_FieldCaption->setCurrentIndex(
            cb_FieldCaption->findData(QVariant::fromValue<void*>(FEditField)));
    } else {
        cb_FieldCaption->setCurrentIndex(-1);
    }
    e_LeftPosition->setValue(spins.X);
    e_TopPosition->setValue(spins.Y);
    e_Width->setValue(spins.Width);
    e_Height->setValue(spins.Height);
    for (QWidget* w : std::initializer_list<QWidget*>{e_LeftPosition, e_TopPosition, e_Width,
                                                      e_Height, b_Restore, b_FieldOK})
        w->setEnabled(editing);
    IsUpdateFrame = false;
}

void TZerf2VCLCustomFieldsCorrectFrame::spinChanged() {
    if (IsUpdateFrame)
        return;
    TZerf2CustomFieldCorrect* c = GetFieldCorrect(true);
    if (!c)
        return;
    c->Rect = CorrectRectFromSpins(Spins());
    FModified = true;
    RepaintAll();
}

void TZerf2VCLCustomFieldsCorrectFrame::SetSpins(const TCorrectSpins& spins) {
    IsUpdateFrame = true;
    e_LeftPosition->setValue(spins.X);
    e_TopPosition->setValue(spins.Y);
    e_Width->setValue(spins.Width);
    e_Height->setValue(spins.Height);
    IsUpdateFrame = false;
    spinChanged();
}

TCorrectSpins TZerf2VCLCustomFieldsCorrectFrame::Spins() const {
    return {e_LeftPosition->value(), e_TopPosition->value(), e_Width->value(), e_Height->value()};
}

void TZerf2VCLCustomFieldsCorrectFrame::RestoreOriginal() {
    if (TZerf2CustomFieldCorrect* c = GetFieldCorrect(false))
        FFieldsCorrect->RemoveFieldCorect(c);
    updateFieldControls();
    RepaintAll();
}

void TZerf2VCLCustomFieldsCorrectFrame::SaveCorrect() {
    if (OnSaveCorrect) {
        OnSaveCorrect(*this);
        FModified = false;
    }
    if (auto* dialog = qobject_cast<QDialog*>(window()))
        dialog->accept();
}

bool TZerf2VCLCustomFieldsCorrectFrame::CanClose() {
    if (!FModified)
        return true;
    return uiServices().question(u"UWAGA!", u"Czy anulować naniesione zmiany?");
}

TFieldsCorrectPositionForm::TFieldsCorrectPositionForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FieldsCorrectPositionForm"));
    setWindowTitle(QStringLiteral("Korekcja pozycji pól formularza"));
    resize(702, 478);
    FieldsCorrectFrame = new TZerf2VCLFieldsCorrectFrame(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FieldsCorrectFrame);
}

void TFieldsCorrectPositionForm::done(int result) {
    if (result != QDialog::Accepted && !FieldsCorrectFrame->CanClose())
        return;
    QDialog::done(result);
}

} // namespace vimo::zerf2
