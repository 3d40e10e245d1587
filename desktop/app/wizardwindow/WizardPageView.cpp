/*
 * Builds the Qt widgets of one wizard page from the constant layout tables and keeps them in step
 * with the page's model. The constructor picks a builder by the page kind. The builders make rows
 * of buttons, help buttons, labels, count fields and print format lists, and register them by
 * name. User input goes out through the handlers given at construction, and nothing here writes to
 * the model. Render then copies the model's state back into the registered widgets, so it is to be
 * called after a build and after a change of the model. The button name with its person suffix is
 * the key that ties tables, model, link rows and widgets together.
 */
#include "desktop/app/wizardwindow/WizardPageView.h"

#include "base/html/HtmlBank.h"
#include "desktop/app/wizard/PageLinkTables.h"
#include "desktop/htmlview/HtmlLabel.h"
#include "desktop/widgets/QtText.h"
#include "desktop/widgets/RollOut.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <set>

namespace vimo::app {
namespace wizard_page_view {

// A caption looked up by exact base name. Several bases may share one caption: PIT28DG and PIT28N
// both read "PIT 28", so a caption does not identify a button.
struct TCaption {
    std::string_view Base;
    std::u16string_view Caption;
};

// Captions by the button's name without "b_" and without the person's suffix.
constexpr std::array<TCaption, 39> kCaptions = {{
    {"PIT36", u"PIT 36"},
    {"PIT37", u"PIT 37"},
    {"PIT36L", u"PIT 36L"},
    {"PIT28DG", u"PIT 28"},
    {"PIT28N", u"PIT 28"},
    {"PIT38", u"PIT 38"},
    {"PIT39", u"PIT 39"},
    {"PIT16A", u"PIT 16A"},
    {"PIT19A", u"PIT 19A"},
    {"PITCFC", u"PIT CFC"},
    {"PITD", u"PIT / D"},
    {"PIT2K", u"PIT-2K"},
    {"PITO28", u"PIT / O"},
    {"PITO36", u"PIT / O"},
    {"PITO", u"PIT / O"},
    {"PITB36", u"PIT / B"},
    {"PITB", u"PIT / B"},
    {"PITZ", u"PIT / Z"},
    {"PITBR", u"PIT / BR"},
    {"PITDS36", u"PIT / DS"},
    {"PITDS", u"PIT / DS"},
    {"PIT28A", u"PIT-28/A"},
    {"PIT28B", u"PIT-28/B"},
    {"SPRMT_PIT28", u"do PIT-28"},
    {"SPRMT_PIT36", u"do PIT-36"},
    {"SPRMT_PIT36L", u"do PIT-36L"},
    {"SSER", u"SSE-R"},
    {"SSERA", u"SSE-R/A"},
    {"SSEA", u"SSE / A"},
    {"PITM", u"PIT / M"},
    {"PITZG", u"PIT / ZG"},
    {"PITZG36L", u"PIT / ZG"},
    {"PITZG38", u"PIT / ZG"},
    {"PITZG39", u"PIT / ZG"},
    {"ZAP3", u"ZAP-3"},
    {"UPOA", u"UPO"},
    {"Prz", u"Przelew podatkowy"},
    {"ORDZU_PIT", u"PIT-"},
    {"ORDZU_PITCFC", u"PIT-CFC"},
}};

// A name's ending and the Polish word shown for that person. The same word can belong to two
// suffixes, so the way back from word to suffix is not unique.
struct TPersonSuffix {
    std::string_view Suffix;
    std::u16string_view Word;
};

// Longest first: "_op" before "_p".
constexpr std::array<TPersonSuffix, 7> kPersonSuffixes = {{
    {"_op", u"męża"},
    {"_om", u"żony"},
    {"_wp", u"podatnika"},
    {"_wm", u"małżonka"},
    {"_p", u"podatnika"},
    {"_m", u"małżonka"},
    {"_w", u"(wspólne)"},
}};

// The help buttons: the form whose help they open (none: the page of ZAP-3 in the texts).
struct THelpButton {
    // Compared with the whole base name, without "b_" and the person's suffix, so PIT36L does not
    // take the entry of PIT36.
    std::string_view Base;
    // Object name of the help button before addHelp appends the person's suffix. The letter case
    // differs between entries and has to be kept where widgets are found by name.
    const char* Name;
};

// A base missing from this table gets no help button: addHelp returns null and the row is built
// without one.
constexpr std::array<THelpButton, 12> kHelpButtons = {{
    {"PIT36", "h_pit36"},
    {"PIT37", "h_pit37"},
    {"PIT36L", "h_pit36L"},
    {"PIT28DG", "h_pit28"},
    {"PIT28N", "h_pit28"},
    {"PIT38", "h_pit38"},
    {"PIT39", "h_PIT39"},
    {"PITD", "h_PITD"},
    {"PITO36", "h_PITO36"},
    {"PITO", "h_pito"},
    {"PITZG", "h_PITZG"},
    {"ZAP3", "h_ZAP3"},
}};

// The base name ("PIT36") and the person's suffix ("_op") of a button name.
std::pair<std::string_view, std::string_view> splitButtonName(std::string_view name) {
    // Both results are views into the caller's text, so that text must outlive them. For example
    // "b_SPRMT_PIT36L_op" gives "SPRMT_PIT36L" and "_op". A name without "b_" is taken from its
    // first character.
    std::string_view base = name.substr(name.starts_with("b_") ? 2 : 0);
    // The size test keeps a name that consists of nothing but a suffix whole, so the base does not
    // become empty through the cut.
    for (const TPersonSuffix& s : kPersonSuffixes)
        if (base.size() > s.Suffix.size() && base.ends_with(s.Suffix))
            return {base.substr(0, base.size() - s.Suffix.size()), s.Suffix};
    // Pages whose names carry no person end here; the empty suffix then yields an empty person
    // word.
    return {base, {}};
}

// An empty or unknown suffix gives an empty view, which callers read as "no owner to name". The
// lookup wants the suffix with its underscore, as splitButtonName returns it.
std::u16string_view personWord(std::string_view suffix) {
    for (const TPersonSuffix& s : kPersonSuffixes)
        if (s.Suffix == suffix)
            return s.Word;
    return {};
}

// Splits at commas without trimming, so the lists must be written without spaces. "a,b" gives two
// names, an empty text gives none, and a comma at the very end adds no empty name.
std::vector<std::string> splitNames(std::string_view names) {
    std::vector<std::string> out;
    while (!names.empty()) {
        const size_t comma = names.find(',');
        // Without a comma the position is npos, and substr then takes the whole rest as the last
        // name.
        out.emplace_back(names.substr(0, comma));
        names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
    }
    return out;
}

// The labels' texts as the HTML label draws them: line breaks kept, the arrows not taken for
// tags, "{o}" filled with the owner's word.
QString labelHtml(std::u16string_view text, std::u16string_view owner) {
    // Works on a copy, because the placeholder is replaced in place before the text is scanned
    // character by character.
    std::u16string s(text);
    // Only the first "{o}" of a text is filled. The owner's word brings its own leading space, so
    // "do PIT{o}" becomes "do PIT męża" with an owner and "do PIT" without one.
    if (const size_t at = s.find(u"{o}"); at != std::u16string::npos)
        s.replace(at, 3, owner.empty() ? std::u16string() : u" " + std::u16string(owner));
    // A text that already has "<br>" sets its own breaks, and its newlines are only source layout.
    // In a text without it each newline has to become a break, or HTML would fold the lines
    // together.
    const bool markup = s.find(u"<br>") != std::u16string::npos;
    std::u16string out;
    // False at the start, so spaces before the first line's text are passed on as they are.
    bool lineStart = false;
    for (size_t i = 0; i < s.size(); ++i) {
        const char16_t c = s[i];
        if (c == u'\r')
            continue;
        if (c == u'\n') {
            if (!markup)
                out += u"<br>";
            // Set for texts with markup too, so that an indent after a source newline survives in
            // both kinds of text.
            lineStart = true;
            continue;
        }
        // HTML folds runs of spaces, so an indent is written as hard spaces. The flag stays set
        // during the run: "a\r\n  b" becomes "a<br>&nbsp;&nbsp;b".
        if (c == u' ' && lineStart) {
            out += u"&nbsp;";
            continue;
        }
        lineStart = false;
        // Escapes just the "<" that starts an arrow such as "<-". Any other "<" passes through as
        // the start of a tag, so a plain "less than" sign in a label text must be written escaped.
        if (c == u'<' && i + 1 < s.size() && s[i + 1] == u'-') {
            out += u"&lt;";
            continue;
        }
        out += c;
    }
    return ToQString(out);
}

// Draws the icons in code, so no picture files are needed. The chosen mark is a white tick on a
// green disc with one pixmap for both states; the unchosen one holds two arrows, told apart by the
// icon's Off and On state.
QIcon markIcon(bool chosen) {
    const auto picture = [](const std::function<void(QPainter&)>& draw) {
        QPixmap pixmap(14, 14);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        draw(p);
        // Painting is ended before the pixmap is handed out, since a pixmap should not be copied
        // while a painter is still active on it.
        p.end();
        return pixmap;
    };
    if (chosen) {
        return QIcon(picture([](QPainter& p) {
            p.setBrush(QColor(0x2e, 0x9d, 0x3a));
            p.drawEllipse(1, 1, 12, 12);
            p.setPen(QPen(Qt::white, 2));
            p.drawPolyline(QPolygonF({QPointF(4, 7), QPointF(6, 10), QPointF(10, 4)}));
        }));
    }
    // The arrow of a section: to the right while it is closed, down while it is open.
    const auto arrow = [&picture](const QPolygonF& points) {
        return picture([&points](QPainter& p) {
            p.setBrush(QColor(0x5a, 0x7a, 0xb0));
            p.drawPolygon(points);
        });
    };
    QIcon icon;
    icon.addPixmap(arrow(QPolygonF({QPointF(4, 2), QPointF(11, 7), QPointF(4, 12)})), QIcon::Normal,
                   QIcon::Off);
    icon.addPixmap(arrow(QPolygonF({QPointF(2, 4), QPointF(12, 4), QPointF(7, 11)})), QIcon::Normal,
                   QIcon::On);
    return icon;
}

// The font of a label grows while the mouse is over it: step labels and notes by two points,
// an enabled information label from 8 to 9 points.
class TLabelHover : public QObject {
public:
    using QObject::QObject;
    // One filter object serves many labels, so it keeps no state of its own and works from the
    // font the label has at the moment. It returns false throughout, which lets the label handle
    // the event as usual.
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* w = qobject_cast<QWidget*>(object);
        if (w == nullptr || (event->type() != QEvent::Enter && event->type() != QEvent::Leave))
            return false;
        const bool enter = event->type() == QEvent::Enter;
        QFont f = w->font();
        // The window's font is given in pixels; a label keeps the unit it has.
        const auto grow = [&f](int by) {
            // Qt reports a point size of -1 for a font set in pixels, so a positive value tells
            // which unit the label uses. Setting the other unit would change the text's size by
            // more than the intended step.
            if (f.pointSize() > 0)
                f.setPointSize(f.pointSize() + by);
            else
                f.setPixelSize(f.pixelSize() + by);
        };
        // The property is set by addCount. It separates the small help links, which switch between
        // two fixed sizes, from step labels and notes, which grow relative to their own size.
        if (w->property("wizardInfoLabel").toBool()) {
            if (!w->isEnabled())
                return false;
            // Testing for the exact sizes 8 and 9 keeps repeated events from adding up. The 8 must
            // agree with the size addCount gives the label.
            if (enter && f.pointSize() == 8)
                f.setPointSize(9);
            else if (!enter && f.pointSize() == 9)
                f.setPointSize(8);
        } else {
            // The change is relative, so a label comes back to its size only when each Enter is
            // followed by its Leave.
            grow(enter ? 2 : -2);
        }
        w->setFont(f);
        return false;
    }
};

QLabel* headingLabel(QWidget* parent, std::u16string_view text) {
    auto* l = new QLabel(ToQString(text), parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// The scroll box of a page's sections, its content laid out top to bottom.
QScrollArea* sectionsScroll(QWidget* host, const std::string& suffix) {
    // The content widget is not returned separately: callers get it through widget() and add the
    // sections to its layout.
    auto* scroll = new QScrollArea(host);
    scroll->setObjectName(QStringLiteral("sb_Sections") + QString::fromStdString(suffix));
    // Lets the content follow the width of the scroll box, so the labels use the room there is.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    // This must stay a QVBoxLayout: buildSections and the page builders cast the content's layout
    // to that type without a test.
    auto* box = new QVBoxLayout(content);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(2);
    scroll->setWidget(content);
    return scroll;
}

} // namespace wizard_page_view

namespace wpv = wizard_page_view;

// Looks in the table first, then derives captions of the ORDZU_PIT family, and otherwise falls
// back to the base name itself, so a new button shows some text even before it has an entry.
std::u16string WizardButtonCaption(std::string_view name) {
    const std::string_view base = wpv::splitButtonName(name).first;
    for (const wpv::TCaption& c : wpv::kCaptions)
        if (c.Base == base)
            return std::u16string(c.Caption);
    if (base.starts_with("ORDZU_PIT")) {
        // "ORDZU_PIT" is nine characters long, so "b_ORDZU_PIT36_op" leaves "36" and reads
        // "PIT-36". Widening the characters one by one is right only for plain ASCII names.
        const std::string_view form = base.substr(9);
        return u"PIT-" + std::u16string(form.begin(), form.end());
    }
    return std::u16string(base.begin(), base.end());
}

// Adds the person's word where the name has a suffix: "b_PIT38_om" reads "PIT 38 żony", while
// "b_PIT38" stays "PIT 38". Used where a button must be understood apart from its page, as in tool
// tips and accessible names.
std::u16string WizardButtonPersonCaption(std::string_view name) {
    const std::u16string_view word = wpv::personWord(wpv::splitButtonName(name).second);
    std::u16string caption = WizardButtonCaption(name);
    if (!word.empty())
        caption += u" " + std::u16string(word);
    return caption;
}

// The hover filter and the icon list are made before the page is built, because the builders
// install the one and hand a pointer to the other to the sections. The hint bank is filled after
// the build, since it is collected from the count fields that were placed.
TWizardPageView::TWizardPageView(QWidget* host, const TWizardPageModel& model, THandlers handlers)
    : FModel(model), FHandlers(std::move(handlers)) {
    FHost = host;
    HintBank = std::make_unique<THTMLBank>();
    FHover = new wpv::TLabelHover(host);
    // The index is the meaning here: 1 holds the section arrows and 3 the tick, as buildSections
    // and Render use them. Places 0 and 2 are empty icons that keep those numbers in position.
    FImages = std::make_unique<std::vector<QIcon>>(
        std::vector<QIcon>{QIcon(), wpv::markIcon(false), QIcon(), wpv::markIcon(true)});
    switch (model.Page()) {
    case TWizardPage::Podatnik:
    case TWizardPage::Samotna:
        buildTaxpayerLike(host, "");
        break;
    case TWizardPage::MalzonkowieR:
        buildJointly(host);
        break;
    case TWizardPage::MalzonkowieO:
        buildSeparately(host);
        break;
    }
    // The bank of the information labels: one section per count field with a hint.
    std::vector<std::u16string> bank;
    for (const auto& [field, spin] : Counts) {
        const std::u16string_view hint = CountFieldHint(field);
        if (hint.empty())
            continue;
        // The section is named after the count field, the same name the label's "help:" link
        // carries, so openHint can find the text from the link alone.
        bank.push_back(u"#" + std::u16string(field.begin(), field.end()));
        bank.push_back(u"<p>" + FromQString(wpv::labelHtml(hint, {})) + u"</p>");
    }
    HintBank->SetText(bank);
}

// The bank belongs to this view and is destroyed after this body has run, so the window has to let
// go of it here. A window that meanwhile shows another bank is left as it is.
TWizardPageView::~TWizardPageView() {
    // The help window may still show a section of this page's bank.
    if (TForm_HTMLWindow* window = HTMLWindow(false);
        window && window->HTMLBank() == HintBank.get())
        window->SetHTMLBank(nullptr);
}

// Tells whether the page's model knows the button at all, which is not the same as being visible.
// A known but invisible button still gets its widgets and takes part in Render.
bool TWizardPageView::has(const std::string& button) const {
    return FModel.Button(button) != nullptr;
}

// A button may stand in several link rows, and not each of them needs to name the count field, so
// rows with an empty field are passed over. An empty result means the button has no count.
std::string TWizardPageView::countFieldOf(const std::string& button) const {
    for (const TLinkRow& r : LinkRowsOfPage(FModel.Page()))
        if (r.Button == button && !r.CountField.empty())
            return std::string(r.CountField);
    return {};
}

// Works as countFieldOf does, for the list of print formats; an empty result means the button has
// none.
std::string TWizardPageView::comboOf(const std::string& button) const {
    for (const TLinkRow& r : LinkRowsOfPage(FModel.Page()))
        if (r.Button == button && !r.Combo.empty())
            return std::string(r.Combo);
    return {};
}

// An empty caption asks for the button's usual one. The accessible name carries the person's word,
// because the visible caption of the same form is equal for both spouses.
QToolButton* TWizardPageView::addButton(QWidget* parent, const std::string& name,
                                        std::u16string_view caption) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromStdString(name));
    b->setText(ToQString(caption.empty() ? WizardButtonCaption(name) : std::u16string(caption)));
    b->setAccessibleName(ToQString(WizardButtonPersonCaption(name)));
    b->setCheckable(true);
    b->setMinimumWidth(96);
    b->setFocusPolicy(Qt::StrongFocus);
    // Listens to clicked and not to toggled: setChecked in Render does not emit clicked, so
    // showing the model's state cannot come back as a user's choice. The name is captured by
    // value, as the caller's string is gone by then.
    QObject::connect(b, &QToolButton::clicked, b, [this, name] {
        if (FHandlers.Click)
            FHandlers.Click(name);
    });
    Buttons.emplace(name, b);
    return b;
}

