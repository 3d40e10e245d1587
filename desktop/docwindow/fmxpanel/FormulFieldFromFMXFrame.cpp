/*
 * Builds the panel that edits the parts of one form position, turning a stored layout into Qt
 * widgets, binding them to document fields and settling the Tab order. The object name carries the
 * binding: build names a bound widget "S_" and a symbol or number, and the code for sub-fields,
 * enabling and focus reads that name back. Engine questions go through FHost, which may be null.
 * The constructor makes only the frame with its caption and buttons; LoadControlsFromFMXResource
 * has to run before there are boxes to walk through.
 */
#include "desktop/docwindow/fmxpanel/FormulFieldFromFMXFrame.h"

#include "base/fmx/FMXReader.h"
#include "base/program/UiServices.h"
#include "desktop/calc/engine/PolaFormulVimoCalc.h"
#include "desktop/widgets/QtText.h"
#include "platform/PolishError.h"
#include "platform/ScopeGuard.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vimo::widgets {

namespace {
// Room left of the content panel beyond its last control.
constexpr int kPanelMargin = 8;
} // namespace

namespace {

// The converted value has red in its lowest byte and blue in its third, so 0x0000FF is pure red.
// Alpha is dropped.
QColor screenColor(fmx::TAlphaColor c) {
    uint32_t rgb = fmx::AlphaColorToRgb(c);
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

// Trims blanks and tabs, then takes at most one brace off each end, each on its own: " {OPP_KRS} "
// and "{OPP_KRS" both give OPP_KRS. Text of blanks alone gives an empty string, which build treats
// as no binding.
std::u16string trimBraces(std::u16string s) {
    size_t a = s.find_first_not_of(u" \t");
    size_t b = s.find_last_not_of(u" \t");
    s = a == std::u16string::npos ? std::u16string() : s.substr(a, b - a + 1);
    if (!s.empty() && s.front() == u'{')
        s.erase(0, 1);
    if (!s.empty() && s.back() == u'}')
        s.pop_back();
    return s;
}

// Labels and lines are only looked at: they get no focus and no Tab place, and build does not go
// into their children.
bool windowed(QWidget* w) {
    return !qobject_cast<QLabel*>(w) && !dynamic_cast<TFormulFieldLine*>(w);
}

} // namespace

TFrame_FormulFieldFormFMX::TFrame_FormulFieldFormFMX(QWidget* owner, calc::TPITFormulCalc* calc,
                                                     formdoc::TFormulField* field,
                                                     const QRect& rect,
                                                     docwindow::TFormulEditManager* editManager,
                                                     std::unique_ptr<IFMXPanelHost> host)
    : TFrame_FormulField(owner, calc, field, rect, editManager), FHost(std::move(host)) {
    // The symbol appears in the caption and in the texts of labels and check boxes. A field
    // without an extended symbol uses its plain one, and a panel without a field shows "?".
    FFieldSymbol = field ? field->ExtSymbol() : std::u16string(u"?");
    if (field && FFieldSymbol.empty())
        FFieldSymbol = field->Symbol();
    // A panel opened over a page view would take the view's dark background role, and with it
    // light texts: its controls paint on their own panels' colours.
    setBackgroundRole(QPalette::Window);
    setForegroundRole(QPalette::WindowText);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    P_Background = new QFrame(this);
    P_Background->setObjectName(QStringLiteral("P_Background"));
    P_Background->setStyleSheet(QStringLiteral("background: maroon;"));
    outer->addWidget(P_Background);
    auto* back = new QVBoxLayout(P_Background);
    auto* top = new QHBoxLayout;
    l_Caption = new QLabel(ToQString(u"Podpola do poz. " + FFieldSymbol), P_Background);
    l_Caption->setObjectName(QStringLiteral("l_Caption"));
    l_Caption->setStyleSheet(
        QStringLiteral("color: white; font-family: Arial; font-weight: bold;"));
    l_Caption->setWordWrap(true);
    b_Close2 = new QToolButton(P_Background);
    b_Close2->setObjectName(QStringLiteral("b_Close2"));
    b_Close2->setText(QStringLiteral("X"));
    top->addWidget(l_Caption, 1);
    top->addWidget(b_Close2);
    // The filter sees presses on the background and on the caption, so the panel can be dragged by
    // either.
    P_Background->installEventFilter(this);
    l_Caption->installEventFilter(this);
    back->addLayout(top);
    Panel2 = new QFrame(P_Background);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setStyleSheet(QStringLiteral("background: white;"));
    auto* client = new QVBoxLayout(Panel2);
    Panel3 = new QFrame(Panel2);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    client->addWidget(Panel3, 1);
    back->addWidget(Panel2, 1);
    Panel_bottom = new QFrame(P_Background);
    Panel_bottom->setObjectName(QStringLiteral("Panel_bottom"));
    Panel_bottom->setStyleSheet(QStringLiteral("background: white;"));
    auto* bottom = new QHBoxLayout(Panel_bottom);
    b_Next = new QToolButton(Panel_bottom);
    b_Next->setObjectName(QStringLiteral("b_Next"));
    b_Next->setText(QStringLiteral("Dalej >"));
    bottom->addStretch(1);
    bottom->addWidget(b_Next);
    back->addWidget(Panel_bottom);
    // Tab walks the boxes only; Enter does what "Dalej >" does, Escape what "X" does.
    b_Close2->setFocusPolicy(Qt::NoFocus);
    // Clicking a button without focus leaves the focus in the box being typed in, and the handler
    // below relies on that to find it.
    b_Next->setFocusPolicy(Qt::NoFocus);
    QObject::connect(b_Close2, &QToolButton::clicked, this, [this] { b_CloseClick(); });
    QObject::connect(b_Next, &QToolButton::clicked, this, [this] {
        // The next tab stop after the focused control, then the next field.
        QWidget* focused = focusWidget();
        // A refused value keeps the user in the box, so neither the Tab stop nor the field may
        // change.
        if (RefuseTypedBox(focused))
            return;
        // When the focused widget is not in the sequence, or no usable stop follows it, the focus
        // stays where it is and only NextEdit runs. The search does not wrap round to the first
        // box.
        auto at = std::find(FTabSequence.begin(), FTabSequence.end(), focused);
        if (at != FTabSequence.end())
            for (auto it = at + 1; it != FTabSequence.end(); ++it)
                if ((*it)->isEnabled() && (*it)->focusPolicy() != Qt::NoFocus) {
                    (*it)->setFocus();
                    break;
                }
        NextEdit();
    });
}

// The callbacks hold this, so a context must not outlive the panel. LimitText stays unset when the
// engine's function is not bound, and without a host both callbacks do.
fmx::TLabelTagContext TFrame_FormulFieldFormFMX::tagContext() {
    fmx::TLabelTagContext ctx;
    ctx.FieldSymbol = FFieldSymbol;
    if (FHost && FHost->LimitTextBound())
        ctx.LimitText = [this](std::u16string_view n) { return FHost->LimitText(n); };
    if (FHost)
        ctx.FieldNumber = [this](std::u16string_view a) { return FHost->FieldNumberOfAnalytic(a); };
    return ctx;
}

void TFrame_FormulFieldFormFMX::LoadControlsFromFMXResource(std::u16string_view resName) {
    if (FFilled)
        return; // a panel is filled from its layout once
    // Set before the work starts, so a second call returns at once even if the first one broke
    // off.
    FFilled = true;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard gives the cursor back on every way out, an exception included.
    auto restore = ScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    fmx::TFMXComponent* root = fmx::TComponentsCreatorFromFMX::CreateComponentsFromResource(
        FHost ? FHost->Resources() : nullptr, resName);
    // Read before build, which names the widgets by symbol when there is a stored order and
    // otherwise mostly by number.
    FLastKorPor = FHost ? FHost->LastKolPor() : std::vector<std::u16string>{};
    FSorted.clear();
    FTabSequence.clear();
    build(root, nullptr);
    // Needs the named widgets from build, and comes before the Tab order is settled.
    LoadControls();
    bool anyNamed = false;
    if (!FLastKorPor.empty()) {
        // Moves the boxes named in the stored order from FSorted to the sequence and skips names
        // without a box. With the order B, A and boxes A, B and C this gives B, A and leaves C for
        // the loop further down.
        for (const std::u16string& name : FLastKorPor) {
            auto at = FSorted.find(u"S_" + name);
            if (at == FSorted.end())
                continue;
            FTabSequence.push_back(at->second);
            FSorted.erase(at);
            anyNamed = true;
        }
        // The position's own box (the KRS number beside the organisation's name) comes first,
        // though the stored order names only its subfields.
        if (anyNamed && Field())
            if (auto own = FSorted.find(u"S_" + Field()->Symbol()); own != FSorted.end()) {
                FTabSequence.insert(FTabSequence.begin(), own->second);
                // Taken out of FSorted, or the loop over the remaining boxes would add it a second
                // time.
                FSorted.erase(own);
            }
    }
    // The boxes the stored order leaves out follow it (the organisation's name after its
    // number): Tab reaches every box of the panel.
    for (auto& [key, w] : FSorted)
        FTabSequence.push_back(w);
    // The boxes of the order are Tab stops, whatever their layout said.
    for (QWidget* w : FTabSequence)
        w->setFocusPolicy(Qt::StrongFocus);
    // Links each box to the one before it, so the loop starts at 1 and does nothing for an empty
    // sequence or a single box.
    for (size_t i = 1; i < FTabSequence.size(); ++i)
        QWidget::setTabOrder(FTabSequence[i - 1], FTabSequence[i]);
    FSorted.clear();
    // Widgets made later lie above earlier ones. Link labels are raised at the end so that nothing
    // covers the text to be clicked.
    for (QWidget* w : FToBringToFront)
        w->raise();
    FToBringToFront.clear();
    // The layout's controls are placed scaled: the content panel takes in the last of them.
    const QRect placed = Panel3->childrenRect();
    // Without controls the rectangle is invalid and the size stays. right() is the last pixel
    // inside: a control at 10 of width 100 has 109, so the panel becomes at least 109 + 1 + 8 =
    // 118 wide. expandedTo only enlarges, so the layout's own size stays the minimum.
    if (placed.isValid()) {
        Panel3->setMinimumSize(Panel3->minimumSize().expandedTo(
            QSize(placed.right() + 1, placed.bottom() + 1) + QSize(kPanelMargin, kPanelMargin)));
        adjustSize();
    }
}

// Handles one component in fixed steps: makes the widget by class name, places it, sets its focus
// policy, binds it to an engine item and then repeats this for its children. The steps share w,
// and Panel3, which stands for the layout's root, is kept out of placing and binding.
void TFrame_FormulFieldFormFMX::build(fmx::TFMXComponent* object, QWidget* parent) {
    fmx::TFMXControl* ctl = object->AsControl();
    QWidget* w = nullptr;
    const std::u16string_view cls = object->ClassName();
    if (cls == u"TFMXEditorScheme") {
        // The root is not a new widget but the content panel made by the constructor; its layout
        // size becomes that panel's minimum.
        w = Panel3;
    } else if (cls == u"TFMXEditorLabel") {
        auto* label = new TFormulFieldFMXLabel(this);
        auto* d = static_cast<fmx::TFMXEditorLabel*>(object);
        label->setText(ToQString(fmx::LabelText(d->Text, tagContext())));
        QFont font(QStringLiteral("Arial"), FontSize);
        label->setFont(font);
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, screenColor(d->TextSettings.FontColor));
        label->setPalette(pal);
        label->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
        label->setWordWrap(true);
        label->FIsLink = d->IsLink;
        label->FGUID = d->GUID;
        label->FDescription = d->Description;
        // eventFilter gets the label's mouse presses through this and opens its help.
        label->installEventFilter(this);
        if (d->IsLink) {
            label->setCursor(Qt::PointingHandCursor);
            FToBringToFront.push_back(label);
        }
        w = label;
    } else if (cls == u"TFMXEditorEdit") {
        auto* e = new TFormulFieldFMXEdit(this);
        e->setText(ToQString(ctl->Text));
        w = e;
    } else if (cls == u"TFMXEditorComboBox") {
        auto* c = new TFormulFieldFMXComboBox(this);
        auto* d = static_cast<fmx::TFMXEditorComboBox*>(object);
        c->setEditable(true);
        for (const auto& item : d->Items)
            c->addItem(ToQString(item));
        // Set after the items, because an index cannot be chosen in an empty list.
        c->setCurrentIndex(d->ItemIndex);
        w = c;
    } else if (cls == u"TFMXEditorCheckBox") {
        auto* c = new TFormulFieldFMXCheckBox(this);
        c->SetWordWrap(ctl->TextSettings.WordWrap);
        c->SetCaption(ToQString(fmx::ReplaceFirstDollar(ctl->Text, FFieldSymbol)));
        w = c;
    } else if (cls == u"TFMXEditorRadioButton") {
        auto* r = new TFormulFieldFMXRadioButton(this);
        r->setText(ToQString(ctl->Text));
        w = r;
    } else if (cls == u"TFMXEditorLine") {
        auto* line = new TFormulFieldLine(this);
        auto* d = static_cast<fmx::TFMXEditorLine*>(object);
        QPalette pal = line->palette();
        pal.setColor(QPalette::WindowText, screenColor(d->Stroke.Color));
        line->setPalette(pal);
        line->setFrameShape(QFrame::Box);
        w = line;
    }
    // A class not handled above makes no widget, and its children are left out with it.
    if (!w)
        return;
    if (ctl && w != Panel3) {
        // Positions are scaled by Scale and sizes by ScaleW, two separate factors.
        int left = fmx::ScaleLayoutUnit(ctl->Position.X, Scale);
        int top = fmx::ScaleLayoutUnit(ctl->Position.Y, Scale);
        int width = fmx::ScaleLayoutUnit(ctl->Size.Width, ScaleW);
        int height = fmx::ScaleLayoutUnit(ctl->Size.Height, ScaleW);
        // The layout gives a line as a box with the stroke on one side, and it is drawn as one
        // pixel on that side. A vertical right line at left 10 with width 20 moves to 29, the
        // box's last column, and gets width 1.
        if (auto* line = dynamic_cast<TFormulFieldLine*>(w)) {
            auto* d = static_cast<fmx::TFMXEditorLine*>(object);
            if (d->FMXEditorLineType == fmx::ltVertical && d->LineType == fmx::Left)
                width = 1;
            else if (d->FMXEditorLineType == fmx::ltVertical && d->LineType == fmx::Right) {
                left = left + width - 1;
                width = 1;
            } else if (d->FMXEditorLineType == fmx::ltHorizontal && d->LineType == fmx::Top)
                height = 1;
            else if (d->FMXEditorLineType == fmx::ltHorizontal && d->LineType == fmx::Bottom) {
                top = top + height - 1;
                height = 1;
            }
            (void)line;
        }
        w->setGeometry(left, top, width, height);
        // Qt hides a widget when its parent changes, so show() has to come after this.
        if (parent)
            w->setParent(parent);
        w->setProperty("fmxFont", FontSize);
        QFont f = w->font();
        f.setPointSize(FontSize);
        w->setFont(f);
        w->show();
    }
    if (w == Panel3 && ctl)
        Panel3->setMinimumSize(static_cast<int>(std::nearbyint(ctl->Size.Width)),
                               static_cast<int>(std::nearbyint(ctl->Size.Height)));
    // Panel3 is a frame and would pass windowed(), so it is excluded by name: it is no box to
    // attach or to walk to.
    const bool isWindowed = w != Panel3 && windowed(w);
    if (isWindowed) {
        // Outside the Tab order a box still takes a click.
        if (!FLastKorPor.empty() || !ctl || ctl->TabOrder < 1)
            w->setFocusPolicy(Qt::ClickFocus);
        else
            w->setFocusPolicy(Qt::StrongFocus);
        // Labels and lines are not attached, as there is nothing to type in them.
        AttachControl(w);
    }
    const std::u16string analytic = trimBraces(object->AnalysisClassName);
    if (!analytic.empty() && w != Panel3) {
        std::optional<TFMXItemInfo> item =
            FHost ? FHost->FindItemByAnalytic(analytic) : std::nullopt;
        // The control stays on the panel but gets no "S_" name, so it is tied to no field and has
        // no Tab place.
        if (!item) {
            uiServices().message(u"Błąd programistyczny", u"Brak klasy: " + analytic,
                                 UiServices::Icon::Error);
        } else {
            // Column and height come from the layout's own units, before scaling, so the Tab order
            // does not depend on the scale.
            const uint8_t column =
                ctl ? FColumns.ColumnOf(ctl->Position.X, ctl->Size.Width) : uint8_t{0};
            const float y = ctl ? ctl->Position.Y : 0;
            // The box takes digits only, and no more than the number has. A number that is too
            // short still gets through, and RefuseTypedBox catches it by the "digits" property set
            // here.
            if (auto* edit = qobject_cast<QLineEdit*>(w); edit && item->Digits > 0) {
                edit->setMaxLength(item->Digits);
                edit->setValidator(new QRegularExpressionValidator(
                    QRegularExpression(QStringLiteral("[0-9]*")), edit));
                edit->setProperty("digits", item->Digits);
            }
            // Names and sort keys depend on the case. With a stored order both use the symbol,
            // since that order lists symbols. Otherwise a numbered item is named by its number and
            // sorted by column, height and number. An item without a number is named by its symbol
            // and gets a Tab place only as a member of a bit group.
            if (!FLastKorPor.empty()) {
                w->setObjectName(ToQString(u"S_" + item->Symbol));
                if (isWindowed)
                    FSorted.emplace(u"S_" + item->Symbol, w);
            } else if (item->nrPola != 0) {
                w->setObjectName(QStringLiteral("S_") + QString::number(item->nrPola));
                if (isWindowed)
                    FSorted.emplace(fmx::TabKeyByNumber(column, y, item->nrPola), w);
            } else {
                w->setObjectName(ToQString(u"S_" + item->Symbol));
                if (isWindowed && item->BitMember)
                    FSorted.emplace(fmx::TabKeyByBit(column, y, item->GroupNrPola, item->Index), w);
            }
        }
    }
    // Children are placed relative to w, so only the content panel and boxes can hold them.
    if (ctl && (w == Panel3 || isWindowed))
        for (auto& child : ctl->FChildControls)
            build(child.get(), w);
}

