/*
 * Lets the user move and resize the fields of a form: a drawing with an editor on the left, the
 * four steps of a correction on the right. The position editor holds the open field and the
 * correction set, and the frame's controls only mirror them. A changed box goes through
 * spinChanged into the field's correction, moves the marker at once and redraws the pages later by
 * Timer1. IsUpdateFrame is raised while code fills the controls, so that their signals are not
 * taken for user input. The forms must be loaded into FFormuls before Init. The dialog around the
 * frame asks before it drops changes.
 */
#include "desktop/printlayout/dialog/window/FieldsCorrectFrame.h"

#include "base/program/UiServices.h"
#include "desktop/printlayout/Zerf2Design.h"
#include "desktop/printlayout/Zerf2Formuls.h"
#include "desktop/printlayout/dialog/window/FieldsCorrectPositionEditor.h"
#include "desktop/printlayout/view/FieldEditors.h"
#include "desktop/printlayout/view/PagePanel.h"
#include "desktop/widgets/QtText.h"
#include "desktop/widgets/TickTimer.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace vimo::zerf2 {

namespace {

// The help of the four steps of a correction.
const char* const kStepHelp[] = {
    "1. Nadaj własną, unikalną nazwę korekty, która zostanie zapamiętana\nna liście dostępnych "
    "korekt dla wybranego formularza.",
    "2. Wybierz pole formularza, którego pozycja będzie korygowana.\nWyboru można dokonać także "
    "klikając na rysunku formularza.\nWybrane pole będzie zaznaczone kolorem zielonym,\na po "
    "skorygowaniu będzie widoczne na niebiesko.",
    "3. Skoryguj pozycję i/lub wielkość pola formularza.\nWszystkie pola skorygowane będą "
    "wyświetlane jako niebieskie prostokąty.\n\nNastępnie wybierz kolejne pole do skorygowania "
    "lub zapisz korektę.",
    "4. Zapisz korektę lub anuluj.",
};

} // namespace