// Returns null for a form without help, which callers test before adding it to a layout. The
// handler receives the name of the form's button, not that of the help button.
QToolButton* TWizardPageView::addHelp(QWidget* parent, const std::string& name) {
    const auto [base, suffix] = wpv::splitButtonName(name);
    for (const wpv::THelpButton& help : wpv::kHelpButtons) {
        if (help.Base != base)
            continue;
        auto* hb = new QToolButton(parent);
        // The suffix is a view into the middle of a string with no end mark of its own, so its
        // length is passed along with the pointer.
        hb->setObjectName(QString::fromUtf8(help.Name) +
                          QString::fromUtf8(suffix.data(), qsizetype(suffix.size())));
        hb->setText(QStringLiteral("?"));
        hb->setToolTip(QStringLiteral("Pomoc"));
        QObject::connect(hb, &QToolButton::clicked, hb, [this, name] {
            if (FHandlers.Help)
                FHandlers.Help(name);
        });
        HelpButtons.emplace(name, hb);
        return hb;
    }
    return nullptr;
}

// Fills "{o}" with nothing. A text that needs the owner's word is set again by the caller through
// labelHtml with the owner.
TZOQHTLabel* TWizardPageView::addLabel(QWidget* parent, const QString& name,
                                       std::u16string_view html) {
    auto* l = new TZOQHTLabel(parent);
    l->setObjectName(name);
    l->setText(wpv::labelHtml(html, {}));
    return l;
}