// Null stands for the control that has the focus. The field symbol is what follows "S_", so "S_45"
// asks the document for 45; a control without that prefix belongs to no field and gives null.
formdoc::TFormulField* TFrame_FormulFieldFormFMX::GetSubField(QWidget* control) const {
    if (!control)
        control = focusWidget();
    formdoc::TFormulData* doc = FormulData();
    if (!control || !doc || !control->objectName().startsWith(QStringLiteral("S_")))
        return nullptr;
    return doc->GetField_(control->objectName().mid(2).toStdU16String(), u"");
}

void TFrame_FormulFieldFormFMX::LoadControls() {
    TFrame_FormulField::LoadControls();
    // Runs after the base class has loaded the controls, so the engine's answer on enabling has
    // the last word.
    enablingPass();
}

// Asks the engine about each bound widget by taking its name apart. "S_45" is item 45 itself;
// "S_12_3" is the third member of group 12, asked for as index 2; "S_12_#0A" has a hexadecimal
// index, 10, asked for as 9.
void TFrame_FormulFieldFormFMX::enablingPass() {
    if (!FHost)
        return;
    for (QWidget* w : findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (!name.startsWith(QStringLiteral("S_")))
            continue;
        QString rest = name.mid(2);
        int index = -1;
        if (int us = rest.indexOf(u'_'); us >= 0) {
            QString after = rest.mid(us + 1);
            bool ok = false;
            int n = after.startsWith(u'#') ? after.mid(1).toInt(&ok, 16) : after.toInt(&ok, 10);
            // When what follows the underscore is not a number, it is part of the symbol: the name
            // stays whole and no member is asked for.
            if (ok) {
                index = n;
                rest = rest.left(us);
            }
        }
        bool ok = false;
        const int nr = rest.toInt(&ok);
        if (index >= 0 && index < 1)
            continue; // member indexes count from 1
        // Names that are not a number from 1 to 65535 are asked for as 0. Without the range test
        // the cast would turn 65537 into 1 and take another item's state.
        std::optional<bool> enabled =
            FHost->ItemEnabled(static_cast<uint16_t>(ok && nr > 0 && nr <= 65535 ? nr : 0),
                               index >= 1 ? index - 1 : -1);
        // No answer means no such item, and the widget keeps the state it has.
        if (enabled)
            w->setEnabled(*enabled);
    }
    // The position's own amount typed beside its question (PIT-28's 118 after "Nie" in 118a)
    // is the form's to carry while an answer makes it computed: its box only shows it then.
    if (formdoc::TFormulField* own = Field(); own && own->DataType != formdoc::dt_Text)
        if (auto* box = qobject_cast<QLineEdit*>(ControlOfField(own)))
            box->setReadOnly(own->IsResultField());
}

