// The boxes of the document window's tool bars (page, field, zoom), the zoom commands and the
// window's keyboard shortcuts.

#include "base/program/OlderRoutines.h"
#include "base/settings/ApliParams.h"
#include "desktop/docwindow/dialogs/ScaleDialog.h"
#include "desktop/docwindow/edit/FormulEditManager.h"
#include "desktop/docwindow/edit/FormulFieldFrame.h"
#include "desktop/docwindow/frame/FormulWindowFrame.h"
#include "desktop/formdoc/view/FormulPanel.h"
#include "desktop/formdoc/view/FormulScrollBox.h"
#include "desktop/widgets/ControlBarManager.h"
#include "desktop/widgets/DialogRoutines.h"
#include "desktop/widgets/QtText.h"
#include "desktop/widgets/ZOQToolBar.h"
#include "platform/TextCodec.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabBar>
#include <QToolBar>
#include <QToolTip>

#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>

namespace vimo::docwindow {

using formdoc::TFormulField;
using formdoc::TFormulPanel;
using formdoc::TFormulScrollBox;

namespace {

// Tells the frame that its field box is about to be used: focused, clicked, scrolled or typed
// into (the box and its line edit).
class TFieldsBoxUseWatch : public QObject {
public:
    explicit TFieldsBoxUseWatch(std::function<void()> used) : FUsed(std::move(used)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::ContextMenu:
            FUsed();
            break;
        default:
            break;
        }
        return false;
    }

private:
    std::function<void()> FUsed;
};

// The keys of the field box's line and of its open list. Typing completes to the first entry
// of the list that starts with the text, the completed part selected, so that typing on
// replaces it and Delete or Backspace takes it off; it completes again at the next character
// typed. The open list would jump to the first entry starting with a key, let Delete and
// Backspace do nothing and take that entry on Enter: the keys that edit text go on into the
// line. The arrows still walk the list, and Enter takes the entry walked to; after typing,
// Enter opens what the line names. It watches the application, as the list's own handling of
// its keys comes before any watcher of the list.
class TFieldsBoxKeys : public QObject {
public:
    // used: the box is about to take a key (its list is filled first); enter: Enter typed.
    TFieldsBoxKeys(QComboBox* box, std::function<void()> used, std::function<void()> enter)
        : FBox(box), FUsed(std::move(used)), FEnter(std::move(enter)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Every event of the application passes here: only the few this watcher handles go on.
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Show:
            break;
        default:
            return false;
        }
        QLineEdit* line = FBox->lineEdit();
        QWidget* list = FBox->view();
        const bool inList = list && (watched == list || watched == list->window());
        // The keyboard's keys come to the box, which hands them on to its line.
        if (!line || (!inList && watched != line && watched != FBox))
            return false;
        if (event->type() == QEvent::Show && inList)
            FTyped = false;
        if ((event->type() == QEvent::KeyRelease || event->type() == QEvent::ShortcutOverride) &&
            inList)
            return takenByLine(*static_cast<QKeyEvent*>(event));
        if (event->type() != QEvent::KeyPress)
            return false;
        FUsed();
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if ((inList && !FTyped) || (key->modifiers() & Qt::ControlModifier))
                return false;
            FEnter();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            FTyped = false;
            return false;
        default:
            break;
        }
        if (editsTheLine(key->key())) {
            if (!inList)
                return false;
            FTyped = true;
            QApplication::sendEvent(line, event);
            return true;
        }
        if (!takenByLine(*key))
            return false;
        FTyped = true;
        line->insert(key->text());
        complete(*line);
        return true;
    }