// Builds a cell with the count field and, where given, its label and help link. Null means there
// is nothing to place: the button has no count field, or an earlier button has already brought the
// same field to the page.
QWidget* TWizardPageView::addCount(QWidget* parent, const std::string& button,
                                   std::u16string_view countLabel) {
    const std::string field = countFieldOf(button);
    if (field.empty() || Counts.count(field) != 0)
        return nullptr;
    const TCountField* model = FModel.CountField(field);
    auto* cell = new QWidget(parent);
    auto* h = new QHBoxLayout(cell);
    h->setContentsMargins(0, 0, 0, 0);
    auto* spin = new QSpinBox(cell);
    spin->setObjectName(QString::fromStdString(field));
    // Tool tips keep the line feeds of the hint; the carriage returns before them are dropped.
    const QString hint = ToQString(CountFieldHint(field)).remove(QChar(u'\r'));
    spin->setToolTip(hint);
    QObject::connect(spin, &QSpinBox::valueChanged, spin, [this, field](int v) {
        if (FHandlers.CountChanged)
            FHandlers.CountChanged(field, v);
    });
    h->addWidget(spin);
    // Registered before the visibility test, so a hidden field also receives its range and value
    // in Render.
    Counts.emplace(field, spin);
    // A hidden count field keeps its copies to itself, labels included.
    if (model != nullptr && !model->Visible) {
        spin->hide();
        h->addStretch(1);
        return cell;
    }
    if (!countLabel.empty()) {
        auto* l = new QLabel(wpv::labelHtml(countLabel, {}), cell);
        l->setTextFormat(Qt::RichText);
        l->setObjectName(QStringLiteral("l_Ile_") + QString::fromStdString(field));
        h->addWidget(l);
        FCountLabels.emplace_back(l, field);
    }
    if (!hint.isEmpty()) {
        TZOQHTLabel* info =
            addLabel(cell, QStringLiteral("l_Info_") + QString::fromStdString(field), u"");
        // The link target is the count field's name behind "help:", which openHint cuts off again.
        // Render writes the same link when it enables the label, so both places must keep the same
        // form.
        info->setText(QStringLiteral("<a href=\"help:%1\">Ile potrzeba?</a>")
                          .arg(QString::fromStdString(field)));
        info->setToolTip(hint);
        info->setProperty("wizardInfoLabel", true);
        info->installEventFilter(FHover);
        QFont f = info->font();
        // The resting size which TLabelHover expects; with another size here the label would not
        // react to the mouse.
        f.setPointSize(8);
        info->setFont(f);
        info->OnHyperLinkClick = [this](const std::u16string& link) { openHint(link); };
        h->addWidget(info);
        FCountLabels.emplace_back(info, field);
    }
    h->addStretch(1);
    return cell;
}