void TFrame_FormulFieldFormFMX::ShowLabelHelp(TFormulFieldFMXLabel* label) {
    if (!label || !FHost)
        return;
    std::u16string page = fmx::LabelHelpPage(
        label->FDescription, label->FGUID, label->text().toStdU16String(), tagContext(),
        [this](std::u16string_view code) { return FHost->LegalBasis(code); });
    // Nothing opens when there is no text for the label or no handler has been set.
    if (!page.empty() && OnShowHelp)
        OnShowHelp(label->parentWidget(), page);
}

// False tells the caller that the link is not handled here; without a host the page is left
// untouched.
bool TFrame_FormulFieldFormFMX::HelpLinkRequested(std::u16string_view link, std::u16string& page) {
    if (!FHost)
        return false;
    return fmx::LegalBasisLinkPage(
        link, [this](std::u16string_view code) { return FHost->LegalBasis(code); }, page);
}

// A press on the caption is the background's own: the caption takes the mouse then, so its
// moves and release drag as well.
bool TFrame_FormulFieldFormFMX::dragEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        MouseDown = true;
        MousePoint = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        return true;
    case QEvent::MouseMove: {
        // A move without a press before it is passed on, so the panel does not follow a pointer
        // that merely crosses it.
        if (!MouseDown)
            return false;
        // Global coordinates, because the panel moves under the pointer and local ones would shift
        // with it.
        const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        // Each event adds only its own step: from (100,100) to (110,105) the panel moves by 10 and
        // 5. The stored point then advances, or the same distance would be added again.
        move(pos() + (at - MousePoint));
        MousePoint = at;
        return true;
    }
    case QEvent::MouseButtonRelease:
        MouseDown = false;
        return true;
    default:
        return false;
    }
}