TZerf2VCLCustomFieldsCorrectFrame::TZerf2VCLCustomFieldsCorrectFrame(QWidget* parent)
    : QWidget(parent), FFormuls(std::make_unique<TZerf2VCLFormuls>()) {
    setObjectName(QStringLiteral("FieldsCorrectFrame"));
    setMinimumSize(600, 478);
    // Made before the other controls, because the frame has no state of its own for the open field
    // or the set: FieldsCorrect() and EditField() both ask this editor.
    FieldsCorrectPositionEditor = new TZerf2VCLFieldsCorrectPositionEditor(this);
    FieldsCorrectPositionEditor->setObjectName(QStringLiteral("FieldsCorrectPositionEditor"));
    FieldsCorrectPositionEditor->SetDoubleBuffered(true);
    FieldsCorrectPositionEditor->SetAnglePages(0);
    FieldsCorrectPositionEditor->SetScale(-1);
    // Opening or closing a field (also by a click on the drawing) updates the controls.
    FieldsCorrectPositionEditor->OnEditOpen =
        [this](TZerf2VCLCustomPagePanel*, TZerf2FieldDefinition*) { updateFieldControls(); };
    FieldsCorrectPositionEditor->OnEditClose =
        [this](TZerf2VCLCustomPagePanel*, TZerf2FieldDefinition*) { updateFieldControls(); };
    // Defers the costly redraw of the pages; spinChanged starts the timer and the tick stops it.
    Timer1 = std::make_unique<widgets::TTickTimer>(500);
    Timer1->OnTimer = [this] { Timer1Tick(); };
    l_FormulName = new QLabel(QStringLiteral("Korekta dla:"), this);
    l_FormulName->setWordWrap(true);
    e_CorrectName = new QLineEdit(this);
    e_CorrectName->setObjectName(QStringLiteral("e_CorrectName"));
    // Typing goes straight into the set's title, so a set being edited should be a copy if it must
    // be possible to cancel. textEdited is not sent for setText, only for the user's typing.
    connect(e_CorrectName, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!IsUpdateFrame && FieldsCorrect())
            FieldsCorrect()->Title = FromQString(text);
    });
    cb_FieldCaption = new QComboBox(this);
    cb_FieldCaption->setObjectName(QStringLiteral("cb_FieldCaption"));
    // activated comes from the user's choice alone, not from setCurrentIndex. The item carries the
    // field's address as void*, put there by fillFieldCaptions, and the cast back relies on
    // exactly that type.
    connect(cb_FieldCaption, &QComboBox::activated, this, [this](int item) {
        if (IsUpdateFrame)
            return;
        OpenEdit(
            static_cast<TZerf2FieldDefinition*>(cb_FieldCaption->itemData(item).value<void*>()));
    });
    auto spin = [this](const char* name) {
        auto* s = new QSpinBox(this);
        s->setObjectName(QString::fromLatin1(name));
        // A twentieth of the int range leaves room for the sum of position and size times ten: two
        // boxes at the upper limit of 107374182 give 2147483640, which still fits.
        s->setRange(INT_MIN / 20, INT_MAX / 20);
        s->setSingleStep(5);
        // Unlike the signals above, valueChanged is also sent when code sets the value, so
        // spinChanged has to check IsUpdateFrame.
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
    // Rejecting leads to the dialog's done(), where unsaved changes are asked about. In a window
    // that is not a dialog the button has no effect.
    connect(b_Cancel, &QPushButton::clicked, this, [this] {
        if (auto* dialog = qobject_cast<QDialog*>(window()))
            dialog->reject();
    });

    auto* right = new QVBoxLayout;
    right->addWidget(l_FormulName);
    // Each caption's marked letter takes the user to its box; each step explains itself.
    auto captionFor = [this](const QString& text, QWidget* box) {
        auto* label = new QLabel(text, this);
        // The buddy makes the letter after "&" move the focus to the box.
        label->setBuddy(box);
        return label;
    };
    // A step's number (its help as the hint) before the step's caption.
    auto step = [this, right](const char* number, const char* help, QLabel* caption) {
        auto* line = new QHBoxLayout;
        auto* label = new QLabel(QString::fromUtf8(number), this);
        label->setToolTip(QString::fromUtf8(help));
        caption->setToolTip(label->toolTip());
        line->addWidget(label);
        line->addWidget(caption, 1);
        right->addLayout(line);
    };
    step("1.", kStepHelp[0], captionFor(QStringLiteral("&Nazwa korekty:"), e_CorrectName));
    right->addWidget(e_CorrectName);
    step("2.", kStepHelp[1], captionFor(QStringLiteral("&Pole formularza:"), cb_FieldCaption));
    right->addWidget(cb_FieldCaption);
    step("3.", kStepHelp[2], new QLabel(QStringLiteral("Pozycja pola:"), this));
    auto* grid = new QGridLayout;
    const struct {
        const char* heading;
        const char* caption;
        QSpinBox* box;
    } rows[] = {{nullptr, "&X", e_LeftPosition},
                {nullptr, "&Y", e_TopPosition},
                {"Wielkość pola:", "&Szerokość", e_Width},
                {nullptr, "&Wysokość", e_Height}};
    int row = 0;
    for (const auto& r : rows) {
        if (r.heading)
            grid->addWidget(new QLabel(QString::fromUtf8(r.heading), this), row++, 0, 1, 3);
        grid->addWidget(captionFor(QString::fromUtf8(r.caption), r.box), row, 0);
        grid->addWidget(r.box, row, 1);
        grid->addWidget(new QLabel(QStringLiteral("0,1 mm"), this), row, 2);
        ++row;
    }
    right->addLayout(grid);
    right->addWidget(b_Restore);
    right->addWidget(b_FieldOK);
    right->addStretch();
    step("4.", kStepHelp[3], new QLabel(QStringLiteral("Zapisz korektę lub anuluj."), this));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(b_ok);
    buttons->addWidget(b_Cancel);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    // The stretch gives the drawing all the extra width when the window grows.
    layout->addWidget(FieldsCorrectPositionEditor, 1);
    layout->addLayout(right);
    // No field is open yet, so this leaves the position boxes and the two field buttons disabled.
    updateFieldControls();
}

TZerf2VCLCustomFieldsCorrectFrame::~TZerf2VCLCustomFieldsCorrectFrame() {
    // The editor's pages and marks live in the forms: it goes first.
    FieldsCorrectPositionEditor->CloseEdit();
    delete FieldsCorrectPositionEditor;
    FieldsCorrectPositionEditor = nullptr;
}

TZerf2CustomFieldsCorrect* TZerf2VCLCustomFieldsCorrectFrame::FieldsCorrect() const {
    return FieldsCorrectPositionEditor->FieldsCorrect();
}

// Hands the set to the editor and shows its title; a null set leaves the name box empty.
void TZerf2VCLCustomFieldsCorrectFrame::SetFieldsCorrect(TZerf2CustomFieldsCorrect* set) {
    FieldsCorrectPositionEditor->SetFieldsCorrect(set);
    IsUpdateFrame = true;
    e_CorrectName->setText(set ? ToQString(set->Title) : QString());
    IsUpdateFrame = false;
}