// Like addCount, returns null when the button names no list or the list is already on the page.
// The order of the two entries matters, because Render and the handler exchange the position and
// not the text.
QWidget* TWizardPageView::addCombo(QWidget* parent, const std::string& button) {
    const std::string name = comboOf(button);
    if (name.empty() || Combos.count(name) != 0)
        return nullptr;
    auto* cell = new QWidget(parent);
    auto* h = new QHBoxLayout(cell);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new QLabel(QStringLiteral("Format wydruku"), cell));
    auto* combo = new QComboBox(cell);
    combo->setObjectName(QString::fromStdString(name));
    combo->addItem(QString::fromUtf8("1 odcinek (na \"przebitce\")"));
    combo->addItem(QString::fromUtf8("1x2 (1 strona 2 odcinki)"));
    // Connected after the entries are added: the first entry moves the current index from -1 to 0,
    // and the handler would otherwise hear of a change nobody made.
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [this, name](int i) {
        if (FHandlers.ComboChanged)
            FHandlers.ComboChanged(name, i);
    });
    h->addWidget(combo);
    h->addStretch(1);
    Combos.emplace(name, combo);
    return cell;
}

// Shows the hint of one count field in the help window. Links that do not start with "help:" are
// ignored.
void TWizardPageView::openHint(const std::u16string& link) {
    if (!link.starts_with(u"help:"))
        return;
    TForm_HTMLWindow* window = HTMLWindow();
    // The wizard is modal: a help window of its own stays usable beside it (and goes with it).
    QWidget* owner = FHost->window();
    // Changing the parent hides a Qt widget, so it is done only when the owner differs, and show()
    // below is needed in any case.
    if (window->parentWidget() != owner)
        window->setParent(owner, Qt::Window);
    // The section name is cleared before the bank changes and set afterwards, so the old name is
    // at no time paired with the new bank.
    window->SetSectionName(u"");
    window->SetHTMLBank(HintBank.get());
    // "help:" has five characters, so "help:e_IleSSEA_p" opens the section "e_IleSSEA_p".
    window->SetSectionName(link.substr(5));
    window->show();
    window->raise();
}