private:
    // A key the line takes while the list is open; the list sees none of its events (it takes
    // its marked entry on the one asking whether Enter is a shortcut).
    // The keys that move in or delete from the line's text.
    static bool editsTheLine(int key) {
        switch (key) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
            return true;
        default:
            return false;
        }
    }

    bool takenByLine(const QKeyEvent& key) const {
        if (editsTheLine(key.key()))
            return true;
        switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return FTyped;
        default:
            return !key.text().isEmpty() && key.text().at(0).isPrint() &&
                   !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        }
    }

    void complete(QLineEdit& line) const {
        const QString typed = line.text();
        if (line.cursorPosition() != typed.size())
            return;
        const int entry = FBox->findText(typed, Qt::MatchStartsWith);
        if (entry < 0)
            return;
        line.setText(typed + FBox->itemText(entry).mid(typed.size()));
        line.setSelection(line.text().size(), typed.size() - line.text().size());
        if (FBox->view()->isVisible())
            FBox->view()->setCurrentIndex(FBox->model()->index(entry, FBox->modelColumn()));
    }

    QComboBox* FBox;
    std::function<void()> FUsed;
    std::function<void()> FEnter;
    bool FTyped = false;
};

constexpr char16_t kDefaultScales[] = u"30,50,100,125,150,200,300,400";

std::u16string paramText(std::u16string_view key) {
    const TParamValue v = GetApliParams().GetParam(key);
    return v ? *v : std::u16string();
}

double paramReal(std::u16string_view key) {
    std::u16string text = paramText(key);
    for (char16_t& c : text)
        if (c == u',')
            c = u'.';
    try {
        return std::stod(utf16ToUtf8(text));
    } catch (...) {
        return 0;
    }
}

// A zoom as the program writes it: plain digits, the user's decimal separator for a fraction.
std::u16string scaleText(double x) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", x);
    std::u16string s = u16(buf);
    for (char16_t& c : s)
        if (c == u'.')
            c = ProcessFormatSettings().DecimalSeparator;
    return s;
}

void storeReal(std::u16string_view key, double x) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", x);
    GetApliParams().SetParam(key, u16(buf));
}

QComboBox* makeBox(QToolBar* bar, const char* name, const char* label, const char* hint,
                   bool editable, int width) {
    auto* caption = new QLabel(QString::fromUtf8(label), bar);
    auto* box = new QComboBox(bar);
    box->setObjectName(QString::fromLatin1(name));
    box->setToolTip(QString::fromUtf8(hint));
    box->setEditable(editable);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumWidth(width);
    caption->setBuddy(box);
    bar->addWidget(caption);
    bar->addWidget(box);
    return box;
}

} // namespace

std::u16string TFrame_FormulWindow::UndoEntryCaption(std::u16string_view Entry) {
    std::u16string_view name = Entry.substr(0, Entry.find(u'='));
    if (!name.empty() && (name[0] == u'\x01' || name[0] == u'\x02'))
        name.remove_prefix(1);
    return std::u16string(name);
}