TZerf2FieldDefinition* TZerf2VCLCustomFieldsCorrectFrame::EditField() const {
    return FieldsCorrectPositionEditor->EditField();
}

// Call this after the forms are loaded into FFormuls, and again if they are replaced, since the
// field list keeps raw pointers into them. The panels are made before they are positioned. The
// caption names the first form only and keeps its starting text when there is none.
void TZerf2VCLCustomFieldsCorrectFrame::Init() {
    fillFieldCaptions();
    FieldsCorrectPositionEditor->SetFormuls(FFormuls.get());
    FieldsCorrectPositionEditor->UpdatePanels();
    FieldsCorrectPositionEditor->UpdatePanelsPosition();
    TZerf2Formuls& set = FFormuls->Formuls();
    if (set.DefinitionCount() > 0) {
        TZerf2FormulDefinition* def = set.Definitions(0);
        l_FormulName->setText(ToQString(u"Korekta pól formularza:\n" + FormulShortCaption(*def)));
    }
    updateFieldControls();
}

void TZerf2VCLCustomFieldsCorrectFrame::RepaintAll() {
    FieldsCorrectPositionEditor->RepaintAll();
}

void TZerf2VCLCustomFieldsCorrectFrame::Timer1Tick() {
    // Stopping first makes the timer fire once per change; it also ends RedrawPending().
    Timer1->Stop();
    FieldsCorrectPositionEditor->UpdateFieldsCorrect();
    FieldsCorrectPositionEditor->RepaintAll();
}

// True from a change in the boxes until the pages have been redrawn with it.
bool TZerf2VCLCustomFieldsCorrectFrame::RedrawPending() const {
    return Timer1->Enabled();
}

// Lists the fields the user may correct, over all loaded forms. IsUpdateFrame is a plain flag and
// not a counter, so between raising and lowering it no method that lowers it itself may be called.
void TZerf2VCLCustomFieldsCorrectFrame::fillFieldCaptions() {
    IsUpdateFrame = true;
    cb_FieldCaption->clear();
    TZerf2Formuls& set = FFormuls->Formuls();
    for (int32_t d = 0; d < set.DefinitionCount(); ++d) {
        TZerf2FormulDefinition* def = set.Definitions(d);
        // A form may come without graphics or without field definitions; it then adds nothing to
        // the list.
        if (!def->Graphics() || !def->Graphics()->FieldsDef())
            continue;
        TZerf2DataFieldList& fields = def->Graphics()->FieldsDef()->Fields();
        for (int32_t f = 0; f < fields.Count(); ++f) {
            auto* field = dynamic_cast<TZerf2FieldDefinition*>(fields.GetItems(f));
            // A field tied to no graphic has no place on the drawing, so there is nothing to move.
            if (!field || field->GraphicIDs().empty())
                continue;
            std::u16string text = field->Symbol();
            // Symbols can repeat between forms, so with more than one form the form's caption goes
            // in front.
            if (set.DefinitionCount() > 1)
                text = FormulShortCaption(*def) + u": " + text;
            cb_FieldCaption->addItem(ToQString(text), QVariant::fromValue<void*>(field));
        }
    }
    // Qt selects the first item added to an empty combo box, which would show a field as chosen
    // while none is open.
    cb_FieldCaption->setCurrentIndex(-1);
    IsUpdateFrame = false;
}

TZerf2CustomFieldCorrect* TZerf2VCLCustomFieldsCorrectFrame::GetFieldCorrect(bool create) {
    return FieldsCorrectPositionEditor->GetFieldCorrect(create);
}

void TZerf2VCLCustomFieldsCorrectFrame::OpenEdit(TZerf2FieldDefinition* field) {
    FieldsCorrectPositionEditor->OpenEdit(nullptr, field, false);
    // Repeated here besides the editor's own event, so that the combo box returns to the field
    // really open even if the request opened nothing.
    updateFieldControls();
    scrollToEditor();
}

void TZerf2VCLCustomFieldsCorrectFrame::CloseEdit() {
    // The controls are brought up to date through OnEditClose.
    FieldsCorrectPositionEditor->CloseEdit();
}