// Makes the top panel: each return gets a row with its button, help, count and label. The panel's
// layout stays open for more, and buildJointly adds its check box below the rows.
QWidget* TWizardPageView::buildReturns(QWidget* parent, std::u16string_view heading,
                                       std::span<const TPageReturn> returns,
                                       const std::string& suffix) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("Panel2") + QString::fromStdString(suffix));
    panel->setFrameShape(QFrame::StyledPanel);
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(6, 4, 6, 4);
    v->setSpacing(2);
    QLabel* head = wpv::headingLabel(panel, heading);
    head->setObjectName(QStringLiteral("l_Returns") + QString::fromStdString(suffix));
    v->addWidget(head);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    v->addLayout(grid);
    // Counts placed rows only, so skipped returns leave no gaps. With two columns the third
    // visible return has shown = 2 and goes to row 1, column 0.
    int shown = 0;
    // Two returns (the joint ones) stand one under the other, more in two columns.
    const int columns = returns.size() > 2 ? 2 : 1;
    for (const TPageReturn& r : returns) {
        const std::string name = std::string(r.Button) + suffix;
        if (!has(name))
            continue;
        auto* row = new QWidget(panel);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(4);
        h->addWidget(addButton(row, name, {}));
        if (QToolButton* hb = addHelp(row, name))
            h->addWidget(hb);
        if (QWidget* count = addCount(row, name, {}))
            h->addWidget(count);
        // The label is named after its button, with "l_" in place of the two characters "b_".
        TZOQHTLabel* label =
            addLabel(row, QStringLiteral("l_") + QString::fromStdString(name.substr(2)), r.Label);
        h->addWidget(label, 1);
        FLabels.push_back({label, name, false, false});
        // Buttons the page never shows take no room (the other "PIT 28", the single parent's
        // missing returns).
        if (!FModel.Button(name)->Visible) {
            // The row is decided once, at the build. Its button stays registered and is updated by
            // Render, but making the button visible later would not bring back the hidden row.
            row->hide();
            continue;
        }
        grid->addWidget(row, shown / columns, shown % columns);
        ++shown;
    }
    return panel;
}

// Fills the scroll box with collapsible sections, each holding its groups of annexes. It appends
// to the content's layout, so callers decide by the order of their calls what stands above and
// below. A null infoPanel leaves the sections without any effect on the step hints.
void TWizardPageView::buildSections(QWidget* content, std::span<const TPageSection> sections,
                                    const std::string& suffix, QWidget* infoPanel, bool clearHint,
                                    const QString& hint) {
    auto* v = static_cast<QVBoxLayout*>(content->layout());
    // Empty on the single-part pages and on the jointly page, where the suffix argument is empty
    // and the tables' names already carry the person.
    const std::u16string_view owner = wpv::personWord(suffix);
    const bool separately = FModel.Page() == TWizardPage::MalzonkowieO;
    for (const TPageSection& s : sections) {
        auto* roll = new widgets::TRollOut(ToQString(s.Caption), content);
        roll->setObjectName(QString::fromUtf8(s.Name.data(), qsizetype(s.Name.size())) +
                            QString::fromStdString(suffix));
        roll->SetGroupIndex(s.Expanded ? 0 : 1);
        roll->SetImages(FImages.get());
        roll->SetImageIndexes(1, 1);
        if (!s.Expanded)
            roll->SetHint(hint);
        RollOuts.push_back(roll);
        auto* body = new QVBoxLayout(roll->Body());
        body->setContentsMargins(18, 4, 4, 6);
        body->setSpacing(4);
        // Collects the names of all buttons placed in this section; Render goes through them to
        // decide whether the section shows the tick.
        std::vector<std::string>& own = FRollOutButtons[roll];
        for (const TPageGroup& g : s.Groups) {
            // Only annexes known to the page's model are kept. A group left with none is skipped
            // altogether, so no lone heading appears.
            std::vector<const TPageAnnex*> annexes;
            for (const TPageAnnex& a : g.Annexes)
                if (has(std::string(a.Button) + suffix))
                    annexes.push_back(&a);
            if (annexes.empty())
                continue;
            auto* group = new QWidget(roll->Body());
            // Named after the first annex the page has, so the name can differ between pages that
            // leave out different annexes.
            group->setObjectName(
                QStringLiteral("g_") +
                QString::fromStdString(std::string(annexes.front()->Button) + suffix));
            QStringList returns;
            std::vector<std::u16string> captions;
            for (const std::string& r : wpv::splitNames(g.Returns)) {
                const std::string name = r + suffix;
                if (!has(name))
                    continue;
                // The property lists the known returns, invisible ones included, while the
                // captions below take only visible ones. The two lists may therefore differ in
                // length and must not be matched by position.
                returns << QString::fromStdString(name);
                if (!FModel.Button(name)->Visible)
                    continue;
                // On the jointly page the returns of both spouses and the joint ones meet.
                const std::u16string c = FModel.Page() == TWizardPage::MalzonkowieR
                                             ? WizardButtonPersonCaption(name)
                                             : WizardButtonCaption(name);
                // Different returns can share a caption, as PIT28DG and PIT28N do; the heading
                // names it once.
                if (std::find(captions.begin(), captions.end(), c) == captions.end())
                    captions.push_back(c);
            }
            group->setProperty("returns", returns);
            group->setProperty("byCaption", g.ByCaption);
            // The separately page's own heading wins where one is given, then the general one. If
            // both are empty the heading is put together from the captions.
            std::u16string heading(separately && !g.SeparatelyHeading.empty() ? g.SeparatelyHeading
                                                                              : g.Heading);
            if (heading.empty()) {
                heading = u"Załączniki do ";
                // With the captions "PIT 36" and "PIT 37" and the suffix "_op" this gives
                // "Załączniki do PIT 36 lub PIT 37 męża:". On the jointly page the person's word
                // is already part of each caption and the owner is empty.
                for (size_t i = 0; i < captions.size(); ++i)
                    heading += (i ? u" lub " : u"") + captions[i];
                if (!owner.empty())
                    heading += u" " + std::u16string(owner);
                heading += u":";
            }
            auto* gv = new QVBoxLayout(group);
            gv->setContentsMargins(0, 0, 0, 0);
            gv->setSpacing(2);
            QLabel* head = new QLabel(ToQString(heading), group);
            head->setObjectName(QStringLiteral("l_Heading"));
            head->setStyleSheet(QStringLiteral("color: #1d4f91; font-style: italic;"));
            gv->addWidget(head);
            auto* grid = new QGridLayout;
            grid->setContentsMargins(10, 0, 0, 0);
            grid->setHorizontalSpacing(6);
            grid->setVerticalSpacing(2);
            gv->addLayout(grid);
            int row = 0, column = 0;
            bool anyShown = false;
            for (const TPageAnnex* a : annexes) {
                const std::string name = std::string(a->Button) + suffix;
                QToolButton* b = addButton(group, name, a->Caption);
                own.push_back(name);
                const bool visible = FModel.Button(name)->Visible;
                anyShown = anyShown || visible;
                // These buttons explain themselves by their caption, so they get no help, label,
                // count or list and stand closely side by side.
                if (g.ByCaption) {
                    b->setMinimumWidth(78);
                    b->setVisible(visible);
                    if (visible) {
                        grid->addWidget(b, row, column);
                        // Five to a row: the sixth visible button starts the next one. Invisible
                        // buttons are not put into the grid and do not advance the column.
                        if (++column == 5) {
                            column = 0;
                            ++row;
                        }
                    }
                    continue;
                }
                // The columns are fixed: button, help, label, and last the count or the print
                // format. A missing part leaves its column empty, so the labels of a group stay
                // aligned.
                grid->addWidget(b, row, 0);
                if (QToolButton* hb = addHelp(group, name)) {
                    grid->addWidget(hb, row, 1);
                    hb->setVisible(visible);
                }
                if (!a->Label.empty()) {
                    TZOQHTLabel* label = addLabel(
                        group, QStringLiteral("l_") + QString::fromStdString(name.substr(2)), {});
                    // Set here and not through addLabel, because only labelHtml with the owner
                    // puts the spouse's word in place of "{o}".
                    label->setText(wpv::labelHtml(a->Label, owner));
                    grid->addWidget(label, row, 2);
                    // The zone's annexes of the separately page light up with their choice.
                    const std::string_view base = wpv::splitButtonName(name).first;
                    // The third value makes the label follow the button being chosen; otherwise it
                    // follows the button being enabled. Render does the evaluation.
                    FLabels.push_back(
                        {label, name, separately && (base == "SSERA" || base == "SSEA"), false});
                    label->setVisible(visible);
                }
                if (QWidget* count = addCount(group, name, a->CountLabel))
                    grid->addWidget(count, row, 3);
                // Uses the same cell as the count, so the link rows of a button should name either
                // a count field or a list of formats.
                if (QWidget* combo = addCombo(group, name))
                    grid->addWidget(combo, row, 3);
                b->setVisible(visible);
                ++row;
            }
            grid->setColumnStretch(2, 1);
            // Annexes of a return the page never shows (the single parent's PIT-36L) can never
            // be chosen: their group stays out of sight.
            const bool returnShown = g.Returns.empty() || !captions.empty();
            group->setVisible(anyShown && returnShown);
            body->addWidget(group);
        }
        if (infoPanel != nullptr) {
            // The step hints make room while a section is open and come back when it is closed.
            // With clearHint the "click to open" tip goes away for good after the first opening,
            // as it has served its purpose.
            roll->OnExpand = [infoPanel, clearHint](widgets::TRollOut* r) {
                infoPanel->hide();
                if (clearHint)
                    r->SetHint(QString());
            };
            roll->OnCollapse = [infoPanel](widgets::TRollOut*) { infoPanel->show(); };
        }
        v->addWidget(roll);
    }
}