void TFrame_FormulWindow::buildBoxes() {
    const auto bar = [this](const char* name, const char* caption) {
        auto* tb = new widgets::TZOQToolBar(ControlBar);
        tb->setObjectName(QString::fromLatin1(name));
        tb->setWindowTitle(QString::fromUtf8(caption));
        return tb;
    };
    const auto button = [this](QToolBar* tb, const char* name, const char* caption) {
        QAction* a = Action(u16(name));
        if (!a)
            a = addAction(nullptr, name, caption);
        tb->addAction(a);
        return a;
    };
    tb_GoToPage = bar("tb_GoToPage", "Strona");
    l_Pages = makeBox(tb_GoToPage, "l_Pages", "&Strona: ", "Skok do strony dokumentu", false, 50);
    button(tb_GoToPage, "b_PrevPage", "Poprzednia strona");
    button(tb_GoToPage, "b_NextPage", "Następna strona");
    tb_GoToField = bar("tb_GoToField", "Pole");
    l_Fields = makeBox(tb_GoToField, "l_Fields", "P&ole: ", "Wybór pola do edycji", true, 120);
    tb_Scale = bar("tb_Scale", "Skala");
    l_Scale = makeBox(tb_Scale, "l_Scale", "S&kala: ", "Skalowanie widoku", false, 80);
    button(tb_Scale, "b_ZoomOut", "Pomniejsz");
    button(tb_Scale, "b_ZoomIn", "Powiększ");
    QAction* adjust = button(tb_Scale, "b_AdjustW", "Dopasuj");
    adjust->setCheckable(true);

    connect(l_Pages, &QComboBox::activated, this, [this](int) { l_PagesClick(); });
    connect(l_Fields, &QComboBox::activated, this, [this](int) { l_FieldsClick(); });
    connect(l_Scale, &QComboBox::activated, this, [this](int) { l_ScaleClick(); });
    connect(Action(u"b_PrevPage"), &QAction::triggered, this, [this] {
        if (FormulWindow0)
            FormulWindow0->SetActivePage(FormulWindow0->ActivePage() - 1);
    });
    connect(Action(u"b_NextPage"), &QAction::triggered, this, [this] {
        if (FormulWindow0)
            FormulWindow0->SetActivePage(FormulWindow0->ActivePage() + 1);
    });
    for (const char* name : {"b_ZoomIn", "menu_ZoomIn"})
        connect(Action(u16(name)), &QAction::triggered, this, [this] { b_ZoomInClick(); });
    for (const char* name : {"b_ZoomOut", "menu_ZoomOut"})
        connect(Action(u16(name)), &QAction::triggered, this, [this] { b_ZoomOutClick(); });
    for (const char* name : {"b_AdjustW", "menu_AdjustW"})
        connect(Action(u16(name)), &QAction::triggered, this, [this] { b_AdjustWClick(); });

    FUserScale = paramReal(u"UserScale");
    if (FUserScale == 0)
        FUserScale = 100;
    FillScaleList();
    FillPagesBox();
    FillFieldsBox();
    // Every event of the application passes the frame's hook from here to the frame's end.
    widgets::RegisterAppMessageHook(this, FrameAppMessageHook);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (now && now == MainMenu1 && old && old != MainMenu1 && old->window() == window())
            FFocusBeforeMenuBar = old;
    });

    // "Idź do pola", "Skala" and "Pokaż stronę": the box's tool bar in its own window, the box
    // focused.
    const struct {
        const char16_t* item;
        QToolBar* bar;
        QComboBox* box;
    } openers[] = {{u"menu_GoToField", tb_GoToField, l_Fields},
                   {u"m_Scale", tb_Scale, l_Scale},
                   {u"m_GotoPage", tb_GoToPage, l_Pages}};
    for (const auto& o : openers)
        if (QAction* item = Action(o.item))
            connect(item, &QAction::triggered, this, [this, bar = o.bar, box = o.box] {
                if (!ControlBarManager)
                    return;
                ControlBarManager->OpenForm(bar);
                box->setFocus();
            });
}

void TFrame_FormulWindow::FillPagesBox() {
    {
        const QSignalBlocker block(l_Pages);
        l_Pages->clear();
        if (FormulWindow0)
            for (int32_t i = 0; i < FormulWindow0->PanelList.Count(); ++i) {
                TFormulPanel* panel = FormulWindow0->PanelList.GetPanel(i);
                l_Pages->addItem(QString::number(panel->ActivePage()),
                                 QVariant::fromValue(static_cast<void*>(panel)));
            }
        SyncPagesBox();
    }
    l_Pages->setEnabled(l_Pages->count() > 0);
    Action(u"b_PrevPage")->setEnabled(l_Pages->count() > 1);
    Action(u"b_NextPage")->setEnabled(l_Pages->count() > 1);
}

void TFrame_FormulWindow::SyncPagesBox() {
    if (!FormulWindow0)
        return;
    NoClick_l_Pages = true;
    l_Pages->setCurrentIndex(l_Pages->findText(QString::number(FormulWindow0->ActivePage())));
    NoClick_l_Pages = false;
}