// Brings the marker of the open field into view and leaves the scroll position alone when it is
// already wholly visible.
void TZerf2VCLCustomFieldsCorrectFrame::scrollToEditor() {
    TZerf2VCLCustomEdit* marker = FieldsCorrectPositionEditor->Editor();
    if (!marker)
        return;
    QWidget* view = FieldsCorrectPositionEditor->viewport();
    // The marker's place is taken in the viewport's coordinates, so it can be compared with the
    // visible area and added to the scroll positions.
    const QRect at(marker->mapTo(view, QPoint(0, 0)), marker->size());
    if (view->rect().contains(at))
        return;
    // The field a third down the view, at the left edge when it lies beyond the right one.
    if (at.right() > view->width() || at.left() < 0)
        FieldsCorrectPositionEditor->SetHorzPosition(FieldsCorrectPositionEditor->HorzPosition() +
                                                     at.left() - 10);
    // In a view 600 high, a field at 900 moves the position by 900 - 200 = 700 and ends up 200
    // from the top.
    FieldsCorrectPositionEditor->SetVertPosition(FieldsCorrectPositionEditor->VertPosition() +
                                                 at.top() - view->height() / 3);
}

// Makes the boxes follow the editor. The flag is essential: without it, setting the first box
// would run spinChanged and write a correction mixed from new and old values.
void TZerf2VCLCustomFieldsCorrectFrame::updateFieldControls() {
    IsUpdateFrame = true;
    TZerf2FieldDefinition* field = EditField();
    TZerf2VCLCustomPagePanel* panel = FieldsCorrectPositionEditor->EditPanel();
    TPoints points;
    bool fieldRect = false;
    // A field counts as open only if its panel also finds points for it, because the boxes take
    // their values from these points when there is no correction.
    const bool editing = field && panel &&
                         panel->FindPointsForDataField(*field, points, false, fieldRect) &&
                         !points.empty();
    TCorrectSpins spins;
    if (editing) {
        // Asks without creating, so merely opening a field does not add a correction. An existing
        // correction wins over the rectangle around the field's points, whose last index is the
        // count less one.
        const TZerf2CustomFieldCorrect* c = GetFieldCorrect(false);
        spins = SpinsFromCorrectRect(
            c ? c->Rect : PointsBoundsRect(points, static_cast<int32_t>(points.size()) - 1));
        cb_FieldCaption->setCurrentIndex(
            cb_FieldCaption->findData(QVariant::fromValue<void*>(field)));
    } else {
        cb_FieldCaption->setCurrentIndex(-1);
    }
    // With no field open the boxes get the values of a fresh TCorrectSpins instead of keeping
    // those of the field before.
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
    // The first real change creates the field's correction. Null means there is nothing to write
    // to, and then neither the timer nor FModified is touched.
    TZerf2CustomFieldCorrect* c = GetFieldCorrect(true);
    if (!c)
        return;
    // All four boxes are read together, since the right and bottom edges depend on position and
    // size at once.
    c->Rect = CorrectRectFromSpins(Spins());
    // The marker follows each step immediately; the pages wait for the timer.
    FieldsCorrectPositionEditor->UpdateEditorPosition(nullptr);
    Timer1->Start();
    FModified = true;
}

// Sets the four values as one change. The signals are held back, and spinChanged then runs exactly
// once, even if the values were already the same.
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

// Returns the open field to the form's own position by removing its correction. The redraw is
// immediate here, and the controls come last: GetFieldCorrect(false) then finds nothing, so the
// boxes show the field's points again.
void TZerf2VCLCustomFieldsCorrectFrame::RestoreOriginal() {
    if (TZerf2CustomFieldCorrect* c = GetFieldCorrect(false))
        FieldsCorrect()->RemoveFieldCorect(c);
    FieldsCorrectPositionEditor->UpdateFieldsCorrect();
    FieldsCorrectPositionEditor->UpdateEditorPosition(nullptr);
    FieldsCorrectPositionEditor->RepaintAll();
    updateFieldControls();
}

void TZerf2VCLCustomFieldsCorrectFrame::SaveCorrect() {
    // The handler stores the set before the dialog closes. FModified is cleared only when a
    // handler was there to do it.
    if (OnSaveCorrect) {
        OnSaveCorrect(*this);
        FModified = false;
    }
    if (auto* dialog = qobject_cast<QDialog*>(window()))
        dialog->accept();
}

// With changes pending, closing is allowed only if the user agrees to drop them; the preselected
// answer is No, so a hasty Enter keeps the work.
bool TZerf2VCLCustomFieldsCorrectFrame::CanClose() {
    if (!FModified)
        return true;
    return AskYesNo(u"UWAGA!", u"Czy anulować naniesione zmiany?", UiServices::Answer::No);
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

// The closing routes of QDialog, accept, reject and with it Escape, end here. Returning without
// calling the base method keeps the window open. An accepted result is not questioned, because
// SaveCorrect has already run.
void TFieldsCorrectPositionForm::done(int result) {
    if (result != QDialog::Accepted && !FieldsCorrectFrame->CanClose())
        return;
    QDialog::done(result);
}

} // namespace vimo::zerf2