// Makes the yellow panel with three steps and a note. It is only created here; the caller places
// it in a layout and hands it to buildSections.
QWidget* TWizardPageView::buildInfoPanel(QWidget* parent, const std::string& suffix, bool husband) {
    QObject* hover = FHover;
    auto* panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("p_Info") + QString::fromStdString(suffix));
    panel->setFrameShape(QFrame::StyledPanel);
    // The rule names this one object, because QLabel is itself a QFrame and a plain "QFrame" rule
    // would colour the labels inside as well.
    panel->setStyleSheet(
        QStringLiteral("QFrame#%1 { background: #fffbe6; }").arg(panel->objectName()));
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(8, 6, 8, 6);
    for (int step = 1; step <= 3; ++step) {
        auto* l = new QLabel(ToQString(StepText(step, husband)), panel);
        // Steps 1 to 3 become JvLabel4 to JvLabel6, followed by the person's suffix.
        l->setObjectName(QStringLiteral("JvLabel%1").arg(step + 3) +
                         QString::fromStdString(suffix));
        l->setWordWrap(true);
        l->installEventFilter(hover);
        v->addWidget(l);
    }
    TZOQHTLabel* note =
        addLabel(panel, QStringLiteral("ZOQHTLabel11") + QString::fromStdString(suffix), kNoteText);
    note->setWordWrap(true);
    note->installEventFilter(hover);
    v->addWidget(note);
    return panel;
}

// Builds one person's complete part. The taxpayer's and the single parent's pages call it with an
// empty suffix, the separately page once per tab with "_op" and "_om"; the suffix keeps the names
// of both spouses apart in the shared registers.
void TWizardPageView::buildTaxpayerLike(QWidget* host, const std::string& suffix) {
    auto* v = new QVBoxLayout(host);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(4);
    const bool separately = FModel.Page() == TWizardPage::MalzonkowieO;
    std::u16string_view heading = TaxpayerPagePart().ReturnsHeading;
    if (suffix == "_op")
        heading = u" Wybierz zeznania podatkowe MĘŻA:";
    else if (suffix == "_om")
        heading = u" Wybierz zeznania podatkowe ŻONY:";
    v->addWidget(buildReturns(
        host, heading, separately ? SeparatelyReturns() : TaxpayerPagePart().Returns, suffix));
    QLabel* annexes = wpv::headingLabel(host, kAnnexesHeading);
    annexes->setObjectName(QStringLiteral("l_Zalaczniki") + QString::fromStdString(suffix));
    v->addWidget(annexes);
    QScrollArea* scroll = wpv::sectionsScroll(host, suffix);
    QWidget* content = scroll->widget();
    auto* cv = static_cast<QVBoxLayout*>(content->layout());
    // Created before the sections, whose open and close reactions hold a pointer to it, but added
    // to the layout last so that it stands below them.
    QWidget* info = buildInfoPanel(host, suffix, suffix == "_op");
    // The tip is cleared after opening except on the wife's tab, where the sections keep it.
    buildSections(content, separately ? SeparatelySections() : TaxpayerPagePart().Sections,
                  suffix, info, suffix != "_om",
                  ToQString(separately ? kSpouseSectionHint : kSectionHint));
    // The stretch takes the spare height, so closed sections stay together at the top.
    cv->addStretch(1);
    v->addWidget(scroll, 1);
    v->addWidget(info);
}