void TFrame_FormulWindow::l_PagesClick() {
    if (NoClick_l_Pages || l_Pages->currentIndex() < 0 || !FormulWindow0)
        return;
    const int index = l_Pages->currentIndex();
    FormulWindow0->SetActivePage(l_Pages->currentText().toInt());
    const QSignalBlocker block(l_Pages);
    l_Pages->setCurrentIndex(index);
}

void TFrame_FormulWindow::FillFieldsBox() {
    {
        const QSignalBlocker block(l_Fields);
        l_Fields->clear();
        l_Fields->setCurrentIndex(-1);
    }
    FFieldsBoxWaiting = FormulData0 != nullptr;
    // The box is usable when the document lists a field (as TFormulData::GetFieldList does).
    bool any = false;
    for (int32_t i = 0; FormulData0 && !any && i < FormulData0->FieldList.Count(); ++i) {
        const TFormulField* f = FormulData0->FieldList.FormulField(i);
        any = !f->NoEdit() && !f->Hidden && (!f->MainField() || f->MainField() == f);
    }
    l_Fields->setEnabled(any);
    FFieldsBoxTimer.Stop();
    if (FFieldsBoxWaiting)
        FFieldsBoxTimer.Start();
    if (!FFieldsBoxWatch) {
        FFieldsBoxTimer.OnTimer = [this] { ensureFieldsBox(); };
        FFieldsBoxWatch = std::make_unique<TFieldsBoxUseWatch>([this] { ensureFieldsBox(); });
        l_Fields->installEventFilter(FFieldsBoxWatch.get());
        if (l_Fields->lineEdit())
            l_Fields->lineEdit()->installEventFilter(FFieldsBoxWatch.get());
        // The box completes by itself: the line's own completion takes the completed entry on
        // Enter.
        l_Fields->setCompleter(nullptr);
        FFieldsBoxKeys = std::make_unique<TFieldsBoxKeys>(
            l_Fields, [this] { ensureFieldsBox(); },
            [this] {
                // Closing the list takes its marked entry into the line as if chosen: what was
                // typed stays, and is what opens.
                QLineEdit* line = l_Fields->lineEdit();
                const QString text = line->text();
                const int start = line->selectionStart();
                const int length = static_cast<int>(line->selectedText().size());
                {
                    const QSignalBlocker block(l_Fields);
                    l_Fields->hidePopup();
                    l_Fields->setCurrentIndex(-1);
                }
                line->setText(text);
                if (start >= 0)
                    line->setSelection(start, length);
                char16_t enter = u'\r';
                l_FieldsKeyPress(enter);
            });
        qApp->installEventFilter(FFieldsBoxKeys.get());
    }
}

void TFrame_FormulWindow::ensureFieldsBox() {
    FFieldsBoxTimer.Stop();
    if (!std::exchange(FFieldsBoxWaiting, false) || !FormulData0)
        return;
    const QSignalBlocker block(l_Fields);
    const QString typed = l_Fields->currentText();
    std::vector<std::pair<std::u16string, TFormulField*>> list;
    FormulData0->GetFieldList(&list);
    for (const auto& [text, field] : list)
        l_Fields->addItem(ToQString(text), QVariant::fromValue(static_cast<void*>(field)));
    l_Fields->setCurrentIndex(-1);
    if (!typed.isEmpty())
        l_Fields->setEditText(typed);
}

void TFrame_FormulWindow::SyncFieldsBox() {
    TFormulEditManager* em = FormulEditManager();
    if (!em || !em->IsEdit())
        return;
    ensureFieldsBox();
    const QSignalBlocker block(l_Fields);
    l_Fields->setCurrentIndex(
        l_Fields->findData(QVariant::fromValue(static_cast<void*>(em->EditField()))));
}

void TFrame_FormulWindow::l_FieldsClick() {
    if (l_Fields->currentIndex() >= 0 && !isKeyDown) {
        l_FieldsMemText = FromQString(l_Fields->currentText());
        GoToTypedField();
    }
    isKeyDown = false;
}

