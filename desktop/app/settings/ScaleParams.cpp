/*
 * Edits the list of drawing scales, the scale a document opens with, the default scale behind it
 * and the vertical stretch. The constructor loads the settings into the controls, which hold the
 * values until OnUse writes them back. The list is changed by AddScale, DeleteScale and MoveScale,
 * which set modify, and OnUse saves the list only when that flag is set. UpdateEnabling keeps the
 * scale boxes in step with the radio buttons and runs after loading and after each click on one of
 * them.
 */
#include "base/program/OlderRoutines.h"
#include "base/program/UiServices.h"
#include "desktop/app/settings/SettingsPages.h"
#include "desktop/app/settings/SettingsValues.h"
#include "desktop/formdoc/model/FormulTypes.h"
#include "desktop/widgets/QtText.h"
#include "desktop/widgets/SpinFloatEdit.h"
#include "platform/TextCodec.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>

namespace vimo {

using namespace settings;

namespace {

// Shown when ScaleDefs is empty. The list is stored only after a change, so merely applying the
// page does not save these values as the user's own.
constexpr char16_t kDefaultScales[] = u"30,50,100,125,150,200,300,400";

// Makes a percent box for 10 to 1000 with one decimal and steps of 10, starting at 100. The limits
// match those of clampScale.
widgets::TSpinFloatEdit* percentEdit(QWidget* parent, const char* name) {
    auto* e = new widgets::TSpinFloatEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->SetMin(10);
    e->SetMax(1000);
    e->Increment = 10;
    e->SetDecimal(1);
    e->SetSuffix(u" %");
    e->SetValue(100);
    return e;
}

QRadioButton* radio(QWidget* parent, QButtonGroup* group, const char* name, const char* text) {
    auto* r = new QRadioButton(QString::fromUtf8(text), parent);
    r->setObjectName(QString::fromLatin1(name));
    group->addButton(r);
    return r;
}

// "#.#": at most one decimal, with the current decimal separator.
std::u16string scaleText(double value) {
    // Rounding to whole tenths first lets a carry reach the integer part: 99.96 gives 1000 tenths
    // and the text "100", while 33.33 gives 333 and "33", the separator and "3".
    const long long tenths = std::llround(value * 10);
    std::u16string text = utf8ToUtf16(std::to_string(tenths / 10));
    if (tenths % 10 != 0)
        text += ProcessFormatSettings().DecimalSeparator +
                utf8ToUtf16(std::to_string(std::llabs(tenths % 10)));
    return text;
}

// Brings the value into 10 to 1000 and puts it back in the box, so the number shown is the number
// stored; 5 becomes 10 and 1200 becomes 1000.
long double clampScale(widgets::TSpinFloatEdit* edit) {
    long double v = edit->Value();
    if (v < 10)
        v = 10;
    if (v > 1000)
        v = 1000;
    edit->SetValue(v);
    return v;
}

} // namespace

TFrame_ScaleParams::TFrame_ScaleParams(QWidget* owner) : TParamsFrame(owner) {
    setObjectName(QStringLiteral("TFrame_ScaleParams"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new TZOQLabel(QStringLiteral("Lista skal\nrysunków w %:"), this, true), 0, 0);
    l_Scale = new QListWidget(this);
    l_Scale->setObjectName(QStringLiteral("l_Scale"));
    grid->addWidget(l_Scale, 1, 0, 6, 1);
    b_Up = new QPushButton(QStringLiteral("▲"), this);
    b_Down = new QPushButton(QStringLiteral("▼"), this);
    b_Add = new QPushButton(QStringLiteral("&Dodaj"), this);
    b_Del = new QPushButton(QStringLiteral("&Usuń"), this);
    int row = 1;
    for (QPushButton* b : {b_Up, b_Down, b_Add, b_Del})
        grid->addWidget(b, row++, 1);

    // The group makes its four buttons exclusive and gives one signal for them all; the default
    // scale has a group of its own, so a choice in one does not clear the other.
    auto* docGroup = new QButtonGroup(this);
    grid->addWidget(new TZOQLabel(QStringLiteral("Skala otwieranego dokumentu:"), this, true), 0, 2,
                    1, 2);
    sd_LastUse = radio(this, docGroup, "sd_LastUse", "Ostatnia");
    sd_LastUseDoc = radio(this, docGroup, "sd_LastUseDoc", "Ostatnia wzoru dokumentu");
    sd_Adjust = radio(this, docGroup, "sd_Adjust", "Dopasowanie do okna");
    sd_other = radio(this, docGroup, "sd_other", "Inna:");
    sd_eOther = percentEdit(this, "sd_eOther");
    grid->addWidget(sd_LastUse, 1, 2, 1, 2);
    grid->addWidget(sd_LastUseDoc, 2, 2, 1, 2);
    grid->addWidget(sd_Adjust, 3, 2, 1, 2);
    grid->addWidget(sd_other, 4, 2);
    grid->addWidget(sd_eOther, 4, 3);

    Panel1 = new QGroupBox(QStringLiteral("Skala domyślna:"), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setToolTip(QStringLiteral("Skala domyślna, gdy program nie ma innego wzorca."));
    auto* defaults = new QGridLayout(Panel1);
    auto* baseGroup = new QButtonGroup(this);
    bs_adjust = radio(Panel1, baseGroup, "bs_adjust", "Dopasowanie do okna");
    bs_other = radio(Panel1, baseGroup, "bs_other", "Inna:");
    bs_eOther = percentEdit(Panel1, "bs_eOther");
    defaults->addWidget(bs_adjust, 0, 0, 1, 2);
    defaults->addWidget(bs_other, 1, 0);
    defaults->addWidget(bs_eOther, 1, 1);
    grid->addWidget(Panel1, 5, 2, 2, 2);

    grid->addWidget(new TZOQLabel(QStringLiteral("Rozciągnięcie pionowe:"), this, true), 7, 0);
    grid->addWidget(new TZOQLabel(QStringLiteral("na ekranie:"), this, true), 7, 1);
    e_AspectRatio = percentEdit(this, "e_AspectRatio");
    grid->addWidget(e_AspectRatio, 7, 2);
    auto* printLabel = new TZOQLabel(QStringLiteral("na wydruku:"), this, true);
    e_AspectRatioPrint = percentEdit(this, "e_AspectRatioPrint");
    grid->addWidget(printLabel, 8, 1);
    grid->addWidget(e_AspectRatioPrint, 8, 2);
    grid->setRowStretch(9, 1);

    // Loading.
    e_AspectRatio->SetValue(ParamNumber(u"AspectRatio", 100));
    e_AspectRatioPrint->SetValue(ParamNumber(u"AspectRatioPrinter", 100));
    std::u16string defs = ParamText(u"ScaleDefs");
    if (defs.empty())
        defs = kDefaultScales;
    const char16_t sep = ProcessFormatSettings().DecimalSeparator;
    // Each character that is not a digit becomes the current decimal separator, so an entry "12.5"
    // shows as "12,5" where the separator is a comma. AddScale compares texts and relies on
    // entries having this form.
    for (std::u16string entry : formdoc::ParseCommaText(defs)) {
        for (char16_t& c : entry)
            if (c < u'0' || c > u'9')
                c = sep;
        l_Scale->addItem(ToQString(entry));
    }
    // An unknown id leaves both buttons unchecked; OnUse then writes no id and the stored one
    // stays.
    switch (ParamInt(u"BeginScaleId")) {
    case 0:
        bs_adjust->setChecked(true);
        break;
    case 1:
        bs_other->setChecked(true);
        break;
    default:
        break;
    }
    const double begin = ParamNumber(u"BeginScale");
    // A 0 means that no scale is stored, and 100 is shown for it.
    bs_eOther->SetValue(begin == 0 ? 100 : begin);
    // The ids do not follow the order of the buttons on the page: 0 fits the window, 1 is a given
    // scale, 2 the last used and 3 the last of the document's pattern. OnUse must write the same
    // numbers.
    switch (ParamInt(u"BeginDocScaleId")) {
    case 0:
        sd_Adjust->setChecked(true);
        break;
    case 1:
        sd_other->setChecked(true);
        break;
    case 2:
        sd_LastUse->setChecked(true);
        break;
    case 3:
        sd_LastUseDoc->setChecked(true);
        break;
    default:
        break;
    }
    const double beginDoc = ParamNumber(u"BeginDocScale");
    sd_eOther->SetValue(beginDoc == 0 ? 100 : beginDoc);
    UpdateEnabling();
    // The print stretch is hidden together with its label, but its value is still loaded and
    // written back by OnUse.
    printLabel->hide();
    e_AspectRatioPrint->hide();

    // buttonClicked reports clicks by the user and not setChecked, so the state set while loading
    // needs the direct call above.
    connect(docGroup, &QButtonGroup::buttonClicked, this, [this] { UpdateEnabling(); });
    connect(baseGroup, &QButtonGroup::buttonClicked, this, [this] { UpdateEnabling(); });
    connect(b_Add, &QPushButton::clicked, this, [this] { AddScale(); });
    connect(b_Del, &QPushButton::clicked, this, [this] { DeleteScale(); });
    connect(b_Up, &QPushButton::clicked, this, [this] { MoveScale(-1); });
    connect(b_Down, &QPushButton::clicked, this, [this] { MoveScale(1); });
    AddToDialog(owner, u"Skalowanie");
}

// The default scale can be chosen only with one of the two "last used" choices. Its number box
// lies inside Panel1, so it stays disabled with the panel even when bs_other is checked.
void TFrame_ScaleParams::UpdateEnabling() {
    const bool last = sd_LastUse->isChecked() || sd_LastUseDoc->isChecked();
    Panel1->setEnabled(last);
    bs_adjust->setEnabled(last);
    bs_other->setEnabled(last);
    sd_eOther->setEnabled(sd_other->isChecked());
    bs_eOther->setEnabled(bs_other->isChecked());
}

void TFrame_ScaleParams::AddScale(std::optional<double> level) {
    if (!level) {
        double asked = 0;
        // Cancelling the dialog leaves the list and modify untouched.
        if (!docwindow::InputScale(asked, b_Add, ScaleDialogExec))
            return;
        level = asked;
    }
    if (!level || *level == 0)
        return;
    // Duplicates are found by the rounded text, so adding 33.33 when 33.3 is listed only selects
    // the existing row. A new scale goes to the end, as the list is ordered by hand with
    // MoveScale.
    const QString text = ToQString(scaleText(*level));
    const auto found = l_Scale->findItems(text, Qt::MatchExactly);
    if (!found.isEmpty()) {
        l_Scale->setCurrentItem(found.front());
    } else {
        l_Scale->addItem(text);
        l_Scale->setCurrentRow(l_Scale->count() - 1);
    }
    modify = true;
}

void TFrame_ScaleParams::DeleteScale() {
    const int row = l_Scale->currentRow();
    // A list can have a current row that is not selected, so both are checked before anything is
    // deleted.
    if (row < 0 || !l_Scale->currentItem()->isSelected()) {
        uiServices().message(u"Informacja", u"Wskaż w spisie skalę do usunięcia !");
        l_Scale->setFocus();
        return;
    }
    // takeItem hands the item over to the caller, so it must be deleted here.
    delete l_Scale->takeItem(row);
    modify = true;
}

void TFrame_ScaleParams::MoveScale(int delta) {
    const int row = l_Scale->currentRow();
    const int to = row + delta;
    // This also covers an empty list, where the current row is -1, and a move past either end.
    if (row < 0 || to < 0 || to >= l_Scale->count())
        return;
    // The item is taken out first, so the target row counts in the shortened list. Moving row 0 of
    // 30, 50, 100 down leaves 50, 100, and inserting at 1 gives 50, 30, 100.
    QListWidgetItem* item = l_Scale->takeItem(row);
    l_Scale->insertItem(to, item);
    l_Scale->setCurrentRow(to);
    modify = true;
}

bool TFrame_ScaleParams::OnUse() {
    SetParamNumber(u"AspectRatio", static_cast<double>(e_AspectRatio->Value()));
    SetParamNumber(u"AspectRatioPrinter", static_cast<double>(e_AspectRatioPrint->Value()));
    const long double base = clampScale(bs_eOther);
    if (bs_other->isChecked())
        SetParamInt(u"BeginScaleId", 1);
    // The number is written even when fitting to the window is chosen, so it is there again if the
    // user returns to a given scale.
    SetParamNumber(u"BeginScale", static_cast<double>(base));
    if (bs_adjust->isChecked())
        SetParamInt(u"BeginScaleId", 0);
    const long double doc = clampScale(sd_eOther);
    if (sd_other->isChecked())
        SetParamInt(u"BeginDocScaleId", 1);
    SetParamNumber(u"BeginDocScale", static_cast<double>(doc));
    if (sd_Adjust->isChecked())
        SetParamInt(u"BeginDocScaleId", 0);
    if (sd_LastUse->isChecked())
        SetParamInt(u"BeginDocScaleId", 2);
    if (sd_LastUseDoc->isChecked())
        SetParamInt(u"BeginDocScaleId", 3);
    if (modify) {
        std::vector<std::u16string> items;
        for (int i = 0; i < l_Scale->count(); ++i)
            items.push_back(FromQString(l_Scale->item(i)->text()));
        SetParamText(u"ScaleDefs", formdoc::MakeCommaText(items));
    }
    return modify;
}

} // namespace vimo