// Uses an empty suffix for both section lists, because the names in the jointly tables already end
// in the person's suffix. The further returns come first in the scroll box and the annexes after
// them.
void TWizardPageView::buildJointly(QWidget* host) {
    auto* v = new QVBoxLayout(host);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(4);
    QWidget* top =
        buildReturns(host, JointlyPagePart().ReturnsHeading, JointlyPagePart().Returns, "");
    Box = new QCheckBox(QString::fromUtf8("Rozliczenie, o którym mowa w art. 6a ust. 1 ustawy "
                                          "(małżonek zmarł w trakcie lub po roku podatkowym)"),
                        top);
    Box->setObjectName(QStringLiteral("cb_6a"));
    QObject::connect(Box, &QCheckBox::toggled, Box, [this](bool on) {
        if (FHandlers.BoxToggled)
            FHandlers.BoxToggled(on);
    });
    top->layout()->addWidget(Box);
    v->addWidget(top);
    QScrollArea* scroll = wpv::sectionsScroll(host, "");
    QWidget* content = scroll->widget();
    auto* cv = static_cast<QVBoxLayout*>(content->layout());
    QLabel* further = wpv::headingLabel(content, u" Wybierz inne zeznania PODATNIKA i MAŁŻONKA:");
    further->setObjectName(QStringLiteral("l_Dodatkowe"));
    cv->addWidget(further);
    QWidget* info = buildInfoPanel(host, "_w", false);
    const QString hint = ToQString(kSpouseSectionHint);
    // No information panel is passed, so opening the further returns does not hide the step hints.
    buildSections(content, JointlyFurtherReturns(), "", nullptr, true, hint);
    // The further returns are main documents: their labels say what they are, always.
    for (TLabelLink& l : FLabels)
        for (const TPageGroup& g : JointlyFurtherReturns().front().Groups)
            for (const TPageAnnex& a : g.Annexes)
                if (l.Button == a.Button)
                    l.Never = true;
    // The first roll-out is the section of further returns only because that list was built before
    // the annexes; the order of the two calls has to stay.
    RollOuts.front()->Expand();
    QLabel* annexes = wpv::headingLabel(content, u" Załączniki:");
    annexes->setObjectName(QStringLiteral("l_Zalaczniki"));
    cv->addWidget(annexes);
    buildSections(content, JointlyPagePart().Sections, "", info, true, hint);
    cv->addStretch(1);
    v->addWidget(scroll, 1);
    v->addWidget(info);
}

// Puts each spouse on a tab of their own and adds a third tab with information and an OK button.
// Both spouse tabs feed the same registers, so one Render updates them together.
void TWizardPageView::buildSeparately(QWidget* host) {
    auto* v = new QVBoxLayout(host);
    v->setContentsMargins(4, 4, 4, 4);
    SpouseTabs = new QTabWidget(host);
    SpouseTabs->setObjectName(QStringLiteral("PageControl2"));
    const struct {
        const char* name;
        const char* caption;
        const char* suffix;
    } tabs[] = {
        {"ts_osobno_podatnik", "MĄŻ rozliczający się osobno", "_op"},
        {"ts_osobno_malzonek", "ŻONA rozliczająca się osobno", "_om"},
    };
    for (const auto& t : tabs) {
        auto* tab = new QWidget(SpouseTabs);
        tab->setObjectName(QString::fromUtf8(t.name));
        buildTaxpayerLike(tab, t.suffix);
        SpouseTabs->addTab(tab, QString::fromUtf8(t.caption));
    }
    auto* info = new QWidget(SpouseTabs);
    info->setObjectName(QStringLiteral("TabSheet1"));
    auto* iv = new QVBoxLayout(info);
    TZOQHTLabel* text =
        addLabel(info, QStringLiteral("l_Nowozency"),
                 u"W przypadku gdy małżeństwo zostało:<br><br>\r\n* zawiązane w trakcie roku "
                 u"podatkowego,<br>\r\n* rozwiązane w trakcie roku podatkowego (nie licząc śmierci "
                 u"małżonka),<br>\r\n* została orzeczona prawomocna separacja (trwająca w roku "
                 u"podatkowym)<br>\r\n<br>\r\n\r\nnależy wypełnić dwa odrębne zeznania Podatnika.");
    text->setWordWrap(true);
    iv->addWidget(text);
    auto* ok = new QPushButton(QStringLiteral("OK"), info);
    ok->setObjectName(QStringLiteral("Button1"));
    QObject::connect(ok, &QPushButton::clicked, ok, [this] {
        if (FHandlers.InformationOK)
            FHandlers.InformationOK();
    });
    iv->addWidget(ok, 0, Qt::AlignLeft);
    iv->addStretch(1);
    SpouseTabs->addTab(info, QString::fromUtf8("Nowożeńcy, rozwiedzeni lub w separacji"));
    SpouseTabs->tabBar()->setMinimumWidth(3 * 230);
    // The active tab is drawn bold, white for the husband and light green for the others.
    auto paintTabs = [tabsWidget = SpouseTabs](int index) {
        // Relies on the husband's tab being the first one added; the index is the only thing that
        // tells the tabs apart here.
        const QString background =
            index == 0 ? QStringLiteral("#ffffff") : QStringLiteral("#f2ffbf");
        tabsWidget->tabBar()->setStyleSheet(
            QStringLiteral("QTabBar::tab { min-width: 214px; padding: 3px 8px 3px 15px; }"
                           "QTabBar::tab:selected { font-weight: bold; background: %1; }")
                .arg(background));
    };
    // The first tab became current when it was added, before the connection below existed, so its
    // colours are set by hand.
    paintTabs(0);
    QObject::connect(SpouseTabs, &QTabWidget::currentChanged, SpouseTabs, paintTabs);
    v->addWidget(SpouseTabs, 1);
    Box = new QCheckBox(QString::fromUtf8("Orzeczono separację..."), host);
    Box->setObjectName(QStringLiteral("cb_Separacja"));
    Box->setToolTip(QString::fromUtf8(
        "Jeśli małżonkowe są w separacji\r\nnależy wypełnić dwa odrębne zeznania podatników."));
    // The box is in no layout and stays hidden. Render still copies the model's value into it.
    Box->hide();
    QObject::connect(Box, &QCheckBox::toggled, Box, [this](bool on) {
        if (FHandlers.BoxToggled)
            FHandlers.BoxToggled(on);
    });
}