void TFrame_FormulWindow::l_FieldsKeyPress(char16_t& Key) {
    if (Key != u'\r')
        return;
    l_FieldsMemText = FromQString(l_Fields->currentText());
    Key = 0;
    l_Fields->hidePopup();
    GoToTypedField();
}

void TFrame_FormulWindow::l_FieldsEnter() {
    ensureFieldsBox();
    l_FieldsMemText = FromQString(l_Fields->currentText());
    if (!l_Fields->rect().contains(l_Fields->mapFromGlobal(QCursor::pos())))
        l_Fields->showPopup();
}

bool TFrame_FormulWindow::FrameAppMessageHook(QObject* owner, QObject* watched, QEvent* event) {
    return static_cast<TFrame_FormulWindow*>(owner)->AppMessageHook(watched, event);
}

void TFrame_FormulWindow::GoToTypedField() {
    TFormulEditManager* em = FormulEditManager();
    if (!em || !FormulData0)
        return;
    ensureFieldsBox();
    QString text = l_Fields->currentText().trimmed();
    // The box completes what is typed to an entry of its list, the completed part selected at
    // the end: what was typed wins when it names a position itself (6 before 60).
    if (QLineEdit* line = l_Fields->lineEdit();
        line && line->hasSelectedText() && line->selectionStart() > 0 &&
        line->selectionStart() + line->selectedText().size() == line->text().size()) {
        const QString typed = line->text().left(line->selectionStart()).trimmed();
        if (FieldNamedInBox(typed)) {
            text = typed;
            line->setText(typed);
            l_FieldsMemText = FromQString(typed);
        }
    }
    TFormulField* field = FieldNamedInBox(text);
    // The box opens what a click on the page opens: a position hidden on the page or one that
    // cannot be edited gets no editor, only a word under the box.
    const auto tell = [this, &text](const QString& tip) {
        QToolTip::showText(l_Fields->mapToGlobal(QPoint(0, l_Fields->height())), tip.arg(text),
                           l_Fields);
    };
    const TFormulField* edited = TFormulEditManager::EditedField(field);
    if (!TFormulEditManager::OpensEditor(edited)) {
        if (text.isEmpty())
            return;
        // A text that names no position ends the editing of the one open (an editor that
        // refuses to close has said why).
        if (!field)
            em->StopEdit();
        if (edited && !edited->Hidden)
            tell(QStringLiteral("Pole %1 jest tylko do odczytu."));
        else if (edited && edited->Source)
            tell(QStringLiteral("Pole %1 jest ukryte w tym formularzu."));
        else
            tell(QStringLiteral("Nie ma pola %1 w tym formularzu."));
        return;
    }
    em->EditToField(field->Symbol(), field->SubSymbol(), false);
    // The form may give the position no editor (a later annex's identification): as a click
    // there, it opens nothing, and the box says so. An editor left open refused to close and
    // has said why.
    if (!em->IsEdit())
        tell(QStringLiteral("Pole %1 jest tylko do odczytu."));
}

TFormulField* TFrame_FormulWindow::FieldNamedInBox(const QString& text) {
    if (!FormulData0 || text.isEmpty())
        return nullptr;
    if (const int index = l_Fields->findText(text, Qt::MatchFixedString); index >= 0)
        return static_cast<TFormulField*>(l_Fields->itemData(index).value<void*>());
    TFormulField* field = nullptr;
    std::vector<std::pair<std::u16string, TFormulField*>> list;
    FormulData0->GetFieldList(&list);
    for (const auto& [label, f] : list)
        if (f && QString::compare(ToQString(f->ExtSymbol()), text, Qt::CaseInsensitive) == 0)
            field = f;
    // A position the page shows under another name (a child's row "E.1.1") is found by its
    // number as well.
    return field ? field : FormulData0->GetField_(FromQString(text), u"");
}