bool TFrame_FormulFieldFormFMX::eventFilter(QObject* watched, QEvent* event) {
    // Comes before the label test. Events that dragEvent does not take, painting for instance,
    // have to go on to the base class.
    if ((watched == P_Background || watched == l_Caption) && dragEvent(event))
        return true;
    if (event->type() == QEvent::MouseButtonPress)
        if (auto* label = dynamic_cast<TFormulFieldFMXLabel*>(watched))
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                // Only the left button opens help, and the press ends here; other buttons go on to
                // the base class.
                ShowLabelHelp(label);
                return true;
            }
    return TFrame_FormulField::eventFilter(watched, event);
}

// The requested scale is ignored and 150 passed on, so the panel has the same size at every zoom
// of the page.
void TFrame_FormulFieldFormFMX::SetScaleX(int) {
    TFrame_FormulField::SetScaleX(150);
}

void TFrame_FormulFieldFormFMX::SetFocusToField() {
    // A box of the panel that already has the focus keeps it, so repeated calls do not throw the
    // user back to the first box.
    if (QWidget* f = QApplication::focusWidget(); f && isAncestorOf(f))
        return;
    // Tab inside the panel is the panel's own (focusNextPrevChild): the manager keeps its Tab
    // handling for the fields typed on the page after the panel.
    if (Field()) {
        QWidget* w = findChild<QWidget*>(ToQString(u"S_" + Field()->Symbol()));
        // The position's own box is preferred. When it is missing or disabled, the first Tab stop
        // is taken, and without any box the panel itself gets the focus.
        if ((!w || !w->isEnabled()) && !FTabSequence.empty())
            w = FTabSequence.front();
        if (w) {
            // As if reached by Tab: a box's value is selected whole, so what is typed next
            // replaces it.
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    setFocus();
}

void TFrame_FormulFieldFormFMX::ConfirmByEnter() {
    // Goes through the button, so Enter makes the same check and the same move as a click.
    b_Next->click();
}

// Returns true when the focus has to stay in the box. A box without the "digits" property reads as
// 0 and goes straight to the base class's check, as do an empty box and one with the full count.
// With 10 digits required, nine typed are refused with a message.
bool TFrame_FormulFieldFormFMX::RefuseTypedBox(QWidget* box) {
    auto* edit = qobject_cast<QLineEdit*>(box);
    const int digits = edit ? edit->property("digits").toInt() : 0;
    if (digits <= 0 || edit->text().isEmpty() || edit->text().size() == digits)
        return TFrame_FormulField::RefuseTypedBox(box);
    uiServices().message(u"UWAGA !",
                         u"Numer KRS organizacji pożytku publicznego ma " +
                             FromQString(QString::number(digits)) +
                             u" cyfr: wpisz wszystkie, z zerami na początku (np. 0000012345).\n\n"
                             u"Popraw numer albo usuń go, aby nie wskazywać organizacji.",
                         UiServices::Icon::Warning);
    edit->setFocus();
    return true;
}

// Registers the function through which the calculator gets its edit panels. Frames travel as void
// pointers, so frameExisting has to be one this function returned earlier: the cast back is not
// checked.
void InstallFMXEditFrames() {
    calc::SetEditFrameFactory([](calc::TPolaFormulVimoCalc* c, formdoc::TFormulField* field,
                                 void* formulWindow, void* editManager, void* frameExisting,
                                 std::u16string_view resName) -> void* {
        auto* frame = static_cast<TFrame_FormulFieldFormFMX*>(frameExisting);
        if (!frame) {
            frame = new TFrame_FormulFieldFormFMX(
                static_cast<QWidget*>(formulWindow), c, field, QRect(),
                static_cast<docwindow::TFormulEditManager*>(editManager),
                std::make_unique<TVimoCalcPanelHost>(c));
            // Hidden until the caller shows it, so the user does not watch the controls being
            // placed.
            frame->hide();
        }
        // For a frame that is already filled this returns at once, so a panel can be asked for
        // again without being built twice.
        frame->LoadControlsFromFMXResource(resName);
        return frame;
    });
}

} // namespace vimo::widgets