// Explains in a tool tip why a button is disabled, from the link rows of the page. All rows of the
// button are merged, and an empty text means that they give no reason.
QString TWizardPageView::disabledHint(const std::string& button,
                                      const TWizardPageModel& model) const {
    std::vector<std::u16string> needed;
    std::vector<std::u16string> excluding;
    auto addCaption = [&](std::vector<std::u16string>& list, const std::string& name) {
        // Returns that the page lacks or does not show are not named, as the user could not act on
        // them. Repeated captions are dropped.
        const TToggleButton* b = model.Button(name);
        if (b == nullptr || !b->Visible)
            return;
        const std::u16string c = WizardButtonPersonCaption(name);
        if (std::find(list.begin(), list.end(), c) == list.end())
            list.push_back(c);
    };
    for (const TLinkRow& r : LinkRowsOfPage(model.Page())) {
        if (r.Button != button)
            continue;
        for (const std::string& n : wpv::splitNames(r.MainButtons))
            addCaption(needed, n);
        // Excluding buttons count only while they are chosen, whereas the needed ones are listed
        // whatever their state.
        for (const std::string& n : wpv::splitNames(r.ExcludeButtons))
            if (IsButtonChosen(model.Button(n)))
                addCaption(excluding, n);
        for (const std::string& n : wpv::splitNames(r.ExcludeButtons2))
            if (IsButtonChosen(model.Button(n)))
                addCaption(excluding, n);
    }
    // The single parent's further returns need a scale return.
    if (model.Page() == TWizardPage::Samotna && needed.empty())
        needed = {u"PIT 36", u"PIT 37"};
    std::u16string text;
    // An exclusion is reported alone, even if a return is also missing. If PIT 36 and PIT 37
    // exclude the button, the text is "Niedostępny, gdy wybrano PIT 36 lub PIT 37."
    if (!excluding.empty()) {
        text = u"Niedostępny, gdy wybrano ";
        for (size_t i = 0; i < excluding.size(); ++i)
            text += (i ? u" lub " : u"") + excluding[i];
        return ToQString(text + u".");
    }
    if (needed.empty())
        return {};
    text = u"Dostępny po wybraniu ";
    for (size_t i = 0; i < needed.size(); ++i)
        text += (i ? u" lub " : u"") + needed[i];
    return ToQString(text + u".");
}

// Copies the model's whole state into the widgets and can be repeated at will. The model must be
// of the page the view was built for: buttons are looked up by name and used without a null test.
void TWizardPageView::Render(const TWizardPageModel& model) {
    for (const auto& [name, b] : Buttons) {
        const TToggleButton* m = model.Button(name);
        b->setChecked(m->Down);
        b->setEnabled(m->Enabled);
        b->setVisible(m->Visible);
        QString hint = ToQString(WizardButtonPersonCaption(name));
        if (!m->Enabled) {
            const QString why = disabledHint(name, model);
            if (!why.isEmpty())
                hint += QStringLiteral("\n") + why;
        }
        b->setToolTip(hint);
        if (const auto help = HelpButtons.find(name); help != HelpButtons.end())
            help->second->setVisible(m->Visible);
    }
    for (const auto& [name, spin] : Counts) {
        const TCountField* f = model.CountField(name);
        // Unlike clicked, valueChanged is also emitted for changes made by code. Without the
        // blocker the handler would be told of values that came from the model itself.
        const QSignalBlocker block(spin);
        // The range goes first, because setValue clamps to the current one. With the default limit
        // of 99 a value of 120 would be cut to 99 before the new range arrived.
        spin->setRange(f->MinValue, f->MaxValue);
        spin->setValue(int(f->Value));
        spin->setEnabled(f->Enabled);
        spin->setVisible(f->Visible);
    }
    for (const auto& [name, combo] : Combos) {
        const TVariantCombo* c = model.Combo(name);
        // Keeps the new index from being reported to ComboChanged as a user's choice.
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(c->ItemIndex);
        combo->setEnabled(c->Enabled);
    }
    // Only the jointly and the separately page make a box, each for its own field of the model;
    // toggled is emitted by setChecked too, hence the blocker.
    if (Box != nullptr) {
        const QSignalBlocker block(Box);
        Box->setChecked(model.Page() == TWizardPage::MalzonkowieR ? model.cb_6a
                                                                  : model.cb_Separacja);
    }
    for (const TLabelLink& l : FLabels) {
        const TToggleButton* b = model.Button(l.Button);
        // Never stands for "never disabled" and wins over the other two rules; buildJointly sets
        // it for the further returns.
        l.Label->setEnabled(l.Never || (l.ByChoice ? IsButtonChosen(b) : b->Enabled));
    }
    // The zone's count labels of the jointly page follow their buttons.
    static const std::set<std::string> kFollowButton = {"e_ileSSERA_p", "e_ileSSERA_m",
                                                        "e_IleSSEA_p"};
    for (const auto& [label, field] : FCountLabels) {
        // The count field's own state is the default and also remains in force if the page has no
        // matching button.
        bool enabled = model.CountField(field)->Enabled;
        if (model.Page() == TWizardPage::MalzonkowieR && kFollowButton.count(field) != 0) {
            const std::string button =
                field == "e_IleSSEA_p" ? "b_SSEA_p" : "b_SSERA" + field.substr(10);
            if (const TToggleButton* b = model.Button(button))
                enabled = b->Enabled;
        }
        label->setEnabled(enabled);
        // A link keeps its colour when its label is disabled: a disabled information label
        // shows plain grey text instead.
        if (label->property("wizardInfoLabel").toBool())
            static_cast<QLabel*>(label)->setText(
                enabled ? QStringLiteral("<a href=\"help:%1\">Ile potrzeba?</a>")
                              .arg(QString::fromStdString(field))
                        : QStringLiteral("<span style=\"color:#a0a0a0\">Ile potrzeba?</span>"));
    }
    // MarkRollOuts: a section holding a chosen button shows the mark.
    for (widgets::TRollOut* r : RollOuts) {
        // Starts at false, so a section without buttons keeps its arrows.
        bool chosen = false;
        for (const std::string& n : FRollOutButtons[r])
            chosen = chosen || IsButtonChosen(model.Button(n));
        // Both indexes get the same value: the arrow icon itself holds a closed and an open
        // picture, and the tick looks the same in both states.
        r->SetImageIndexes(chosen ? 3 : 1, chosen ? 3 : 1);
    }
}

// Takes the user to the count after choosing a form, and does nothing if the button is not chosen
// or has no count. The enabled state is read from the widget, so Render has to run first with the
// new model state.
void TWizardPageView::FocusCountOf(const std::string& button, const TWizardPageModel& model) {
    if (!IsButtonChosen(model.Button(button)))
        return;
    const auto spin = Counts.find(countFieldOf(button));
    // isVisible is also false while a parent is hidden, for instance on the other spouse's tab, so
    // the focus does not go to a field out of sight.
    if (spin == Counts.end() || !spin->second->isEnabled() || !spin->second->isVisible())
        return;
    spin->second->setFocus();
}

} // namespace vimo::app