void TFrame_FormulWindow::FillScaleList() {
    const QSignalBlocker block(l_Scale);
    l_Scale->clear();
    FUserScale = paramReal(u"UserScale");
    if (FUserScale == 0)
        FUserScale = 100;
    std::u16string defs = paramText(u"ScaleDefs");
    if (defs.empty())
        defs = kDefaultScales;
    const char16_t sep = ProcessFormatSettings().DecimalSeparator;
    size_t start = 0;
    while (start <= defs.size()) {
        const size_t end = std::min(defs.find(u',', start), defs.size());
        std::u16string entry = defs.substr(start, end - start);
        for (char16_t& c : entry)
            if (c < u'0' || c > u'9')
                c = sep;
        if (!entry.empty())
            l_Scale->addItem(ToQString(entry + u" %"));
        start = end + 1;
    }
    l_Scale->insertItem(0, QStringLiteral("Dopasuj"));
    l_Scale->insertItem(1, QStringLiteral("Dowolna"));
    SyncScaleBox();
}

void TFrame_FormulWindow::SetUserScale(double x) {
    if (x == FUserScale)
        return;
    FUserScale = x;
    storeReal(u"UserScale", x);
    if (l_Scale->count() > 1) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.1f", x);
        std::u16string text = u16(buf);
        for (char16_t& c : text)
            if (c == u'.')
                c = ProcessFormatSettings().DecimalSeparator;
        const QSignalBlocker block(l_Scale);
        l_Scale->setItemText(1, ToQString(text + u" %"));
    }
}

void TFrame_FormulWindow::SyncScaleBox() {
    if (!FormulWindow0)
        return;
    NoClick_L_Scale = true;
    const double scale = FormulWindow0->Scale();
    int entry = -1;
    if (scale == -1)
        entry = 0;
    else if (const int found = l_Scale->findText(ToQString(scaleText(scale) + u" %")); found >= 2)
        entry = found;
    else if (scale == FUserScale)
        entry = 1;
    l_Scale->setCurrentIndex(entry);
    NoClick_L_Scale = false;
}

void TFrame_FormulWindow::l_ScaleClick() {
    if (NoClick_L_Scale || !FormulWindow0)
        return;
    const int entry = l_Scale->currentIndex();
    QAction* adjust = Action(u"b_AdjustW");
    double x = FormulWindow0->Scale();
    if (entry < 0)
        return;
    if (entry == 0) {
        x = -1;
        adjust->setChecked(true);
    } else if (entry == 1) {
        adjust->setChecked(false);
        x = FUserScale;
        if (!l_Scale->view()->isVisible()) {
            const bool ok =
                ChangeScaleDialog ? ChangeScaleDialog(x, l_Scale) : ChangeScale(x, l_Scale);
            if (!ok) {
                SyncScaleBox();
                return;
            }
            if (x == 0)
                x = FormulWindow0->Scale();
            FUserScale = x;
            storeReal(u"UserScale", x);
        }
    } else {
        adjust->setChecked(false);
        std::u16string text = FromQString(l_Scale->itemText(entry));
        text = text.size() > 2 ? text.substr(0, text.size() - 2) : std::u16string();
        for (char16_t& c : text)
            if (c == ProcessFormatSettings().DecimalSeparator)
                c = u'.';
        try {
            x = std::stod(utf16ToUtf8(text));
        } catch (...) {
            x = FormulWindow0->Scale();
        }
    }
    FormulWindow0->SetScale(x);
    if (paramReal(u"BeginDocScaleId") == 3 && FormulData0)
        storeReal(u"LDS_" + FormulData0->ProjectSymbol(), x);
    storeReal(u"LastScale", x);
    SyncThumbnails();
    if (l_Scale->view()->isVisible())
        return;
    TFormulEditManager* em = FormulEditManager();
    if (em && em->Editor() && em->Editor()->Control())
        em->Editor()->Control()->setFocus();
    else if (FormulWindow0->isVisible())
        FormulWindow0->setFocus();
}

