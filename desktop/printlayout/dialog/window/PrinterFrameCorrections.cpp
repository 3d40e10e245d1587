// The correction sets of the printer frame: the list of the shown form's sets, choosing one,
// applying it to the preview, and making, duplicating, editing, deleting and storing the user's
// own sets.
#include "desktop/printlayout/dialog/window/FieldsCorrectFrame.h"
#include "desktop/printlayout/dialog/window/PrinterFrame.h"

#include "base/containers/UniqueId.h"
#include "desktop/printlayout/Zerf2Design.h"
#include "desktop/printlayout/Zerf2Formuls.h"
#include "desktop/printlayout/view/PagePanel.h"
#include "desktop/printlayout/view/PagesSetup.h"
#include "desktop/printlayout/view/PrintDocumentViewer.h"
#include "desktop/widgets/QtText.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QMenu>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

namespace vimo::zerf2 {

namespace {

// Stands after the last set in the list, with null item data, so choosing it stores an empty
// correction id.
const char16_t kNoCorrection[] = u" - Bez korekty rozmieszczenia pól formularza - ";
// The only item when the shown form has a design but no sets; updateCorrectionMenus tells this
// state from a filled list by the item count being 1.
const char16_t kNoSets[] = u"Dla wybranego formularza brak dostępnych korekt pól.";
// Shown when correctionForm gives no form with a design, so there are no sets to list.
const char16_t kAllForms[] = u"Zaznaczono \"Wszystkie\" - wskaż formularz do korekty.";

} // namespace

// Makes the combo, the menu button and the menu, and puts the first two into CorrectionsRow, which
// must already exist. The two submenus that depend on the forms and the user's sets are filled
// only when they open.
void TZerf2VCLCustomPrinterFrame::buildCorrectionControls() {
    cb_CorrectFieldList = new QComboBox(this);
    cb_CorrectFieldList->setObjectName(QStringLiteral("cb_CorrectFieldList"));
    connect(cb_CorrectFieldList, &QComboBox::activated, this,
            [this](int item) { ChooseCorrection(item); });
    b_CorrectFieldListMenu = new QToolButton(this);
    b_CorrectFieldListMenu->setObjectName(QStringLiteral("b_CorrectFieldListMenu"));
    b_CorrectFieldListMenu->setText(QStringLiteral("..."));
    CorrectFieldListMenu = new QMenu(this);
    m_PointFormul = CorrectFieldListMenu->addMenu(QStringLiteral("Wskaż formularz dla korekty"));
    m_PointFormulAction = m_PointFormul->menuAction();
    // Refilled at each opening, because an entry captures its tab index and the tabs may have
    // changed since the last time.
    connect(m_PointFormul, &QMenu::aboutToShow, this, [this] {
        m_PointFormul->clear();
        // Every form tab but "Wszystkie".
        for (int tab = 0; tab < tc_Document->count(); ++tab) {
            if (!tc_Document->tabData(tab).value<void*>())
                continue;
            m_PointFormul->addAction(tc_Document->tabText(tab), this, [this, tab] {
                tc_Document->setCurrentIndex(tab);
                // Reads and clears the wish in one step, so it serves one pointing only. When
                // ChooseCorrection set it, the user was picking a set and focus goes back to the
                // list; otherwise the user came for a command and the menu opens again, now for
                // the pointed form.
                const bool wanted = std::exchange(MialBycWyborKorekty, false);
                if (wanted)
                    cb_CorrectFieldList->setFocus();
                else
                    popupCorrectionMenu();
            });
        }
    });
    m_NewCorrect =
        CorrectFieldListMenu->addAction(QStringLiteral("Twórz nową korektę"), this,
                                        [this] { RunCorrectionCommand(TCorrectionCommand::New); });
    m_NewFromSelected = CorrectFieldListMenu->addAction(
        QStringLiteral("Twórz nową korektę na podstawie wybranej"), this,
        [this] { RunCorrectionCommand(TCorrectionCommand::NewFromSelected); });
    m_EditCorrect = CorrectFieldListMenu->addAction(QStringLiteral("Edytuj korektę"), this, [this] {
        RunCorrectionCommand(TCorrectionCommand::Edit);
    });
    m_DeleteCorrect = CorrectFieldListMenu->addMenu(QStringLiteral("Usuń korektę"));
    // The entries capture raw set pointers, so the submenu is rebuilt at every opening and never
    // offers a set from an earlier list.
    connect(m_DeleteCorrect, &QMenu::aboutToShow, this, [this] {
        m_DeleteCorrect->clear();
        TZerf2FieldsCorrectList& user = FieldsCorrectList();
        TZerf2FormulData* shown = FormulDataIndex() >= 0 ? FormulData() : nullptr;
        const std::u16string chosen =
            shown ? BasicPagesSetup().FieldCorrectID(shown->DocID()) : std::u16string();
        for (int32_t i = 0; i < user.Count(); ++i) {
            TZerf2CustomFieldsCorrect* set = user.GetFieldsCorrect(i);
            QAction* a = m_DeleteCorrect->addAction(ToQString(set->Title), this,
                                                    [this, set] { DeleteCorrection(set); });
            a->setCheckable(true);
            // The tick marks the set in use by the shown form. With no single form shown the
            // chosen id is empty, and the first test keeps everything unticked.
            a->setChecked(!chosen.empty() && set->CorrectionID() == chosen);
        }
        if (user.Count() == 0)
            m_DeleteCorrect->addAction(QStringLiteral("- Brak korekt do usunięcia -"));
    });
    connect(b_CorrectFieldListMenu, &QToolButton::clicked, this, [this] {
        // A click on the button asks for commands, so a wish left from an earlier choice in the
        // list is dropped before the menu opens.
        MialBycWyborKorekty = false;
        popupCorrectionMenu();
    });
    CorrectionsRow->addWidget(cb_CorrectFieldList, 1);
    CorrectionsRow->addWidget(b_CorrectFieldListMenu);
    // The default runs only a QDialog; for any other widget it returns at once without showing it.
    // A host with another kind of window has to replace this handler.
    OnExecModal = [](QWidget& window) {
        if (auto* dialog = qobject_cast<QDialog*>(&window))
            dialog->exec();
    };
}

// Counts the request even when the frame is hidden, and opens the menu only when it is visible.
// The menu's corner is placed 100 pixels left of the button and just under it.
void TZerf2VCLCustomPrinterFrame::popupCorrectionMenu() {
    ++CorrectionMenuRequests;
    if (!isVisible())
        return;
    CorrectFieldListMenu->popup(
        b_CorrectFieldListMenu->mapToGlobal(QPoint(-100, b_CorrectFieldListMenu->height())));
}

// Gives the form whose sets the list shows, or null when there is no single answer. With a form
// tab chosen it is that form; with all forms shown, definitions A, A, A give the first document,
// while A, B gives null. Definitions are compared by pointer, and a missing definition also gives
// null.
TZerf2FormulData* TZerf2VCLCustomPrinterFrame::correctionForm() const {
    if (!Formuls())
        return nullptr;
    if (FormulDataIndex() >= 0)
        return FormulData();
    // All forms shown: the first, when every form is a copy of one form.
    TZerf2Formuls& set = Formuls()->Formuls();
    if (set.DocumentCount() == 0)
        return nullptr;
    TZerf2FormulDefinition* first = set.Documents(0)->Definition();
    for (int32_t d = 1; d < set.DocumentCount(); ++d)
        if (set.Documents(d)->Definition() != first)
            return nullptr;
    return first ? set.Documents(0) : nullptr;
}

// Rebuilds the list from the design of correctionForm. Items hold raw set pointers, so this has to
// run again whenever sets are added, replaced or deleted. A form with two sets gives three items:
// the sets at 0 and 1 and the "no correction" item at 2. The selection that matches the stored id
// is made in updateCorrectionMenus.
void TZerf2VCLCustomPrinterFrame::Updatecb_CorrectFieldList() {
    // The previous value is restored at the end instead of plain false, so a call made inside
    // another update does not lift the guard too early.
    const bool was = IsUpdateFrame;
    IsUpdateFrame = true;
    cb_CorrectFieldList->clear();
    TZerf2FormulData* form = correctionForm();
    TZerf2FormulDesign* graphics =
        form && form->Definition() ? form->Definition()->Graphics() : nullptr;
    if (graphics) {
        for (int32_t i = 0; i < graphics->FieldsCorrectCount(); ++i) {
            TZerf2CustomFieldsCorrect* set = graphics->GetFieldsCorrect(i);
            cb_CorrectFieldList->addItem(ToQString(set->Title), QVariant::fromValue<void*>(set));
        }
        if (graphics->FieldsCorrectCount() > 0) {
            cb_CorrectFieldList->addItem(ToQString(kNoCorrection),
                                         QVariant::fromValue<void*>(nullptr));
        } else {
            cb_CorrectFieldList->addItem(ToQString(kNoSets), QVariant::fromValue<void*>(nullptr));
            cb_CorrectFieldList->setCurrentIndex(0);
        }
        cb_CorrectFieldList->setToolTip({});
    } else {
        cb_CorrectFieldList->addItem(ToQString(kAllForms), QVariant::fromValue<void*>(nullptr));
        cb_CorrectFieldList->setToolTip(
            QStringLiteral("Wybór korekty nie jest możliwy w zakładce \"wszystkie\""));
    }
    IsUpdateFrame = was;
}

// Stores the choice by correction id in the basic pages setup, then passes it to the preview
// panels and repaints. It does nothing while IsUpdateFrame is set, so filling the list cannot
// count as a user's choice.
void TZerf2VCLCustomPrinterFrame::ChooseCorrection(int32_t item) {
    if (IsUpdateFrame || !Formuls())
        return;
    TZerf2FormulData* shown = FormulDataIndex() >= 0 ? FormulData() : nullptr;
    // A set with one document needs no pointing even on the tab of all forms, as FormulData then
    // answers that document.
    if (!shown && Formuls()->Formuls().DocumentCount() == 1)
        shown = FormulData();
    // The item just picked is unselected because nothing was stored for it.
    if (!shown) {
        // All forms shown: a set is chosen for one form, which is to be pointed at first.
        cb_CorrectFieldList->setCurrentIndex(-1);
        // Tells the pointing submenu to return focus to the list after a form is chosen.
        MialBycWyborKorekty = true;
        updateCorrectionMenus();
        // The menu opens from the event loop, after the combo has finished handling the pick, so
        // the two popups do not overlap. The frame is the timer's context, so the call is dropped
        // if the frame is destroyed first.
        QTimer::singleShot(0, this, [this] { popupCorrectionMenu(); });
        ++CorrectionMenuRequests;
        return;
    }
    auto* set =
        static_cast<TZerf2CustomFieldsCorrect*>(cb_CorrectFieldList->itemData(item).value<void*>());
    // An empty id stands for no correction, and is what the null item data turns into.
    const std::u16string id = set ? set->CorrectionID() : std::u16string();
    // Every copy of the shown form takes the set.
    TZerf2Formuls& forms = Formuls()->Formuls();
    for (int32_t d = 0; d < forms.DocumentCount(); ++d)
        if (forms.Documents(d)->Definition() == shown->Definition())
            BasicPagesSetup().SetFieldCorrectID(forms.Documents(d)->DocID(), id);
    UpdateFieldCorrect();
    UpdateFrame();
    RepaintViewer(true);
}

// Gives each preview panel the id stored for its own document. If the visible layers are anything
// but exactly the data layer, the panels get an empty id, while the stored choice stays and is
// used again by a later call with data alone.
void TZerf2VCLCustomPrinterFrame::UpdateFieldCorrect() {
    // A set changes only data printed alone onto the pre-printed forms.
    const bool dataAlone = FViewer->VisibleLayersSymbols == u"dt";
    for (int32_t i = 0; i < FViewer->PagePanelsCount(); ++i) {
        TZerf2VCLCustomPagePanel* panel = FViewer->PagePanels(i);
        panel->SetFieldsCorrectID(
            dataAlone ? BasicPagesSetup().FieldCorrectID(panel->FormulDataID()) : std::u16string());
    }
}

// Sets which commands are enabled and selects the item of the stored set. Starting from the copy
// and edit commands disabled, it enables them only when the chosen id is found among the items. It
// changes no stored choice.
void TZerf2VCLCustomPrinterFrame::updateCorrectionMenus() {
    TZerf2FormulData* form = correctionForm();
    const bool alone =
        FormulDataIndex() >= 0 || (Formuls() && Formuls()->Formuls().DocumentCount() == 1);
    m_NewCorrect->setEnabled(alone || form);
    // Pointing at a form is offered only when several different forms are shown together, as
    // otherwise the form is already known.
    m_PointFormulAction->setVisible(!alone && !form);
    m_NewFromSelected->setEnabled(false);
    m_EditCorrect->setEnabled(false);
    m_DeleteCorrect->menuAction()->setEnabled(FieldsCorrectList().Count() > 0);
    const bool was = IsUpdateFrame;
    IsUpdateFrame = true;
    const std::u16string chosen =
        form ? BasicPagesSetup().FieldCorrectID(form->DocID()) : std::u16string();
    if (!chosen.empty()) {
        for (int item = 0; item < cb_CorrectFieldList->count(); ++item) {
            auto* set = static_cast<TZerf2CustomFieldsCorrect*>(
                cb_CorrectFieldList->itemData(item).value<void*>());
            if (!set || set->CorrectionID() != chosen)
                continue;
            cb_CorrectFieldList->setCurrentIndex(item);
            // Only a set found among the user's loaded ones can be edited; a set that comes with
            // the form definition can serve just as the base of a new one.
            m_EditCorrect->setEnabled(FUserCorrects.Loaded().IndexOf(set) >= 0);
            m_NewFromSelected->setEnabled(true);
            m_NewCorrect->setEnabled(true);
        }
    } else if (form && cb_CorrectFieldList->count() > 1) {
        cb_CorrectFieldList->setCurrentIndex(-1);
    }
    IsUpdateFrame = was;
}

// Prepares a separate set for the editor, loads the form into the host's frame and shows the
// window modally. It needs one shown form with a definition and a design, and a host handler that
// gives both frame and window; otherwise it returns without a change. Saving comes back through
// FieldsCorrectSaved.
void TZerf2VCLCustomPrinterFrame::RunCorrectionCommand(TCorrectionCommand command) {
    TZerf2FormulData* shown = FormulDataIndex() >= 0 ? FormulData() : nullptr;
    if (!shown && Formuls() && Formuls()->Formuls().DocumentCount() == 1)
        shown = FormulData();
    if (!shown || !shown->Definition() || !shown->Definition()->Graphics() ||
        !OnGetFieldsCorrectEditorFrame)
        return;
    TZerf2VCLCustomFieldsCorrectFrame* frame = nullptr;
    QWidget* window = nullptr;
    OnGetFieldsCorrectEditorFrame(frame, window);
    if (!frame || !window)
        return;
    // Takes over the host's window, so it is destroyed on every way out from here, including an
    // edit with no chosen set.
    std::unique_ptr<QWidget> owned(window);
    TZerf2FormulDefinition& def = *shown->Definition();
    TZerf2FormulDesign* graphics = def.Graphics();
    TZerf2CustomFieldsCorrect* chosen =
        graphics->FieldsCorrectByID(BasicPagesSetup().FieldCorrectID(shown->DocID()));
    TZerf2CustomFieldsCorrect* edited = nullptr;
    if (command == TCorrectionCommand::Edit) {
        if (!chosen)
            return;
        // The user's own set is edited on a copy that replaces it only on "Zapamiętaj"; a set
        // of the definition gives its contents to a new set.
        edited = TUserFieldsCorrects::EditCopy(*chosen);
        if (FUserCorrects.Loaded().IndexOf(chosen) < 0)
            edited->TextID.clear();
    } else {
        edited = new TZerf2CustomFieldsCorrect;
        edited->SetFormulDesign(graphics);
        if (command == TCorrectionCommand::NewFromSelected && chosen)
            chosen->AssignTo(*edited);
        edited->TextID.clear();
    }
    // An empty TextID marks a new set, whichever command led here, so it gets its own id and a
    // title not yet taken. A copy of the user's own set still has its id and keeps its title.
    if (edited->TextID.empty()) {
        edited->TextID = CreateUniqueID(true);
        edited->Title =
            NewUserCorrectTitle(FormulShortCaption(def), [this](const std::u16string& t) {
                return FUserCorrects.TitleExists(t);
            });
    }
    // The edited set, the source of definitions and the form's definition text go in before the
    // document data, so the data finds its definition loaded. The save handler and Init follow,
    // and all of it precedes showing the window.
    frame->SetFieldsCorrect(edited);
    frame->Formuls().OnGetFormulDefinition = Formuls()->OnGetFormulDefinition;
    // The stored definition text is wrapped in an XML header and a root element to make a whole
    // document; an empty text is skipped.
    if (!def.LoadedText.empty())
        frame->Formuls().LoadFromStrings(
            {u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><root>" + def.LoadedText + u"</root>"});
    frame->Formuls().LoadFromStrings({EmptyDocDataFor(shown)});
    frame->OnSaveCorrect = [this](TZerf2VCLCustomFieldsCorrectFrame& f) { FieldsCorrectSaved(f); };
    frame->Init();
    OnExecModal(*window);
    // The set is detached while the frame still exists, as the window goes away with owned at the
    // end of the method.
    frame->SetFieldsCorrect(nullptr);
}

// Called by the editor when the user saves. It commits the edited copy, makes the stored set the
// choice of every copy of the form, and refreshes the list and preview. A frame without a set, or
// a set without a design, is ignored.
void TZerf2VCLCustomPrinterFrame::FieldsCorrectSaved(TZerf2VCLCustomFieldsCorrectFrame& frame) {
    TZerf2CustomFieldsCorrect* edited = frame.FieldsCorrect();
    if (!edited || !edited->FormulDesign())
        return;
    // The storage handler is passed on just before use, so one assigned to the frame after
    // construction takes effect.
    FUserCorrects.OnDataTransfer = OnDataTransfer;
    // From here on the set returned by Commit counts, not the editor's copy: its id is the one
    // written to the forms.
    TZerf2CustomFieldsCorrect* stored = FUserCorrects.Commit(*edited);
    if (TZerf2FormulData* shown = correctionForm()) {
        TZerf2Formuls& forms = Formuls()->Formuls();
        for (int32_t d = 0; d < forms.DocumentCount(); ++d)
            if (forms.Documents(d)->Definition() == shown->Definition())
                BasicPagesSetup().SetFieldCorrectID(forms.Documents(d)->DocID(),
                                                    stored->CorrectionID());
    }
    // The list comes first, since a commit may have changed the sets whose pointers its items
    // hold; the panels then take the new id before the repaint is requested.
    Updatecb_CorrectFieldList();
    UpdateFieldCorrect();
    RepaintViewer(true);
    UpdateFrame();
}

// Removes one of the user's sets; null or a set not in the user's list is ignored.
void TZerf2VCLCustomPrinterFrame::DeleteCorrection(TZerf2CustomFieldsCorrect* set) {
    if (!set || FieldsCorrectList().IndexOf(set) < 0)
        return;
    // The shown form's choice is compared and cleared before the deletion, because the set's id is
    // needed here and the pointer must not be used after Delete.
    if (TZerf2FormulData* shown = FormulDataIndex() >= 0 ? FormulData() : nullptr)
        if (BasicPagesSetup().FieldCorrectID(shown->DocID()) == set->CorrectionID())
            BasicPagesSetup().SetFieldCorrectID(shown->DocID(), {});
    FUserCorrects.OnDataTransfer = OnDataTransfer;
    FUserCorrects.Delete(set);
    // Drops the item that still points at the deleted set.
    Updatecb_CorrectFieldList();
    UpdateFrame();
}

} // namespace vimo::zerf2