void TFrame_FormulWindow::b_AdjustWClick() {
    FillScaleList();
    {
        const QSignalBlocker block(l_Scale);
        l_Scale->setCurrentIndex(0);
    }
    if (FormulWindow0) {
        FormulWindow0->SetScale(-1);
        if (paramReal(u"BeginDocScaleId") == 3 && FormulData0)
            storeReal(u"LDS_" + FormulData0->ProjectSymbol(), FormulWindow0->Scale());
        storeReal(u"LastScale", FormulWindow0->Scale());
        SyncThumbnails();
    }
    Action(u"b_AdjustW")->setChecked(true);
}

namespace {

double scaleStep() {
    const TParamValue v = GetApliParams().GetParam(u"ScaleStep");
    if (!v || v->empty())
        return 15;
    std::u16string text = *v;
    for (char16_t& c : text)
        if (c == u',')
            c = u'.';
    try {
        return std::stod(utf16ToUtf8(text));
    } catch (...) {
        return 15;
    }
}

} // namespace

void TFrame_FormulWindow::b_ZoomInClick() {
    stepZoom(scaleStep());
}

void TFrame_FormulWindow::b_ZoomOutClick() {
    stepZoom(-scaleStep());
}

// One zoom step: the free zoom ("Dowolna") takes the new scale, which the settings remember.
void TFrame_FormulWindow::stepZoom(double step) {
    if (!FormulWindow0)
        return;
    FormulWindow0->IncScale(step);
    SetUserScale(FormulWindow0->Scale());
    if (paramReal(u"BeginDocScaleId") == 3 && FormulData0)
        storeReal(u"LDS_" + FormulData0->ProjectSymbol(), FormulWindow0->Scale());
    storeReal(u"LastScale", FormulWindow0->Scale());
    {
        const QSignalBlocker block(l_Scale);
        l_Scale->setCurrentIndex(1);
    }
    SyncThumbnails();
    Action(u"b_AdjustW")->setChecked(false);
    UpdateFieldBalloon();
}

void TFrame_FormulWindow::FormulWindow1Scroll() {
    SyncThumbnails();
    SyncPagesBox();
}

void TFrame_FormulWindow::FormulWindow1Resize() {
    SyncThumbnails();
    SyncPagesBox();
}

bool TFrame_FormulWindow::AppMessageHook(QObject* Watched, QEvent* Event) {
    // The thumbnails' own window is captioned after the window holding the frame.
    if (Event->type() == QEvent::WindowTitleChange && Watched == parentWidget() && FIconsToWindow) {
        UpdateIconFormCaption();
        return false;
    }
    if (Event->type() != QEvent::KeyPress && Event->type() != QEvent::ShortcutOverride)
        return false;
    if (!parentWidget() || QApplication::activeWindow() != window())
        return false;
    if (Event->type() == QEvent::ShortcutOverride)
        return menuBarGivesBackKey(Watched, static_cast<QKeyEvent*>(Event));
    // A key travels from the focus to its parents: it is looked at once, where it arrived.
    if (QApplication::focusWidget() && Watched != QApplication::focusWidget())
        return false;
    auto* key = static_cast<QKeyEvent*>(Event);
    // The tool bars may float in a window of their own.
    QWidget* toolbarHost =
        ControlBar && ControlBar->window() != window() ? ControlBar->window() : nullptr;
    if (key->modifiers() & Qt::AltModifier) {
        // Alt and its keys: that window takes the focus, so that its accelerators answer.
        if (toolbarHost && toolbarHost->isEnabled()) {
            toolbarHost->activateWindow();
            toolbarHost->setFocus();
        }
        return false;
    }
    const bool ctrl = (key->modifiers() & Qt::ControlModifier) != 0;
    const bool inFields = Watched == l_Fields || Watched == l_Fields->lineEdit();
    if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && inFields) {
        l_Fields->hidePopup();
        if (FromQString(l_Fields->currentText()) != l_FieldsMemText) {
            GoToTypedField();
            return true;
        }
        return false;
    }
    // Enter in the field box opens the typed field, also when the box shows it already.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && inFields && !ctrl) {
        char16_t enter = u'\r';
        l_FieldsKeyPress(enter);
        return true;
    }
    if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && ctrl) {
        const int count = TabControl->count();
        if (count > 0) {
            const bool back =
                key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier) != 0;
            int index = TabControl->currentIndex() + (back ? -1 : 1);
            if (index < 0)
                index = count - 1;
            else if (index >= count)
                index = 0;
            const QSignalBlocker block(TabControl);
            TabControl->setCurrentIndex(index);
        }
        TabControlChange();
        return true;
    }
    if (key->key() >= Qt::Key_1 && key->key() <= Qt::Key_9 && ctrl && isVisible() && isEnabled()) {
        if (FormulWindow0)
            FormulWindow0->SetActivePage(key->key() - Qt::Key_0);
        return true;
    }
    if (key->key() == Qt::Key_F1) {
        // In a field being edited (or a box of its panel): that field's help when it has one,
        // else the form's help at its position.
        if (TFormulEditManager* m = FormulEditManager(); m && m->IsEdit() && m->EditField()) {
            TFormulField* field = m->EditField();
            TFormulField* asked = field;
            QWidget* focus = QApplication::focusWidget();
            if (auto* panel = dynamic_cast<TFrame_FormulField*>(m->Editor()->Control());
                panel && focus && panel->isAncestorOf(focus) && FormulData0 &&
                focus->objectName().startsWith(QStringLiteral("S_")))
                if (TFormulField* box = FormulData0->GetField_(
                        FromQString(focus->objectName().mid(2).section(u'_', 0, 0)), u""))
                    asked = box;
            if (m->FieldHelpExec(asked))
                return true;
            if (FormulData0) {
                TFormulField* position = field->MainField() ? field->MainField() : field;
                showDocumentHelp(this, *FormulData0, u"", u"poz" + position->ExtSymbol(), false);
                return true;
            }
        }
        if (QAction* help = Action(u"menu_HelpToDoc1"); help && help->isEnabled())
            help->trigger();
        return false;
    }
    if (toolbarHost && Watched != toolbarHost) {
        QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                       static_cast<quint16>(key->count()));
        QApplication::sendEvent(toolbarHost, &copy);
    }
    return false;
}

bool TFrame_FormulWindow::menuBarGivesBackKey(QObject* Watched, QKeyEvent* Key) {
    if (!MainMenu1 || Watched != MainMenu1 || !MainMenu1->hasFocus())
        return false;
    const bool command = (Key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) != 0 ||
                         (Key->key() >= Qt::Key_F1 && Key->key() <= Qt::Key_F35);
    if (!command)
        return false;
    QWidget* back = FFocusBeforeMenuBar;
    if (back && back->window() == window() && back->isVisible() && back->isEnabled())
        back->setFocus(Qt::OtherFocusReason);
    else
        Activated();
    // Without a page view the keyboard stays with the window itself.
    if (MainMenu1->hasFocus())
        MainMenu1->clearFocus();
    // The control that has the keyboard now decides, as it does for any key, whether the key
    // is its own (Ctrl+A in a text box) or a command of the window.
    if (QWidget* focus = QApplication::focusWidget()) {
        QKeyEvent ask(QEvent::ShortcutOverride, Key->key(), Key->modifiers(), Key->text(),
                      Key->isAutoRepeat(), static_cast<quint16>(Key->count()));
        ask.ignore();
        QApplication::sendEvent(focus, &ask);
        Key->setAccepted(ask.isAccepted());
    } else {
        Key->ignore();
    }
    return true;
}

void TFrame_FormulWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) {
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace vimo::docwindow
